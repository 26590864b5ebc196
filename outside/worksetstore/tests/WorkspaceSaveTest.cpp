// What the program changes in an open workspace is in its database after the
// workspace is closed and opened again; device records carry what the
// configurations say, and a rebuild keeps what was changed in them.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/FileText.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/SwitchInfo.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// A copy of the sample workspace, open.
class WorkspaceSave : public OpenWorkspace {
protected:
    void Reopen() { OpenWorkspace::Reopen(true); }
    CWorkspaceDevices& Devices() { return root->GetCurrentNetwork()->GetDevices(); }
    DeviceSetting* SettingOf(const std::string& device)
    {
        ConfDeviceInfo* record = Devices().Find(device);
        return record ? record->getDeviceSetting(nullptr) : nullptr;
    }
    // The first column of the first row of a query; "(no row)" when there is none.
    std::string Value(const std::string& sql, const std::vector<CAdoValue>& params = {})
    {
        auto rows = Baseline().GetAdoDB()->DoQuery(sql, params);
        return rows && !rows->IsEOF() ? rows->GetFieldString(rows->GetFieldName(0)) : "(no row)";
    }
};

} // namespace

TEST_F(WorkspaceSave, OpeningCreatesTheLayer2LibrarysTables)
{
    for (const char* table : {"devicesetting", "interfacesetting", "l2switchinfo", "l2switchport", "l2switchvlan",
                              "baseline_property", "workspace_device"})
        EXPECT_EQ(Value("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}),
                  "1")
            << table;
}

TEST_F(WorkspaceSave, ChangedDeviceSettingIsInTheDatabaseAfterReopening)
{
    DeviceSetting* setting = SettingOf("core-r1");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");
    setting->setTelnetPort(2323);
    Reopen();
    setting = SettingOf("core-r1");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getUserName(), "netops");
    EXPECT_EQ(setting->getTelnetPort(), 2323);
    EXPECT_TRUE(setting->isLoadedFromStore());
}

TEST_F(WorkspaceSave, DeviceRecordsCarryWhatTheConfigurationsSay)
{
    struct Case {
        const char* name;
        int mainType;
        const char* file;
    };
    for (const Case& c : {Case{"core-r1", CWorkspaceDevices::kRouter, "core-r1.config"},
                          Case{"fw1", CWorkspaceDevices::kFirewall, "fw1.config"},
                          Case{"dist-sw1", CWorkspaceDevices::kLayer3Switch, "dist-sw1.config"},
                          Case{"access-sw1", CWorkspaceDevices::kSwitch, "access-sw1.config"}}) {
        ConfDeviceInfo* record = Devices().Find(c.name);
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->getMainType(), c.mainType) << c.name;
        EXPECT_EQ(record->getSubType(), c.mainType) << c.name;
        EXPECT_EQ(record->getConfigFileName(), c.file) << c.name;
        EXPECT_EQ(record->isSwitchInfo(), c.mainType == CWorkspaceDevices::kSwitch) << c.name;
    }

    SwitchInfo* sw = Devices().FindSwitch("access-sw1");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(Devices().FindSwitch("core-r1"), nullptr);
    EXPECT_EQ(sw->getManageIP().getAddress().textForm(), "10.10.99.11");
    EXPECT_EQ(sw->getManagementIpMask(), "255.255.255.0");
    ASSERT_NE(sw->getSwitchPort("FastEthernet0/1"), nullptr);
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/1")->status, "up");
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/7")->status, "down");
    EXPECT_EQ(sw->getSwitchPort("GigabitEthernet0/1")->speedText, "1000");
    EXPECT_EQ(sw->getSwitchPort("Vlan99"), nullptr);
}

TEST_F(WorkspaceSave, SwitchRecordsAreSavedWithTheWorkspace)
{
    SwitchInfo* sw = Devices().FindSwitch("access-sw1");
    ASSERT_NE(sw, nullptr);
    sw->getSwitchPort("GigabitEthernet0/1")->setMode("trunk");
    Reopen();
    EXPECT_EQ(Value("SELECT portmode FROM l2switchport WHERE switchname = ? AND portname = ?",
                    {std::string("access-sw1"), std::string("GigabitEthernet0/1")}),
              "trunk");
    EXPECT_EQ(Value("SELECT count(*) FROM l2switchinfo"), "3");
    // Opened again, the switch is what was saved, and saving again keeps it;
    // a port that the configuration no longer has is gone from both.
    EXPECT_EQ(Devices().FindSwitch("access-sw1")->getSwitchPort("GigabitEthernet0/1")->mode, "trunk");
    const std::string file = ws.folder() + "/Config/access-sw1.config";
    std::string text;
    ASSERT_TRUE(platform::ReadFileText(file, text));
    ASSERT_NE(text.find("interface FastEthernet0/7\n"), std::string::npos);
    text.replace(text.find("interface FastEthernet0/7\n"), 26, "interface FastEthernet0/8\n");
    std::ofstream(file) << text;
    Reopen();
    const std::string port = "SELECT portmode FROM l2switchport WHERE switchname = 'access-sw1' AND portname = ?";
    EXPECT_EQ(Value(port, {std::string("GigabitEthernet0/1")}), "trunk");
    EXPECT_EQ(Value(port, {std::string("FastEthernet0/7")}), "(no row)");
    SwitchInfo* reopened = Devices().FindSwitch("access-sw1");
    EXPECT_EQ(reopened->getSwitchPort("FastEthernet0/7"), nullptr);
    EXPECT_NE(reopened->getSwitchPort("FastEthernet0/8"), nullptr);
    // The configuration's new port is written with the next save.
    ASSERT_TRUE(Baseline().Save()) << Baseline().GetLastErrorText();
    EXPECT_EQ(Value(port, {std::string("FastEthernet0/8")}), "access");
}

// A save that fails part-way writes nothing: the setting and the switches
// written before the failing switch row are not in the database, and the
// workspace stays modified. The next save writes them all.
TEST_F(WorkspaceSave, AFailedSaveWritesNothing)
{
    CAdoSqlEx* db = Baseline().GetAdoDB();
    ASSERT_GE(db->Execute("CREATE TRIGGER full BEFORE INSERT ON l2switchinfo WHEN NEW.devicename = 'access-sw3'"
                          " BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
              0);
    DeviceSetting* setting = SettingOf("core-r1");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");
    Baseline().SetModified(true);

    EXPECT_FALSE(Baseline().Save());
    EXPECT_NE(Baseline().GetLastErrorText().find("cannot be saved"), std::string::npos);
    EXPECT_TRUE(Baseline().IsModified());
    // The edit is still to be saved: the next save, once the disk has room, writes it.
    EXPECT_TRUE(setting->isModified() || setting->getNeedSave());
    for (const char* sql : {"SELECT count(*) FROM devicesetting", "SELECT count(*) FROM l2switchinfo",
                            "SELECT count(*) FROM baseline_property WHERE name = 'saved'"})
        EXPECT_EQ(Value(sql), "0") << sql;
    ASSERT_GE(db->Execute("DROP TRIGGER full"), 0);
    ASSERT_TRUE(Baseline().Save()) << Baseline().GetLastErrorText();
    EXPECT_EQ(Value("SELECT username FROM devicesetting WHERE devicename = 'core-r1'"), "netops");
    EXPECT_EQ(Value("SELECT count(*) FROM l2switchinfo"), "3");
    EXPECT_NE(Value("SELECT count(*) FROM l2switchport WHERE switchname = 'access-sw1'"), "0");
}

// A configuration changed on disk or imported builds the network again; the
// records of the devices that stay keep their unsaved changes.
TEST_F(WorkspaceSave, RebuildsKeepUnsavedChangesOfDevicesThatStay)
{
    DeviceSetting* setting = SettingOf("core-r1");
    ASSERT_NE(setting, nullptr);
    setting->setUserName("netops");

    std::ofstream(ws.folder() + "/Config/edge-r3.config", std::ios::app) << "interface Loopback9\n";
    ASSERT_TRUE(root->RefreshCurrentNetwork());
    EXPECT_EQ(SettingOf("core-r1"), setting);
    EXPECT_EQ(setting->getUserName(), "netops");

    const std::string file = ws.temp().path() + "/lab.cfg";
    std::ofstream(file) << "hostname lab-r9\n";
    ConfigImportReport report;
    ASSERT_TRUE(root->ImportConfigFiles({file}, report));
    EXPECT_NE(Devices().Find("lab-r9"), nullptr);
    EXPECT_EQ(SettingOf("core-r1"), setting);
    EXPECT_EQ(setting->getUserName(), "netops");
}
