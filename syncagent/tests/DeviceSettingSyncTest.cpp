/*
 * Tests how device settings, and the jump boxes, proxies, logins and CMDB data around them, travel
 * between a client and a server database. Tasks built on the shared model write or request text
 * lines, the server receiver parses them, and the tests read both databases back with SQL or by
 * loading objects. Credentials travel only after DoesSyncPassword(true), and identifiers of jump
 * boxes and proxies are translated, because each side numbers its own rows. Netlattice::Instance()
 * holds the client's network settings, so what one step adds there is seen by the later steps of
 * the same test.
 */
#include <sstream>

#include "SyncFixture.h"
#include "syncagent/DeviceSettingSelection.h"
#include "syncagent/DeviceSettingServerSync.h"
#include "syncagent/DeviceSettingSync.h"
#include "syncagent/LiveSettingSyncTool.h"
#include "syncagent/SyncTypes.h"
#include "syncagent/TempDeviceInfo.h"

using datasteward::CopyText;
using datasteward::Netlattice;

namespace {

// The server's stored setting of a device (credentials deciphered).
std::unique_ptr<DeviceSetting> stored(CAdoSqlEx& db, TempDeviceInfo& owner)
{
    // The setting is built on the address of the owner, so the caller creates the owner first and
    // keeps it alive as long as the result. Null means the load failed.
    auto s = std::make_unique<DeviceSetting>(&owner);
    if (!s->loadDevSettingFromDB(&db))
        return nullptr;
    return s;
}

} // namespace

class DeviceSettingSyncTest : public SyncFixture {
protected:
    // The task starts with password sync off and with no group, so a test that expects credentials
    // to travel has to switch them on itself. Local reads and writes go to the client database.
    std::unique_ptr<DeviceSettingSync> Task(bool upload)
    {
        auto task = std::make_unique<DeviceSettingSync>(upload, false);
        task->SetObjectSerializer(Serializer<DeviceSetting>());
        task->SetGNI(&model);
        task->SetLocalAdoDB(&client);
        return task;
    }
    // Registers the device in the shared model and fills the setting found there. The enable
    // password is derived from the login password, so "p2" gives "en-p2" and tests can tell the
    // two apart.
    DeviceSetting* Device(const std::string& name, const std::string& user, const std::string& password)
    {
        model.Add(name);
        DeviceSetting* s = model.Setting(name);
        s->setManageIp("10.0.0.9");
        s->setUserName(user);
        s->setPassWord(password);
        s->setEnablePW("en-" + password);
        return s;
    }
    // Used by each task from Task() unless a test swaps in another with SetGNI, as the download
    // tests do with an empty one.
    TestModel model;
};

TEST_F(DeviceSettingSyncTest, UploadWithoutPasswordsSendsNoneAndKeepsTheServers)
{
    DeviceSetting* r1 = Device("r1", "admin", "first");
    auto task = Task(true);
    // This first upload puts known credentials on the server, so that the second one has something
    // to preserve.
    task->DoesSyncPassword(true);
    task->AddDeviceSetting(r1);
    task->Run(nullptr);
    ASSERT_EQ(task->GetResult(), QXSyncTask::kSuccess);

    // One credential and one plain value change together: the port has to reach the server, the
    // password must not.
    r1->setPassWord("changed");
    r1->setTelnetPort(2323);
    auto plain = Task(true);
    plain->AddDeviceSetting(r1);
    const std::string line = plain->GenUploadDevSettingStr(*r1);
    // -1 is what the line carries when no group was set on the task.
    EXPECT_TRUE(line.starts_with("GroupID:-1;"));
    EXPECT_EQ(line.find("SyncPW:"), std::string::npos);
    EXPECT_EQ(line.find("admin"), std::string::npos);
    EXPECT_EQ(plain->Upload(nullptr, false), QXSyncTask::kSuccess);

    TempDeviceInfo owner("r1");
    auto s = stored(server, owner);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getTelnetPort(), 2323);
    // The server keeps the credentials of the first upload: neither the local "changed" nor an
    // empty text may take their place.
    EXPECT_EQ(s->getUserName(), "admin");
    EXPECT_EQ(s->getPassWord(), "first");
}

TEST_F(DeviceSettingSyncTest, JumpBoxAndProxyIdsAreMappedToTheServers)
{
    Netlattice* store = Netlattice::Instance();
    LATQ_TelnetProxy jb{};
    CopyText(jb.Name, "hop");
    CopyText(jb.UserName, "jumper");
    CopyText(jb.Password, "jpw");
    LATQ_Appliance ap{};
    CopyText(ap.Name, "proxy");
    CopyText(ap.User, "ops");
    // Rows already on the server push the new ones to other identifiers.
    LATQ_TelnetProxy other{};
    CopyText(other.Name, "elsewhere");
    // Takes identifier 1 on the server, so "hop" is given 2 there when it is uploaded.
    ASSERT_EQ(Netlattice::SaveDBAndGetID(&server, other, false), 1);
    const int localJump = store->AddOrUpdateJumpbox(jb, true);
    const int localProxy = store->AddOrUpdateProxyServer(ap);

    DeviceSetting* r1 = Device("r1", "u", "p");
    r1->setTelnetProxyID(localJump);
    r1->setApplianceID(localProxy);
    DeviceSetting* r2 = Device("r2", "u", "p");
    // No jump box with this identifier was added, so there is nothing to translate it to.
    r2->setTelnetProxyID(77);   // never sent
    auto task = Task(true);
    task->DoesSyncPassword(true);
    task->AddDeviceSetting(r1);
    task->AddDeviceSetting(r2);
    ASSERT_EQ(task->Upload(nullptr, false), QXSyncTask::kSuccess);

    const int serverJump = static_cast<int>(Count(server, "SELECT id FROM latq_telnetproxy WHERE name = 'hop'"));
    EXPECT_EQ(serverJump, 2);
    EXPECT_EQ(Count(server, "SELECT telnetproxyid FROM devicesetting WHERE devicename = 'r1'"), serverJump);
    // Only the low 31 bits of the column are compared with the proxy's identifier, as the mask
    // 2147483647 clears the bits above them.
    EXPECT_EQ(Count(server, "SELECT appliceid & 2147483647 FROM devicesetting WHERE devicename = 'r1'"),
              Count(server, "SELECT id FROM latq_appliance WHERE name = 'proxy'"));
    // An identifier without a counterpart becomes 0. Storing 77 would point r2 at whatever jump
    // box the server later numbers 77.
    EXPECT_EQ(Count(server, "SELECT telnetproxyid FROM devicesetting WHERE devicename = 'r2'"), 0);
    // The jump box's credentials were sent (password sync on) and are stored enciphered.
    std::vector<LATQ_TelnetProxy> boxes;
    ASSERT_TRUE(Netlattice::LoadFromDB(&server, boxes));
    ASSERT_EQ(boxes.size(), 2u);
    // LoadFromDB returns the password deciphered, while the query below reads the raw column,
    // which must not contain it. Index 1 is "hop", because "elsewhere" was saved first.
    EXPECT_STREQ(boxes[1].Password, "jpw");
    EXPECT_EQ(Text(server, "SELECT password FROM latq_telnetproxy WHERE name = 'hop'").find("jpw"), std::string::npos);
}

TEST_F(DeviceSettingSyncTest, AFailedStringRollsBackOnlyItself)
{
    DeviceSetting* r1 = Device("r1", "u", "p");
    std::ostringstream good;
    r1->generateString(good, false);
    TempDeviceInfo nobody("x");
    DeviceSetting unnamed(&nobody);
    // Clearing the host name after construction gives a line that is well formed except for the
    // missing name.
    unnamed.setHostName("");
    std::ostringstream bad;
    unnamed.generateString(bad, false);
    DeviceSettingServerSync receiver;
    // The receiver is called directly, outside a whole exchange, so each string has to open and
    // end its own transaction. The check on InTransaction below would catch one left open by a
    // refused string.
    const DataReceiveContext upload{kUploadExchange, 2, &server, "alice"};
    EXPECT_TRUE(receiver.DoObject("GroupID:-1;" + good.str(), upload));
    EXPECT_FALSE(receiver.DoObject("GroupID:-1;" + bad.str(), upload));   // no host name
    EXPECT_FALSE(receiver.DoObject("GroupID:3" + good.str(), upload));              // no ";"
    // The malformed "GroupID:3" must not leave its group behind: the value is still the one from
    // the lines read before it.
    EXPECT_EQ(receiver.GetCurrentGroup(), -1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting"), 1);
    EXPECT_FALSE(server.InTransaction());

    // A line that does not read is refused on both sides, nothing stored.
    std::string unreadable = good.str();
    // Both texts are eight characters long, so only the address becomes unreadable and the rest of
    // the line stays as it was when it was accepted.
    unreadable.replace(unreadable.find("10.0.0.9"), 8, "10.0.0.x");
    EXPECT_FALSE(receiver.DoObject("GroupID:-1;" + unreadable, upload));
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting"), 1);
    auto down = Task(false);
    // The download side takes the line without the GroupID prefix, which belongs to uploads.
    EXPECT_FALSE(down->UpdateLocal({unreadable}, &client));
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting"), 0);
}

// The host writes an upload exchange in one transaction; a failed string
// is still undone alone and the rest kept.
TEST_F(DeviceSettingSyncTest, OneExchangeKeepsTheGoodStringsOfAFailedOne)
{
    // The exchange holds four strings: r1, one without a host name, one with a broken group
    // prefix, and r2. The good r2 comes last on purpose, since it shows that work goes on after
    // two failures.
    std::ostringstream r1, r2, bad;
    Device("r1", "u", "p")->generateString(r1, false);
    Device("r2", "u", "p")->generateString(r2, false);
    TempDeviceInfo nobody("x");
    DeviceSetting unnamed(&nobody);
    unnamed.setHostName("");
    unnamed.generateString(bad, false);
    const SyncAnswer answer = Upload(SYNC_TYPE_DEVICE_SETTING, {"GroupID:-1;" + r1.str(), "GroupID:-1;" + bad.str(),
                                                                "GroupID:3" + r2.str(), "GroupID:-1;" + r2.str()});
    // The answer reports the failure although two rows were kept, so a failed answer does not mean
    // that nothing was stored.
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting"), 2);
    EXPECT_FALSE(server.InTransaction());
}

// A reply is read a block at a time: a device the local tables hold is
// updated, one that comes twice is written once, and a bad line stops
// nothing else.
TEST_F(DeviceSettingSyncTest, ADownloadedReplyWritesEachDeviceOnce)
{
    // Builds a reply line as the server would send it, without a group prefix. The password is
    // derived from the name, so a row can be checked for having received its own secret.
    const auto lineOf = [](const std::string& name, const std::string& vendor) {
        TempDeviceInfo owner(name);
        DeviceSetting s(&owner);
        s.setHostName(name);
        s.setVendor(vendor);
        s.setPassWord("pw-" + name);
        std::string text;
        s.generateString(text, false);
        return text;
    };
    {
        // Puts r2 into the client beforehand, so its line in the reply has to update a row instead
        // of inserting one.
        TempDeviceInfo owner("r2");
        DeviceSetting old(&owner);
        old.setHostName("r2");
        old.setVendor("old");
        ASSERT_TRUE(old.saveToDB(&client, true, true));
    }
    std::list<std::string> reply;
    // These lines make the reply long, so the special ones that follow sit far behind its start
    // and the two r1 lines are still recognised as one device.
    for (int i = 0; i < 600; ++i)
        reply.push_back(lineOf("bulk" + std::to_string(i), "v"));
    reply.push_back(lineOf("r1", "first"));
    // Starts like a setting but breaks off into text that is none. It stands between good lines to
    // show that those after it are still read.
    reply.push_back("version,201\nnot a setting");
    reply.push_back(lineOf("r2", "new"));
    reply.push_back(lineOf("r1", "second"));
    auto down = Task(false);
    down->DoesSyncPassword(true);
    // False reports the one bad line; the rest is written all the same.
    EXPECT_FALSE(down->UpdateLocal(reply, &client));
    // 600 bulk devices plus r1 and r2 make 602. The second r1 line adds no row, and r2 was there
    // already.
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting"), 602);
    // For a device that comes twice, the later line wins.
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting WHERE devicename = 'r1' AND vendor = 'second'"), 1);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting WHERE devicename = 'r2' AND vendor = 'new'"), 1);
    // The last bulk device is loaded through the deciphering path, to show that a password written
    // among many rows belongs to its own device.
    TempDeviceInfo owner("bulk599");
    const auto last = stored(client, owner);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getPassWord(), "pw-bulk599");
}

// The server answers with each device's own interfaces, asked for many
// devices at a time.
TEST_F(DeviceSettingSyncTest, DownloadedSettingsBringTheirOwnInterfaces)
{
    // The names of r1 are deliberately out of order. The index comes from the position, 10 * i +
    // 1, so Gi0/2 gets 1 and Gi0/1 gets 11, and an interface matched by sort order instead of by
    // name would show the wrong number.
    for (const auto& [name, interfaces] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{{"r1", {"Gi0/2", "Gi0/1"}}, {"r2", {"Fa0/1"}}}) {
        TempDeviceInfo owner(name);
        DeviceSetting s(&owner);
        s.setHostName(name);
        for (std::size_t i = 0; i < interfaces.size(); ++i)
            s.setInterfaceMIBIndex(interfaces[i], static_cast<int>(10 * i + 1));
        ASSERT_TRUE(s.saveToDB(&server, true, true));
    }
    // An interface row whose device has no setting. The name is requested below, yet the row must
    // not arrive.
    ASSERT_GT(server.Execute("INSERT INTO interfacesetting (devicename, interfacename) VALUES ('gone', 'Gi9/9')"), 0);
    TestModel empty;
    auto down = Task(false);
    // With an empty model the devices are known by name alone, which is enough for a download.
    down->SetGNI(&empty);
    for (const char* name : {"r1", "r2", "gone"})
        down->AddDeviceName(name);
    ASSERT_EQ(down->Download(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting"), 2);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM interfacesetting WHERE devicename = 'r1'"), 2);
    // The index has to arrive with the interface it was saved for: 11 belongs to Gi0/1, the second
    // one in the list.
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM interfacesetting WHERE devicename = 'r1' AND interfacename = 'Gi0/1'"
                            " AND mibindex = 11"),
              1);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM interfacesetting WHERE devicename = 'r2' AND mibindex = 1"), 1);
    // Two rows for r1 and one for r2. A fourth would be the interface of "gone".
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM interfacesetting"), 3);
}

// The server asks at the start of an upload which of its devices it holds:
// one held is updated, one that comes twice is written once.
TEST_F(DeviceSettingSyncTest, AnUploadedExchangeWritesEachDeviceOnce)
{
    {
        // r2 is on the server before the exchange, so its line must take the update path, while r1
        // is new when its first line arrives.
        TempDeviceInfo owner("r2");
        DeviceSetting old(&owner);
        old.setHostName("r2");
        old.setVendor("old");
        ASSERT_TRUE(old.saveToDB(&server, true, true));
    }
    const auto lineOf = [](const std::string& name, const std::string& vendor) {
        TempDeviceInfo owner(name);
        DeviceSetting s(&owner);
        s.setHostName(name);
        s.setVendor(vendor);
        // An upload line needs the group prefix in front, so it is put in before generateString is
        // called on the same string.
        std::string text = "GroupID:-1;";
        s.generateString(text, true);
        return text;
    };
    const SyncAnswer answer =
        Upload(SYNC_TYPE_DEVICE_SETTING, {lineOf("r1", "first"), lineOf("r2", "new"), lineOf("r1", "second")});
    EXPECT_TRUE(answer.ok) << answer.message;
    // Three lines make two rows: r1 is inserted once and then overwritten by its second line, and
    // r2 is updated in place.
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting"), 2);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting WHERE devicename = 'r1' AND vendor = 'second'"), 1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM devicesetting WHERE devicename = 'r2' AND vendor = 'new'"), 1);
}

TEST_F(DeviceSettingSyncTest, DownloadSelectionsAndCredentials)
{
    // The quote in the name has to survive the SQL text, the server's parsing of it and the local
    // write.
    DeviceSetting* a = Device("o'brien", "u1", "p1");
    DeviceSetting* b = Device("r2", "u2", "p2");
    auto up = Task(true);
    up->DoesSyncPassword(true);
    up->AddDeviceSetting(a);
    up->AddDeviceSetting(b);
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);

    // Without password sync: the settings arrive without credentials.
    TestModel empty;
    auto down = Task(false);
    down->SetGNI(&empty);
    down->AddDeviceName("o'brien");
    down->AddDeviceName("r2");
    std::string sql;
    ASSERT_TRUE(down->PrepareDownloadSQL(sql));
    // The exact text matters, because the server accepts a selection by its form. The quote inside
    // the name is doubled, as SQL requires.
    EXPECT_EQ(sql, "SELECT * FROM devicesetting WHERE devicename IN ('o''brien','r2')");
    down->Run(nullptr);
    ASSERT_EQ(down->GetResult(), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM devicesetting"), 2);
    TempDeviceInfo owner("o'brien");
    DeviceSetting local(&owner);
    ASSERT_TRUE(local.loadDevSettingFromDB(&client));
    // The server does hold these credentials, so the empty values show that they were held back,
    // while plain values such as the address came through.
    EXPECT_EQ(local.getUserName(), "");
    EXPECT_EQ(local.getPassWord(), "");
    EXPECT_EQ(local.getManageIpAddr().textForm(), "10.0.0.9");

    // With it, they do.
    auto withPw = Task(false);
    // r2 is already in the client without credentials, so this download has to fill them into an
    // existing row.
    withPw->SetGNI(&empty);
    withPw->DoesSyncPassword(true);
    withPw->AddDeviceName("r2");
    ASSERT_EQ(withPw->Download(nullptr, false), QXSyncTask::kSuccess);
    TempDeviceInfo owner2("r2");
    DeviceSetting local2(&owner2);
    ASSERT_TRUE(local2.loadDevSettingFromDB(&client));
    EXPECT_EQ(local2.getPassWord(), "p2");
    EXPECT_EQ(local2.getEnablePW(), "en-p2");

    // The group form joins devicesettingsub.
    auto grouped = Task(false);
    // Group 0 is a real group and selects the joined form; it must not be taken for "no group",
    // which is -1.
    grouped->SetGroupID(0);
    grouped->AddDeviceName("r2");
    ASSERT_TRUE(grouped->PrepareDownloadSQL(sql));
    EXPECT_NE(sql.find("INNER JOIN devicesettingsub"), std::string::npos);
    EXPECT_NE(sql.find("groupid = 0 AND"), std::string::npos);
    // Hands the client's own text to the server, which ties the writer and the parser together:
    // changing the form on one side alone fails here.
    EXPECT_TRUE(Download(2, sql).ok);

    // No model: nothing to do, no exchange.
    auto idle = Task(false);
    // Neither a model nor a serializer is set, so Download has to return before it uses either of
    // them.
    idle->SetGNI(nullptr);
    idle->SetObjectSerializer(nullptr);
    EXPECT_EQ(idle->Download(nullptr, false), QXSyncTask::kSuccess);
}

TEST_F(DeviceSettingSyncTest, ServerRunsOnlyTheSelectionsItKnows)
{
    // Each text leaves the accepted form in its own way: a second statement, a UNION, a subquery,
    // an expression in the list, another table, a trailing comment, and no text at all.
    const std::string injected[] = {
        "SELECT * FROM devicesetting WHERE devicename IN ('a'); DROP TABLE devicesetting",
        "SELECT * FROM devicesetting WHERE devicename IN ('a') UNION SELECT * FROM latq_telnetproxy",
        "SELECT * FROM devicesetting WHERE devicename IN ((SELECT password FROM latq_telnetproxy))",
        "SELECT * FROM devicesetting WHERE devicename IN ('a' OR 1=1)",
        "SELECT * FROM latq_telnetproxy",
        "SELECT * FROM devicesetting WHERE devicename IN ('a')--)",
        "",
    };
    for (const std::string& sql : injected) {
        const SyncAnswer answer = Download(SYNC_TYPE_DEVICE_SETTING, sql);
        EXPECT_FALSE(answer.ok) << sql;
        // The fixed message shows that the text was turned down as a selection, rather than having
        // failed later as SQL.
        EXPECT_EQ(answer.message, "refused device setting selection") << sql;
    }
    // The table is still there, so the DROP in the first text was not carried out.
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'devicesetting'"), 1);
    // These three types accept the same selection. The name b'c checks that a doubled quote is
    // read back as part of a name and does not end it.
    for (int type : {2, 8, 9})
        EXPECT_TRUE(Download(type, DeviceSettingSelection::Settings(-1, {"a", "b'c"})).ok) << type;
    EXPECT_TRUE(Download(2, DeviceSettingSelection::Settings(7, {"a"})).ok);
    // Type 3 has its own fixed selections too, and an open condition is not one of them.
    EXPECT_FALSE(Download(3, "SELECT devicename, subtype FROM devicesetting WHERE 1").ok);

    // The group form takes the group only as Settings writes it.
    const std::string seven = DeviceSettingSelection::Settings(7, {"a"});
    // "groupid = " is ten characters long, so this is the position of the digit 7. The space after
    // the 7 in the search makes sure the whole number is matched.
    const std::size_t at = seven.find("groupid = 7 ") + 10;
    struct Case { const char* group; bool taken; };
    // A number is taken only if writing it again gives the same text: leading zeros, "-0" and "+7"
    // fail that, and 2147483648 is one more than a 32-bit int holds. -1 is refused although it is
    // a plain number, because Settings uses it for "no group" and writes no group condition then.
    for (const Case c : {Case{"7", true}, Case{"0", true}, Case{"-5", true}, Case{"2147483647", true},
                         Case{"007", false}, Case{"-0", false}, Case{"-1", false}, Case{"+7", false},
                         Case{"2147483648", false}}) {
        // Starts from a fresh copy each time, as longer replacements would otherwise leave their
        // remains for the next case.
        std::string text = seven;
        text.replace(at, 1, c.group);
        int group = 0;
        std::vector<std::string> names;
        const auto form = DeviceSettingSelection::Parse(text, group, names);
        EXPECT_EQ(form == DeviceSettingSelection::Form::GroupSettings, c.taken) << c.group;
        if (c.taken) {
            // The parsed value must be the number in the text, not merely an accepted one.
            EXPECT_EQ(std::to_string(group), c.group);
        }
    }
}

TEST_F(DeviceSettingSyncTest, NetworkSettingsRoundTrip)
{
    Netlattice* store = Netlattice::Instance();
    LATQ_TelnetProxy jb{};
    CopyText(jb.Name, "hop");
    CopyText(jb.UserName, "jumper");
    CopyText(jb.Password, "jpw");
    store->AddOrUpdateJumpbox(jb, true);
    LATQ_Appliance ap{};
    CopyText(ap.Name, "proxy");
    store->AddOrUpdateProxyServer(ap);
    store->AddPossibleTelnetInfo(0, "lab", "admin", "tpw");
    store->AddPossibleEnablePW("e1", "e2");
    // Longer than can be kept: the 40 characters come back as 31 at the end of this test.
    store->AddPossibleSNMPRO(std::string(40, 'c').c_str());

    // Without password sync no credential leaves the client.
    auto plain = Task(true);
    // The logins and enable passwords are left out entirely, while the jump box is still sent,
    // with an empty password. Devices refer to jump boxes by identifier, so the server needs the
    // row.
    ASSERT_EQ(plain->UploadNetworkSettings(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM latq_telnetinfo"), 0);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM latq_enablepasswd"), 0);
    std::vector<LATQ_TelnetProxy> boxes;
    Netlattice::LoadFromDB(&server, boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].Password, "");

    auto up = Task(true);
    // The same settings go up again, now with their secrets. The jump box is already on the server
    // at this point.
    up->DoesSyncPassword(true);
    ASSERT_EQ(up->UploadNetworkSettings(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM latq_telnetinfo"), 1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM latq_enablepasswd"), 1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM latq_snmproinfo"), 1);

    // A download without password sync gets no credentials ...
    EXPECT_EQ(Download(12, "SyncDownloadNetworkSettings").strings.size(), 3u);
    // ... and with it, everything.
    store->Clear();
    // The local store has just been emptied, so whatever is found in it from here on came from the
    // server.
    auto down = Task(false);
    down->DoesSyncPassword(true);
    ASSERT_EQ(down->DownloadNetworkSettings(), QXSyncTask::kSuccess);
    std::vector<LATQ_TelnetProxy> local;
    store->GetAllJumpbox(local);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_STREQ(local[0].Password, "jpw");
    const int serverJump = static_cast<int>(Count(server, "SELECT id FROM latq_telnetproxy WHERE name = 'hop'"));
    // The download records which local identifier belongs to each server identifier. The lookup is
    // static, so it is not bound to the task that did the download, and an unknown identifier such
    // as 99 gives 0.
    EXPECT_EQ(DeviceSettingSync::LocalJumpBoxId(serverJump), local[0].ID);
    EXPECT_EQ(DeviceSettingSync::LocalJumpBoxId(99), 0);
    std::vector<LATQ_TelnetInfo> logins;
    EXPECT_EQ(store->GetPossibleTelnetInfo(0, logins, false), 1);
    std::vector<std::string> communities;
    store->GetPossibleSnmpRoInfo(communities, false);
    EXPECT_EQ(communities, std::vector<std::string>{std::string(31, 'c')});

    // A device whose jump box has server id n arrives with the local id.
    DeviceSetting* r1 = Device("r1", "u", "p");
    r1->setTelnetProxyID(local[0].ID);
    auto devUp = Task(true);
    // Password sync is off for this task, but the jump box identifier is translated all the same.
    devUp->AddDeviceSetting(r1);
    ASSERT_EQ(devUp->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(server, "SELECT telnetproxyid FROM devicesetting WHERE devicename = 'r1'"), serverJump);
    TestModel empty;
    auto devDown = Task(false);
    devDown->SetGNI(&empty);
    devDown->AddDeviceName("r1");
    ASSERT_EQ(devDown->Download(nullptr, false), QXSyncTask::kSuccess);
    // The full circle: the local identifier became the server's on upload and turns back into the
    // local one on download.
    EXPECT_EQ(Count(client, "SELECT telnetproxyid FROM devicesetting WHERE devicename = 'r1'"), local[0].ID);
}

TEST_F(DeviceSettingSyncTest, CmdbRelation)
{
    ASSERT_GT(server.Execute("INSERT INTO system_info (cmdb_ver) VALUES (5)"), 0);
    // The last number is 0 here but arrives as 2 in the answer, because the device count is worked
    // out from the settings on the server.
    LATQ_CMDBServer cm{3, "cmdb", "10.1.1.1", 0, 0, 0};
    ASSERT_TRUE(Netlattice::SaveDB(&server, cm));
    // r1 and r2 belong to CMDB server 3 and r3 to none, which gives the count of 2.
    ASSERT_GT(server.Execute("INSERT INTO devicesetting (devicename, subtype, cmdbserverid) VALUES "
                             "('r1', 1021, 3), ('r2', 1022, 3), ('r3', 1023, 0)"),
              0);
    // The client's r1 names another CMDB server, so the download has to correct 9 to 3. r2 is
    // missing here and has to be created with its subtype.
    ASSERT_GT(client.Execute("INSERT INTO devicesetting (devicename, subtype, cmdbserverid) VALUES ('r1', 1021, 9)"),
              0);

    // Equal version: only the CMDB servers, with their device counts.
    const SyncAnswer same = Download(4, "CMDBVersion:5");
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.strings, std::list<std::string>{"CMDBServer:3,cmdb,10.1.1.1,0,0,2,"});

    auto task = Task(false);
    // With a null database the task falls back to the one given by SetLocalAdoDB, which is the
    // client checked below.
    ASSERT_EQ(task->DownloadDeviceCMDBRelation(nullptr, nullptr), QXSyncTask::kSuccess);
    CConf conf(QXFileSystem::Instance()->GetUpgradeFilePath());
    // The version is kept in this file for the next request. The key has to be spelled exactly as
    // the download writes it, or the default 0 is read.
    EXPECT_EQ(conf.GetIntValue("DB", "CMDBVesion", 0), 5);
    EXPECT_EQ(Count(client, "SELECT cmdbserverid FROM devicesetting WHERE devicename = 'r1'"), 3);
    EXPECT_EQ(Count(client, "SELECT subtype FROM devicesetting WHERE devicename = 'r2'"), 1022);
    std::vector<LATQ_CMDBServer> servers;
    EXPECT_EQ(Netlattice::Instance()->GetAllCMDBServers(servers), 1);

    // The next request carries version 5: no version line, servers kept.
    EXPECT_EQ(task->DownloadDeviceCMDBRelation(&client, nullptr), QXSyncTask::kSuccess);
    // An answer without a version line must not empty the list of CMDB servers.
    EXPECT_EQ(Netlattice::Instance()->GetAllCMDBServers(servers), 1);
}

TEST_F(DeviceSettingSyncTest, SettingGroupsAreTheSessionUsers)
{
    // Group 1 has prop 1 and is visible to each user in the cases, reported with identifier -1
    // instead of its own. Group 4 has no name and is left out, even for admin.
    ASSERT_TRUE(server.ExecuteScript(
        "INSERT INTO devicesetting_group (id, group_name, prop) VALUES (1, 'all', 1), (2, 'alices', 0), "
        "(3, 'bobs', 0), (4, '', 0);"
        "INSERT INTO devicesetting_group_user (group_id, user_name) VALUES (2, 'alice'), (3, 'o''bob');"));
    // user is who the session belongs to, and request is the name the client sends along. Only the
    // first may decide which rows come back.
    const struct {
        std::string user;
        std::string request;
        std::list<std::string> rows;
    } cases[] = {
        {"alice", "alice", {"all,-1,1,", "alices,2,0,"}},
        {"alice", "admin", {"all,-1,1,", "alices,2,0,"}},   // the name in the request does not count
        {"o'bob", "o'bob", {"all,-1,1,", "bobs,3,0,"}},
        {"admin", "", {"all,-1,1,", "alices,2,0,", "bobs,3,0,"}},
    };
    for (const auto& c : cases) {
        const SyncAnswer a = Download(10, c.request, c.user);
        EXPECT_TRUE(a.ok) << c.user;
        EXPECT_EQ(a.strings, c.rows) << c.user;
    }
    // A session without a user is refused, even when the request names one.
    EXPECT_FALSE(Download(10, "alice", "").ok);

    // If the locally set name counted, admin would get three groups. Two come back, those of
    // alice.
    CGlobalSet::Instance()->SetCurUser("admin");
    auto task = Task(false);
    std::vector<DeviceSettingGroupFromServer> groups;
    ASSERT_TRUE(task->GetDeviceSettingGroupFromServer(groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, "alices");
}

TEST_F(DeviceSettingSyncTest, DeviceNames)
{
    // The second row has an empty device name and must be left out of the answer, so two rows give
    // one item.
    ASSERT_GT(server.Execute("INSERT INTO devicesetting (devicename, subtype) VALUES ('r1', 1021), ('', 5)"), 0);
    auto task = Task(false);
    std::vector<DeviceItemFromServer> rows;
    ASSERT_TRUE(task->GetDeviceListFromServer(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "r1");
    // first carries the subtype of the device.
    EXPECT_EQ(rows[0].first, 1021);
}

// A stored secret that does not decipher with this key (written with another
// installation's key) fails the load of its kind: no rows, and the reason.
TEST_F(DeviceSettingSyncTest, StoredSecretThatDoesNotDecipherFailsTheLoad)
{
    LATQ_TelnetInfo login{};
    CopyText(login.Name, "core");
    CopyText(login.UserName, "ops");
    CopyText(login.Password, "s3cret");
    ASSERT_TRUE(Netlattice::SaveDB(&server, login));
    // Only the name changes, so the second save adds a row and does not replace "core".
    CopyText(login.Name, "edge");
    ASSERT_TRUE(Netlattice::SaveDB(&server, login));
    std::vector<LATQ_TelnetInfo> loaded;
    ASSERT_TRUE(Netlattice::LoadFromDB(&server, loaded));
    ASSERT_EQ(loaded.size(), 2u);

    ASSERT_GE(server.Execute("UPDATE latq_telnetinfo SET password = ? WHERE name = 'edge'",
                             {std::string("00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff")}),
              0);
    // loaded still holds the two rows of the earlier load. It has to be empty afterwards, without
    // even "core", whose secret is intact; a partial list could pass for the complete one.
    EXPECT_FALSE(Netlattice::LoadFromDB(&server, loaded));
    EXPECT_TRUE(loaded.empty());
}
