/*
 * Tests how a DeviceSetting and its interface settings travel between memory, the tables
 * devicesetting and interfacesetting, and the device's text file. The usual path is to set values,
 * save them, then read the columns through SQL or load them into a second setting, so that a value
 * kept only in memory cannot pass. Modified marks decide which interfaces an unforced save writes,
 * and a successful save clears them. When settings are saved or loaded, a null database argument
 * stands for the workspace's own database, which CloseDatabase takes away.
 */
#include "outside/basekit/CAdoRecordSet.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingWriter.h"
#include "WorkspaceFixture.h"

namespace {

using DeviceSettingTablesTest = WorkspaceFixture;

// The query must take the device name as its single parameter and call its result n. A failed
// query or an empty result gives -1, which cannot be mistaken for a count of 0.
long long countRows(CAdoSqlEx& db, const std::string& sql, const std::string& name)
{
    auto rs = db.DoQuery(sql, {name});
    return rs && !rs->IsEOF() ? rs->GetFieldInt64("n") : -1;
}

TEST_F(DeviceSettingTablesTest, RowsRoundTripWithAnyCharacterInTheName)
{
    // Pasted into SQL text, the quote in this name would end the literal and the rest would run as
    // a statement. The name has to survive as a plain value in every query that uses it.
    const std::string name = "core'; DROP TABLE devicesetting; --";
    ConfDeviceInfo d(1009, name);
    DeviceSetting s(&d);
    s.setUserName("admin");
    s.setPassWord("pw'x");
    s.setEnablePW("en");
    s.setSnmpRO("ro");
    s.setSnmpRW("rw");
    s.setKeyword("k");
    s.setSNMPPort(1161);
    s.setEnPasswordPrompt("Secret:");
    s.setManageIp("200.1.2.3");
    s.setIsApplianceUsed(true);
    s.setApplianceID(3);
    s.defLoginScript("terminal length 0");
    s.setInterfaceStatus("Gi0/1", 0);
    s.setInterfaceMacAddress("Gi0/1", MacAddress(std::string("0011.2233.4455")));
    ASSERT_TRUE(s.saveToDB(&db, false, true)) << LastError();
    EXPECT_FALSE(s.isModified());
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&db, name));
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&db, name), 1009);
    // Stored enciphered.
    auto raw = db.DoQuery("SELECT userpassword, snmpro FROM devicesetting WHERE devicename=?", {name});
    ASSERT_TRUE(raw && !raw->IsEOF());
    EXPECT_EQ(raw->GetFieldString("userpassword").find("pw"), std::string::npos);
    EXPECT_NE(raw->GetFieldString("snmpro"), "ro");

    // A second record and setting of the same name start without the values set above, so what
    // matches below came from the rows.
    ConfDeviceInfo copy(1009, name);
    DeviceSetting r(&copy);
    ASSERT_TRUE(r.loadFromDB(&db)) << LastError();
    EXPECT_EQ(r.getHostName(), name);
    EXPECT_EQ(r.getPassWord(), "pw'x");
    EXPECT_EQ(r.getEnablePW(), "en");
    EXPECT_EQ(r.getSnmpRO(), "ro");
    EXPECT_EQ(r.getSnmpRW(), "rw");
    EXPECT_EQ(r.getSNMPPort(), 1161);
    EXPECT_EQ(r.getEnPasswordPrompt(), "Secret:");
    EXPECT_EQ(r.getManageIpAddr().textForm(), "200.1.2.3");
    // The used flag and the appliance number share one field, so comparing the field covers both.
    EXPECT_EQ(r.getApplianceField(), s.getApplianceField());
    EXPECT_EQ(r.getDeviceModeString(), s.getDeviceModeString());
    EXPECT_EQ(r.getInterfaceStatus("Gi0/1"), 0);
    EXPECT_EQ(r.getInterfaceMacAddress("Gi0/1").TextForm(4), "001122334455");
    // Filling a setting from its rows does not count as a change; otherwise each load would call
    // for another save.
    EXPECT_FALSE(r.isModified());
    EXPECT_NE(r.getLastModifiedTime().wYear, 0);

    // Saving again updates the one row.
    s.setVendor("Cisco");
    ASSERT_TRUE(s.saveToDB(&db, false, false));
    EXPECT_EQ(countRows(db, "SELECT count(*) AS n FROM devicesetting WHERE devicename=?", name), 1);
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&db, name), 1009);
}

TEST_F(DeviceSettingTablesTest, SaveNewWritesOnlyADeviceTheTablesLack)
{
    // An interface row left by an earlier device of the name is taken over.
    ASSERT_GT(db.Execute("INSERT INTO interfacesetting (devicename, interfacename, mibindex) VALUES ('r1', 'Gi0/1', 3)"),
              0);
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setHostName("r1");
    s.setPassWord("first");
    s.setInterfaceMIBIndex("Gi0/1", 7);
    s.setInterfaceMIBIndex("Gi0/2", 8);
    // The result has three values: 1 when the device was written, 0 when its row was already
    // there, and -1 when there is no database to write to.
    ASSERT_EQ(s.saveNewToDB(&db, true), 1) << LastError();
    EXPECT_FALSE(s.isModified());
    const std::string ifRows = "SELECT count(*) AS n FROM interfacesetting WHERE devicename=?";
    // Gi0/1 had a row before the save and Gi0/2 did not. Two rows in total, one of them now with
    // index 7 in place of 3, show that the old row was updated and not doubled.
    EXPECT_EQ(countRows(db, ifRows, "r1"), 2);
    EXPECT_EQ(countRows(db, "SELECT count(*) AS n FROM interfacesetting WHERE devicename=? AND mibindex=7", "r1"), 1);

    // A second time the row is there: nothing is written, the marks stay.
    s.setPassWord("second");
    s.setInterfaceMIBIndex("Gi0/3", 9);
    EXPECT_EQ(s.saveNewToDB(&db, true), 0);
    EXPECT_TRUE(s.isModified());
    EXPECT_EQ(countRows(db, "SELECT count(*) AS n FROM devicesetting WHERE devicename=?", "r1"), 1);
    // Gi0/3 was not added either: an existing device row holds back the interfaces too.
    EXPECT_EQ(countRows(db, ifRows, "r1"), 2);
    ConfDeviceInfo copy(1000, "r1");
    DeviceSetting r(&copy);
    ASSERT_TRUE(r.loadFromDB(&db)) << LastError();
    EXPECT_EQ(r.getPassWord(), "first");
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&db, "r1"), 1000);

    EXPECT_EQ(s.saveNewToDB(nullptr, true), 0);   // the workspace's tables hold it too
    CloseDatabase();
    EXPECT_EQ(s.saveNewToDB(nullptr, true), -1);
}

TEST_F(DeviceSettingTablesTest, ASecretIsEncipheredAgainOnlyWhenItOrTheKeyChanged)
{
    const auto stored = [this] {
        auto rs = db.DoQuery("SELECT userpassword FROM devicesetting WHERE devicename='r1'");
        return rs && !rs->IsEOF() ? rs->GetFieldString("userpassword") : std::string("?");
    };
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setHostName("r1");
    s.setPassWord("pw1");
    ASSERT_TRUE(s.saveToDB(&db, true, true)) << LastError();
    const std::string first = stored();
    // This save is forced with nothing changed in between, and the column must still hold the same
    // cipher text.
    ASSERT_TRUE(s.saveToDB(&db, true, true));
    EXPECT_EQ(stored(), first);

    // A setting loaded from the row writes the cipher text it read, here
    // and in its text form.
    ConfDeviceInfo copy(1000, "r1");
    DeviceSetting loaded(&copy);
    ASSERT_TRUE(loaded.loadFromDB(&db)) << LastError();
    ASSERT_TRUE(loaded.saveToDB(&db, true, true));
    EXPECT_EQ(stored(), first);
    std::string text;
    ASSERT_TRUE(loaded.generateString(text, false));
    EXPECT_NE(text.find(first), std::string::npos);

    s.setPassWord("pw2");
    ASSERT_TRUE(s.saveToDB(&db, false, true));
    const std::string second = stored();
    EXPECT_NE(second, first);
    EXPECT_EQ(QXDes::SimpleDecrypt(second), "pw2");

    // A new key: the kept cipher text is of the old one and is not used.
    std::filesystem::remove(QXDes::GetKeyFilePath());
    // The key file is removed before the reset, so the old key cannot be read back from it.
    QXDes::ResetKey();
    ASSERT_TRUE(s.saveToDB(&db, true, true));
    EXPECT_NE(stored(), second);
    EXPECT_EQ(QXDes::SimpleDecrypt(stored()), "pw2");
    text.clear();
    ASSERT_TRUE(loaded.generateString(text, false));
    // This setting still remembers the cipher text it read under the old key, and its text form
    // must not give that out any more.
    EXPECT_EQ(text.find(first), std::string::npos);
}

TEST_F(DeviceSettingTablesTest, LookupsOfMissingRows)
{
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&db, "none"));
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&db, ""));
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(nullptr, "x"));
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&db, "none"), -1);
    EXPECT_EQ(DeviceSetting::getTypeFromDB(nullptr, "x"), -1);
    ASSERT_GT(db.Execute("INSERT INTO devicesetting (devicename) VALUES ('nosub')"), 0);
    // The row exists but its subtype was never filled in. That reads as -1, just like a missing
    // row, so -1 alone does not tell a caller that the device is absent.
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&db, "nosub"), -1);
}

TEST_F(DeviceSettingTablesTest, ARowOfVersionZeroReadsAsTheCurrentVersion)
{
    // Two columns each hold a pair joined by "&&&": 'kw&&&99' splits into keyword kw and SNMP port
    // 99, and 'a&&&b' into the password prompt a and the enable prompt b. The time has no leading
    // zeros, so the reader must accept one-digit parts.
    ASSERT_GT(db.Execute("INSERT INTO devicesetting (devicename, curversion, telnetport, keyword, passwordprompt,"
                         " lasttimestamp) VALUES ('r1', 0, 2323, 'kw&&&99', 'a&&&b', '2021-7-8 9:10:11')"),
              0);
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    ASSERT_TRUE(s.loadDevSettingFromDB(&db)) << LastError();
    EXPECT_EQ(s.getCurVersion(), 201);
    EXPECT_EQ(s.getTelnetPort(), 2323);
    EXPECT_EQ(s.getKeyword(), "kw");
    EXPECT_EQ(s.getSNMPPort(), 99);
    EXPECT_EQ(s.getPasswordPrompt(), "a");
    EXPECT_EQ(s.getEnPasswordPrompt(), "b");
    EXPECT_EQ(s.getLastModifiedTime().wHour, 9);
    // Loaded once; later reads are skipped.
    EXPECT_TRUE(s.loadDevSettingFromDB(&db));
}

TEST_F(DeviceSettingTablesTest, InterfaceRowsWithoutANameAreSkipped)
{
    ASSERT_GT(db.Execute("INSERT INTO interfacesetting (devicename, interfacename, usermodifiedflag, livestatus,"
                         " mibindex, bandwidth, macaddress, lasttimestamp) VALUES"
                         " ('r1', '', 16, 0, 1, 1, '', '2020-1-1 1:1:1'),"
                         " ('r1', 'Gi0/1', -64, 1, 7, 1000, '001122334455', '2022-2-2 2:2:2')"),
              0);
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    ASSERT_TRUE(s.loadIfSettings(&db));
    // Interfaces are kept by name, and of the two rows only Gi0/1 has one.
    ASSERT_EQ(s.GetDeviceInterfaceSetting().size(), 1u);
    const InterfaceSetting& gi = *s.GetDeviceInterfaceSetting().at("Gi0/1");
    // The column holds the flags as a signed number. In eight bits -64 is 256 - 64 = 192, which is
    // 0xC0, so the bits must come back without the sign.
    EXPECT_EQ(gi.userModifiedFlags, 0xC0);
    EXPECT_EQ(gi.mibIndex, 7);
    EXPECT_EQ(gi.macAddress.TextForm(4), "001122334455");
    EXPECT_FALSE(gi.ifModified);
    // The setting's time comes from the interface row here, since no device row was loaded.
    EXPECT_EQ(s.getLastModifiedTime().wYear, 2022);
}

TEST_F(DeviceSettingTablesTest, ForceWritesEveryInterfaceOtherwiseOnlyModifiedOnes)
{
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    // initializeBandwidth creates an interface without marking it modified, while
    // setInterfaceStatus marks its own. The plain save therefore writes Gi0/3 alone, and the
    // forced one brings the count to 3.
    s.initializeBandwidth("Gi0/1", 1000);
    s.initializeBandwidth("Gi0/2", 1000);
    s.setInterfaceStatus("Gi0/3", 1);
    const std::string sql = "SELECT count(*) AS n FROM interfacesetting WHERE devicename=?";
    ASSERT_TRUE(s.saveToDB(&db, false, false));
    EXPECT_EQ(countRows(db, sql, "r1"), 1);
    ASSERT_TRUE(s.saveToDB(&db, true, false));
    EXPECT_EQ(countRows(db, sql, "r1"), 3);
}

TEST_F(DeviceSettingTablesTest, ARefusedWriteLeavesNothingHalfDoneAndTheMarksSet)
{
    // The trigger makes each insert into the interface table fail. In SQLite, ABORT undoes only
    // the failing statement and leaves the transaction open, so a device row written in the same
    // save stays unless the save itself rolls it back.
    ASSERT_TRUE(db.ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON interfacesetting"
                                 " BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"));
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    s.setVendor("Cisco");
    s.setInterfaceStatus("Gi0/1", 1);
    EXPECT_FALSE(s.saveToDB(&db, false, false));
    EXPECT_NE(LastError().find("disk says no"), std::string::npos);
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&db, "r1"));
    // The marks must outlast the failure, because an unforced save writes only marked interfaces
    // and a later try would otherwise skip this one.
    EXPECT_TRUE(s.isModified());
    EXPECT_TRUE(s.GetDeviceInterfaceSetting().at("Gi0/1")->ifModified);

    // save falls back to the file.
    ASSERT_TRUE(s.save(nullptr, false)) << LastError();
    // The trigger is still in place, so the tables refuse the setting again and it goes to a file
    // named after the device.
    EXPECT_TRUE(std::filesystem::exists(DevInfoFolder() + "r1.devInfo"));
}

TEST_F(DeviceSettingTablesTest, LoadFromDBFallsBackToTheFileAndCopiesIt)
{
    Write(DevInfoFolder() + "r1.devInfo", Fixture("v201.devInfo"));
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    // There is no row for r1, so its file is read and the result is then stored in the tables. The
    // null argument leads to the same database that db shows below.
    ASSERT_TRUE(s.loadFromDB(nullptr)) << LastError();
    EXPECT_EQ(s.getUserName(), "u201");
    // The file names its host "r201-host"; that is the row it goes to.
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&db, "r201-host"));
    EXPECT_EQ(countRows(db, "SELECT count(*) AS n FROM interfacesetting WHERE devicename=?", "r201-host"), 2);
}

TEST_F(DeviceSettingTablesTest, NoRowAndNoFileLeaveASettingCompletedFromTheDevice)
{
    // The record supplies what the tables lack: an address from getManageIP and a read community
    // from its configuration values.
    struct Device : ConfDeviceInfo {
        Device() : ConfDeviceInfo(1000, "r9") { confSnmpRO = "conf"; }
        IpLocation getManageIP() override { return IpLocation(IpAddress(std::string("10.9.9.9")), IpAddress()); }
    } d;
    DeviceSetting s(&d);
    // False says that neither a row nor a file was found. The setting has still been completed
    // from its device, as the next two checks show.
    EXPECT_FALSE(s.loadFromDB(&db));
    EXPECT_EQ(s.getManageIpAddr().textForm(), "10.9.9.9");
    EXPECT_EQ(s.getSnmpRO(), "conf");

    // A row without an address is completed too, but keeps a community the user set.
    DeviceSetting stored(&d);
    // This community differs from the device's "conf", and no address is set. The load below must
    // fill in the address and leave the community alone.
    stored.setSnmpRO("user-ro");
    ASSERT_TRUE(stored.saveToDB(&db, true, false));
    DeviceSetting again(&d);
    ASSERT_TRUE(again.loadFromDB(&db));
    EXPECT_EQ(again.getManageIpAddr().textForm(), "10.9.9.9");
    EXPECT_EQ(again.getSnmpRO(), "user-ro");
}

TEST_F(DeviceSettingTablesTest, AConfiguredDeviceLoadsItsSettingFromTheWorkspace)
{
    {
        // The inner scope ends the first record and its setting, so the name read later can only
        // have come through the tables.
        ConfDeviceInfo d(1000, "r1");
        DeviceSetting s(&d);
        s.setUserName("stored");
        ASSERT_TRUE(s.saveToDB(nullptr, false, false));
    }
    ConfDeviceInfo d(1000, "r1");
    // Nothing is loaded explicitly: asking the record for its setting is enough to read the stored
    // row.
    DeviceSetting* s = d.getDeviceSetting(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getUserName(), "stored");
}

TEST_F(DeviceSettingTablesTest, NoDatabaseIsAnError)
{
    // With the workspace's database closed, a null argument has nothing to stand for, and each
    // call must fail and leave an error text.
    CloseDatabase();
    DeviceInfo d(1000, "r1");
    DeviceSetting s(&d);
    EXPECT_FALSE(s.saveToDB(nullptr, true, true));
    EXPECT_FALSE(s.saveDevSettingToDB(nullptr, true, true));
    EXPECT_FALSE(s.loadDevSettingFromDB(nullptr));
    EXPECT_FALSE(s.saveIfSettingToDB(nullptr, "Gi0/1", true));
    EXPECT_FALSE(LastError().empty());
}

} // namespace

namespace {

// Settings written one after another through one writer each keep their own
// column texts: the writer's buffers serve the next row, never leak into it.
TEST_F(DeviceSettingTablesTest, SettingsWrittenThroughOneWriterKeepTheirOwnColumns)
{
    // One writer serves both saves below, the ordinary one and the one for new devices.
    DeviceSettingWriter writer;
    ConfDeviceInfo first(1009, "first"), second(1003, "second");
    DeviceSetting a(&first), b(&second);
    // The first setting gets the long texts and the second short ones or none. If a buffer kept
    // its old length or contents, the end of the first row's text would show up in the second row.
    a.setKeyword("longer-keyword-than-the-buffer-holds");
    a.setSNMPPort(1161);
    a.setPasswordPrompt("a-password-prompt:");
    a.setEnPasswordPrompt("an-enable-prompt:");
    a.defLoginScript("terminal length 0");
    a.setInterfaceMacAddress("Gi0/1", MacAddress(std::string("0011.2233.4455")));
    b.setKeyword("k");
    b.setInterfaceStatus("Fa0/2", 1);
    ASSERT_TRUE(a.saveToDB(&db, true, true, &writer)) << LastError();
    ASSERT_EQ(b.saveNewToDB(&db, true, false, &writer), 1) << LastError();
    // Sorting by name fixes the order of the rows, since the checks walk them by position.
    auto rows = db.DoQuery("SELECT devicename, keyword, passwordprompt, devicemode, subtype, lasttimestamp"
                           " FROM devicesetting ORDER BY devicename");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->GetRecordCount(), 2u);
    EXPECT_EQ(rows->GetFieldString("devicename"), "first");
    EXPECT_EQ(rows->GetFieldString("keyword"), "longer-keyword-than-the-buffer-holds&&&1161");
    EXPECT_EQ(rows->GetFieldString("passwordprompt"), "a-password-prompt:&&&an-enable-prompt:");
    EXPECT_EQ(rows->GetFieldString("devicemode"), a.getDeviceModeString());
    EXPECT_EQ(rows->GetFieldInt("subtype"), 1009);
    EXPECT_FALSE(rows->GetFieldString("lasttimestamp").empty());
    rows->MoveNext();
    EXPECT_EQ(rows->GetFieldString("devicename"), "second");
    // No port was set on this one, so the default 161 is joined to the keyword; a leftover 1161
    // would show here.
    EXPECT_EQ(rows->GetFieldString("keyword"), "k&&&161");
    EXPECT_EQ(rows->GetFieldString("passwordprompt"), "Password:&&&Password:");
    EXPECT_EQ(rows->GetFieldString("devicemode"), b.getDeviceModeString());
    EXPECT_EQ(rows->GetFieldInt("subtype"), 1003);
    auto interfaces = db.DoQuery("SELECT devicename, interfacename, macaddress, livestatus FROM interfacesetting"
                                 " ORDER BY devicename");
    ASSERT_TRUE(interfaces);
    ASSERT_EQ(interfaces->GetRecordCount(), 2u);
    EXPECT_EQ(interfaces->GetFieldString("interfacename"), "Gi0/1");
    EXPECT_EQ(interfaces->GetFieldString("macaddress"), "001122334455");
    interfaces->MoveNext();
    EXPECT_EQ(interfaces->GetFieldString("interfacename"), "Fa0/2");
    // This interface never got an address, so its column holds twelve zeros and not the address
    // written just before it.
    EXPECT_EQ(interfaces->GetFieldString("macaddress"), "000000000000");
    EXPECT_EQ(interfaces->GetFieldInt("livestatus"), 1);
}

} // namespace
