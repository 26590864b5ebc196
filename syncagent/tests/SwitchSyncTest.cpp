/*
 * Runs CL2SwitchSync in both directions against the fixture's host and databases. An upload takes
 * the switches given to AddSwitchInfo to the server tables; a download sends a selection made by
 * CL2DataReceiver::Selection, fills a Switchfacts model and saves the switches in the client
 * database. Task sets the serializer and the local database, and a download also needs its model
 * and selection set first. The later tests make one database fail through triggers or a dropped
 * table, to see what remains of a partly failed exchange.
 */
#include "SyncFixture.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "syncagent/CL2DataReceiver.h"
#include "syncagent/CL2SwitchSync.h"

class SwitchSyncTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        // The base SetUp must have opened the client first. It makes only the setting tables
        // there, so the switch tables are added here for downloads to save into.
        ASSERT_TRUE(CL2InfoAccess::CreateTables(&client));
    }
    static std::unique_ptr<SwitchInfo> Switch(const std::string& name, std::initializer_list<const char*> ports)
    {
        // The port check below is an EXPECT because gtest's ASSERT macros return without a value
        // and cannot be used in a function that returns one.
        auto sw = std::make_unique<SwitchInfo>(name, true);
        sw->setManagementIP("10.9.9.9", "255.255.255.0");
        for (const char* p : ports)
            EXPECT_TRUE(sw->addSwitchPort(new SwitchPort(p), false, nullptr));
        return sw;
    }
    // The serializer is handed over to the task, while the client database is passed as a plain
    // pointer and has to outlive it.
    std::unique_ptr<CL2SwitchSync> Task()
    {
        auto t = std::make_unique<CL2SwitchSync>(true, false);
        t->SetObjectSerializer(Serializer<SwitchInfo>());
        t->SetLocalAdoDB(&client);
        return t;
    }
};

TEST_F(SwitchSyncTest, UploadInsertsThenUpdatesAndDownloadFillsTheModel)
{
    auto sw = Switch("sw1", {"Fa0/1", "Fa0/2"});
    auto up = Task();
    up->AddSwitchInfo(sw.get());
    // A null switch must be passed over without failing the upload.
    up->AddSwitchInfo(nullptr);
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchinfo"), 1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchport"), 2);

    // The task still holds the switch pointer from the first upload, so the new port goes up
    // without another AddSwitchInfo. One switch row and three port rows then show an update in
    // place, not a second insert.
    EXPECT_TRUE(sw->addSwitchPort(new SwitchPort("Fa0/3"), false, nullptr));
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchinfo"), 1);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchport"), 3);

    Switchfacts model;
    auto down = Task();
    down->SetSwitchfacts(&model);
    // The quote in "o'ther" must survive being put into SQL text, and a name that the server does
    // not know must not fail the download.
    down->SetDownloadSQL(CL2DataReceiver::Selection({"sw1", "o'ther"}));
    ASSERT_EQ(down->Download(nullptr, false), QXSyncTask::kSuccess);
    SwitchInfo* got = model.getSwitch("sw1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getSwitchPorts(false).size(), 3u);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM l2switchinfo WHERE devicename = 'sw1'"), 1);
    // A second download merges into the held switch.
    ASSERT_EQ(down->Download(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(model.getSwitch("sw1"), got);
}

TEST_F(SwitchSyncTest, ReceiverErrorDoesNotOutliveItsExchange)
{
    // One receiver serves both exchanges on purpose: EndReceive has to hand over the refusal and
    // forget it, or the good selection after it would end with the old message.
    CL2DataReceiver r;
    const DataReceiveContext down{kDownloadExchange, 1, &server, "admin"};
    std::list<std::string> out;
    int code = -1;
    std::string message;
    EXPECT_FALSE(r.DoObject("SELECT * FROM devicesetting", down));
    r.EndReceive(down, out, code, message);
    EXPECT_EQ(message, "refused switch selection");
    EXPECT_TRUE(r.DoObject(CL2DataReceiver::Selection({}), down));
    r.EndReceive(down, out, code, message);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");
}

TEST_F(SwitchSyncTest, RefusedSelections)
{
    // The selection travels as SQL text, so the receiver itself has to refuse what does not have
    // the form Selection builds: another table, a condition of its own, or a UNION behind an
    // acceptable start.
    for (const std::string& sql : {std::string("SELECT * FROM devicesetting"),
                                   std::string("SELECT * FROM l2switchinfo WHERE 1=1"),
                                   std::string("SELECT * FROM l2switchinfo WHERE devicename IN ('a') UNION "
                                               "SELECT * FROM devicesetting")}) {
        const SyncAnswer a = Download(1, sql);
        EXPECT_FALSE(a.ok) << sql;
        EXPECT_EQ(a.message, "refused switch selection");
    }
    // An empty name list is accepted, even though the server holds no switch here.
    EXPECT_TRUE(Download(1, CL2DataReceiver::Selection({})).ok);
    Switchfacts model;
    auto t = Task();
    t->SetSwitchfacts(&model);
    t->SetObjectSerializer(nullptr);
    EXPECT_EQ(t->Download(nullptr, false), QXSyncTask::kFailure);   // no selection, no exchange
}

// A switch whose rows fail goes in nowhere, whole; the others of its
// exchange go in with all their ports, on the server and on the client.
TEST_F(SwitchSyncTest, ASwitchThatFailsIsLeftOutWholeAndTheOthersGoIn)
{
    // The trigger stops the ports and not the switch row, so finding no l2switchinfo row for "bad"
    // proves that the switch itself was not left behind without its ports.
    const char* refuse = "CREATE TRIGGER no_bad BEFORE INSERT ON l2switchport WHEN NEW.switchname = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    auto a = Switch("a", {"Fa0/1", "Fa0/2"});
    auto bad = Switch("bad", {"Fa0/1", "Fa0/2"});
    auto c = Switch("c", {"Fa0/1"});
    auto up = Task();
    // The failing switch goes in the middle, so one switch before it and one after it must both
    // survive: two switch rows, and 2 + 1 = 3 ports.
    for (SwitchInfo* sw : {a.get(), bad.get(), c.get()})
        up->AddSwitchInfo(sw);
    ASSERT_TRUE(server.ExecuteScript(refuse));
    EXPECT_EQ(up->Upload(nullptr, false), QXSyncTask::kFailure);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchinfo WHERE devicename = 'bad'"), 0);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchinfo"), 2);
    EXPECT_EQ(Count(server, "SELECT COUNT(*) FROM l2switchport"), 3);

    ASSERT_TRUE(server.ExecuteScript("DROP TRIGGER no_bad;"));
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);
    // The same trigger now sits in the client, so the server sends all three switches and only the
    // local save of "bad" fails.
    ASSERT_TRUE(client.ExecuteScript(refuse));
    Switchfacts model;
    auto down = Task();
    down->SetSwitchfacts(&model);
    down->SetDownloadSQL(CL2DataReceiver::Selection({}));
    EXPECT_EQ(down->Download(nullptr, false), QXSyncTask::kFailure);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM l2switchinfo WHERE devicename = 'bad'"), 0);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM l2switchport WHERE switchname = 'a'"), 2);
    EXPECT_EQ(Count(client, "SELECT COUNT(*) FROM l2switchport WHERE switchname = 'c'"), 1);
    // The switches that went in know their rows; the one that did not is
    // still marked for the next save.
    ASSERT_TRUE(model.getSwitch("a") && model.getSwitch("bad"));
    // Count returns the first column of the first row, so here it reads the row's id, not a number
    // of rows.
    EXPECT_EQ(Count(client, "SELECT id FROM l2switchinfo WHERE devicename = 'a'"), model.getSwitch("a")->rowId);
    EXPECT_EQ(model.getSwitch("bad")->rowId, 0);
    EXPECT_TRUE(model.getSwitch("bad")->getSwitchPort("Fa0/1")->flags.modified);
    EXPECT_EQ(model.getSwitch("a")->getSwitchPorts(false).size(), 2u);
}

// Switches whose ports cannot be read on the server are not sent without
// them: the download fails and says so.
TEST_F(SwitchSyncTest, ADownloadWhosePortsDoNotReadFails)
{
    auto sw = Switch("sw1", {"Fa0/1"});
    auto up = Task();
    up->AddSwitchInfo(sw.get());
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);
    // The switch row stays readable and only the port table is gone, so an answer without ports
    // would be possible and has to be refused. Both the selection of everything and the one by
    // name are tried.
    ASSERT_TRUE(server.ExecuteScript("DROP TABLE l2switchport;"));
    for (const std::string& sql : {CL2DataReceiver::Selection({}), CL2DataReceiver::Selection({"sw1"})}) {
        const SyncAnswer a = Download(1, sql);
        EXPECT_FALSE(a.ok) << sql;
        EXPECT_EQ(a.message, "download switch info from server db error.") << sql;
    }
}
