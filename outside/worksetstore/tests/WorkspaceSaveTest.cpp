// What the program changes in an open workspace is in its database after the
// workspace is closed and opened again.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/SwitchInfo.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST(WorkspaceSave, DeviceRecordsCarryWhatTheConfigurationsSay)
{
    SampleWorkspace ws;
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    CWorkspaceDevices& devices = root.GetCurrentNetwork()->GetDevices();

    struct Case {
        const char* name;
        int mainType;
        const char* file;
    };
    for (const Case& c : {Case{"core-r1", CWorkspaceDevices::kRouter, "core-r1.config"},
                          Case{"fw1", CWorkspaceDevices::kFirewall, "fw1.config"},
                          Case{"dist-sw1", CWorkspaceDevices::kLayer3Switch, "dist-sw1.config"},
                          Case{"access-sw1", CWorkspaceDevices::kSwitch, "access-sw1.config"}}) {
        ConfDeviceInfo* record = devices.Find(c.name);
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->getMainType(), c.mainType) << c.name;
        EXPECT_EQ(record->getSubType(), c.mainType) << c.name;
        EXPECT_EQ(record->getConfigFileName(), c.file) << c.name;
        EXPECT_EQ(record->isSwitchInfo(), c.mainType == CWorkspaceDevices::kSwitch) << c.name;
    }

    SwitchInfo* sw = devices.FindSwitch("access-sw1");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(devices.FindSwitch("core-r1"), nullptr);
    EXPECT_EQ(sw->getManageIP().getAddress().textForm(), "10.10.99.11");
    EXPECT_EQ(sw->getManagementIpMask(), "255.255.255.0");
    ASSERT_NE(sw->getSwitchPort("FastEthernet0/1"), nullptr);
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/1")->status, "up");
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/7")->status, "down");
    EXPECT_EQ(sw->getSwitchPort("GigabitEthernet0/1")->speedText, "1000");
    EXPECT_EQ(sw->getSwitchPort("Vlan99"), nullptr);
}

TEST(WorkspaceSave, SwitchRecordsAreSavedWithTheWorkspace)
{
    SampleWorkspace ws;
    {
        CWorkspaceRoot root;
        ASSERT_TRUE(root.OpenBaseline(ws.folder()));
        SwitchInfo* sw = root.GetCurrentNetwork()->GetDevices().FindSwitch("access-sw1");
        ASSERT_NE(sw, nullptr);
        sw->getSwitchPort("GigabitEthernet0/1")->setMode("trunk");
        root.GetCurrentBaseline()->SetModified(true);
        ASSERT_TRUE(root.CloseCurrentBaseline(true)) << root.GetLastError();
    }
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    CAdoSqlEx* db = root.GetCurrentBaseline()->GetAdoDB();
    auto rows = db->DoQuery("SELECT portmode FROM l2switchport WHERE switchname = ? AND portname = ?",
                            {std::string("access-sw1"), std::string("GigabitEthernet0/1")});
    ASSERT_TRUE(rows && !rows->IsEOF());
    EXPECT_EQ(rows->GetFieldString("portmode"), "trunk");
    auto switches = db->DoQuery("SELECT count(*) AS n FROM l2switchinfo");
    ASSERT_TRUE(switches && !switches->IsEOF());
    EXPECT_EQ(switches->GetFieldString("n"), "3");
}

// A save that fails part-way writes nothing: the setting changed before the
// failing switch row is not in the database, and the workspace stays modified.
TEST(WorkspaceSave, AFailedSaveWritesNothing)
{
    SampleWorkspace ws;
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    CBaseline* baseline = root.GetCurrentBaseline();
    CAdoSqlEx* db = baseline->GetAdoDB();
    ASSERT_GE(db->Execute("CREATE TRIGGER full BEFORE INSERT ON l2switchport BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
              0);
    DeviceSetting* setting = SettingOf(root, "core-r1");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");
    baseline->SetModified(true);

    EXPECT_FALSE(baseline->Save());
    EXPECT_NE(baseline->GetLastErrorText().find("cannot be saved"), std::string::npos);
    EXPECT_TRUE(baseline->IsModified());
    // The edit is still to be saved: the next save, once the disk has room, writes it.
    EXPECT_TRUE(setting->isModified() || setting->getNeedSave());
    for (const char* sql : {"SELECT count(*) AS n FROM devicesetting", "SELECT count(*) AS n FROM l2switchinfo",
                            "SELECT count(*) AS n FROM baseline_property WHERE name = 'saved'"}) {
        auto rows = db->DoQuery(sql);
        ASSERT_TRUE(rows && !rows->IsEOF()) << sql;
        EXPECT_EQ(rows->GetFieldString("n"), "0") << sql;
    }
    ASSERT_GE(db->Execute("DROP TRIGGER full"), 0);
    ASSERT_TRUE(baseline->Save()) << baseline->GetLastErrorText();
    auto rows = db->DoQuery("SELECT username FROM devicesetting WHERE devicename = 'core-r1'");
    ASSERT_TRUE(rows && !rows->IsEOF());
    EXPECT_EQ(rows->GetFieldString("username"), "netops");
}

// A configuration changed on disk or imported builds the network again; the
// records of the devices that stay keep their unsaved changes.
TEST(WorkspaceSave, RebuildsKeepUnsavedChangesOfDevicesThatStay)
{
    SampleWorkspace ws;
    CWorkspaceRoot root;
    ASSERT_TRUE(root.OpenBaseline(ws.folder()));
    DeviceSetting* setting = SettingOf(root, "core-r1");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");

    std::ofstream(ws.folder() + "/Config/edge-r3.config", std::ios::app) << "interface Loopback9\n";
    ASSERT_TRUE(root.RefreshCurrentNetwork());
    EXPECT_EQ(SettingOf(root, "core-r1"), setting);
    EXPECT_EQ(setting->getUserName(), "netops");

    const std::string file = ws.temp().path() + "/lab.cfg";
    std::ofstream(file) << "hostname lab-r9\n";
    ConfigImportReport report;
    ASSERT_TRUE(root.ImportConfigFiles({file}, report));
    EXPECT_NE(root.GetCurrentNetwork()->GetDevices().Find("lab-r9"), nullptr);
    EXPECT_EQ(SettingOf(root, "core-r1"), setting);
    EXPECT_EQ(setting->getUserName(), "netops");
}
