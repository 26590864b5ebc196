// What the program changes in an open workspace is in its database after the
// workspace is closed and opened again.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

namespace {

DeviceSetting* SettingOf(CWorkspaceRoot& root, const std::string& device)
{
    ConfDeviceInfo* record = root.GetCurrentNetwork()->GetDevices().Find(device);
    return record ? record->getDeviceSetting(nullptr) : nullptr;
}

} // namespace

TEST(WorkspaceSave, OpeningCreatesTheLayer2LibrarysTables)
{
    SampleWorkspace ws;
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    CAdoSqlEx* db = root.GetCurrentBaseline()->GetAdoDB();
    for (const char* table : {"devicesetting", "interfacesetting", "l2switchinfo", "l2switchport", "l2switchvlan",
                              "baseline_property", "workspace_device"}) {
        auto rows = db->DoQuery("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ?",
                                {std::string(table)});
        ASSERT_TRUE(rows && !rows->IsEOF()) << table;
        EXPECT_EQ(rows->GetFieldString("n"), "1") << table;
    }
}

TEST(WorkspaceSave, ChangedDeviceSettingIsInTheDatabaseAfterReopening)
{
    SampleWorkspace ws;
    {
        CWorkspaceRoot root;
        ASSERT_TRUE(root.OpenBaseline(ws.folder()));
        DeviceSetting* setting = SettingOf(root, "core-r1");
        ASSERT_NE(setting, nullptr);
        setting->setUserName("netops");
        setting->setTelnetPort(2323);
        root.GetCurrentBaseline()->SetModified(true);
        ASSERT_TRUE(root.CloseCurrentBaseline(true)) << root.GetLastError();
    }
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    DeviceSetting* setting = SettingOf(root, "core-r1");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getUserName(), "netops");
    EXPECT_EQ(setting->getTelnetPort(), 2323);
    EXPECT_TRUE(setting->isLoadedFromStore());
}
