/*
 * Moves the records of LANs (switches, one-IP rows and connections) between a client and a server
 * database and checks how they are packed into texts. A serializer that records before it forwards
 * shows what was sent as one list and what was sent singly, while the exchange itself still takes
 * place, so row counts can be compared on the other side. The last test leaves the exchange out
 * and checks how a connection replaces one on the same port.
 */
#include <algorithm>

#include "SyncFixture.h"
#include "outside/holdall/TransportSerializer.h"
#include "outside/switchmodel/LanAccess.h"
#include "syncagent/L2DomainSync.h"

namespace {

// Records what each slot of the serializer was given, then forwards.
class RecordingSerializer : public TransportSerializer<CLanSwitchAccess> {
public:
    using TransportSerializer::TransportSerializer;
    // The qualified call below goes straight to the base class, so a list is recorded once.
    bool Send(const std::list<std::string>& strings) override
    {
        sends.push_back(strings);
        return TransportSerializer::Send(strings);
    }
    // Forwards the text as a list of one through the base class's Send. Calling the override above
    // would record the text in sends as well, and the counts of the two would mix.
    bool SendOne(const std::string& data) override
    {
        singles.push_back(data);
        return TransportSerializer::Send(std::list<std::string>{data});
    }
    std::vector<std::list<std::string>> sends;
    std::vector<std::string> singles;
};

// Each record in a text ends with a line break, so this is the number of records in it.
std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

} // namespace

class L2DomainSyncTest : public SyncFixture {
protected:
    void Fill(CAdoSqlEx& db, const std::string& lan, int oneIp, int conns)
    {
        ASSERT_TRUE(CreateLanTables(&db));
        ASSERT_TRUE(db.BeginTrans());
        ASSERT_TRUE(CLanSwitchAccess::Instance()->AddRecord(&db, {lan, "sw-" + lan, "10.0.0.1"}, false));
        for (int i = 0; i < oneIp; ++i)
            ASSERT_TRUE(COneIPAccess::Instance()->AddRecord(
                &db, {lan, "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250), "mac", "h" + std::to_string(i), "p"},
                false));
        for (int i = 0; i < conns; ++i)
            ASSERT_TRUE(CL2ConnAccess::Instance()->AddRecord(
                &db, CL2ConnRecord{lan, "sw-" + lan, "p" + std::to_string(i), 1009, "x" + std::to_string(i), "q", 1004},
                false));
        ASSERT_TRUE(db.CommitTrans());
    }
    // The task owns the serializer, so the pointer handed out through recorder is usable only
    // while the task lives. The task is built for upload, but the download tests call Download on
    // it directly.
    std::unique_ptr<L2DomainSync> Task(RecordingSerializer** recorder = nullptr)
    {
        auto task = std::make_unique<L2DomainSync>(true, false);
        auto s = std::make_unique<RecordingSerializer>(session);
        if (recorder)
            *recorder = s.get();
        task->SetObjectSerializer(std::move(s));
        task->SetLocalAdoDB(&client);
        return task;
    }
};

TEST_F(L2DomainSyncTest, UploadBatches)
{
    // Up to 200 one-IP rows and 400 connections travel as one text each in the main list. More
    // than that leaves the list and goes out singly in pieces of that size. With 450 and 401 the
    // main list keeps just its first text, and the pieces are 200, 200 and 50, then 400 and 1.
    const struct {
        int oneIp, conns;
        std::size_t mainCount, singles;
        std::vector<std::size_t> singleSizes;
    } cases[] = {
        {150, 400, 3, 0, {}},
        {200, 1, 3, 0, {}},
        {201, 1, 2, 2, {200, 1}},
        {450, 401, 1, 5, {200, 200, 50, 400, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneIp);
        // The framework has already run SetUp, so it is undone first. Without fresh databases the
        // rows of one case would be counted in the next.
        TearDown();
        SetUp();
        Fill(client, "lanA", c.oneIp, c.conns);
        RecordingSerializer* rec = nullptr;
        auto task = Task(&rec);
        task->AddVLan("lanA");
        ASSERT_EQ(task->Upload(nullptr, false), QXSyncTask::kSuccess);
        ASSERT_EQ(rec->sends.size(), 1u);
        EXPECT_EQ(rec->sends[0].size(), c.mainCount);
        EXPECT_TRUE(rec->sends[0].front().starts_with(":L2Lan"));
        ASSERT_EQ(rec->singles.size(), c.singles);
        for (std::size_t i = 0; i < c.singles; ++i)
            EXPECT_EQ(lines(rec->singles[i]), c.singleSizes[i]);
        // However the rows were split, the server must end up with all of them.
        std::list<CIp2MacRecord> onServer;
        ASSERT_TRUE(COneIPAccess::Instance()->GetRecordsByLan(&server, "lanA", onServer));
        EXPECT_EQ(onServer.size(), static_cast<std::size_t>(c.oneIp));
        std::list<CL2ConnRecord> conns;
        ASSERT_TRUE(CL2ConnAccess::Instance()->GetRecordsByLan(&server, "lanA", conns));
        EXPECT_EQ(conns.size(), static_cast<std::size_t>(c.conns));
    }
}

TEST_F(L2DomainSyncTest, DownloadSummaryAndDevices)
{
    Fill(server, "lanA", 3, 2);
    Fill(server, "lanB", 1, 1);
    // Fill creates the tables only in the database it is given, so the client needs its own before
    // the download.
    ASSERT_TRUE(CreateLanTables(&client));

    auto task = Task();
    // Added in reverse, to show that the request lists the names in sorted order.
    task->AddVLan("lanB");
    task->AddVLan("lanA");
    EXPECT_EQ(task->DownloadRequest(), "lanA,lanB");
    const SyncAnswer raw = Download(7, "lanA,lanB");
    ASSERT_EQ(raw.strings.size(), 6u);
    EXPECT_TRUE(raw.strings.front().starts_with(":L2Lan"));
    // The texts at positions 2 and 3 belong to lanA and lanB, so each LAN has its own text and
    // they follow the order of the request.
    EXPECT_NE(std::next(raw.strings.begin(), 2)->find("lanA"), std::string::npos);
    EXPECT_NE(std::next(raw.strings.begin(), 3)->find("lanB"), std::string::npos);

    ASSERT_EQ(task->Download(nullptr, false), QXSyncTask::kSuccess);
    std::list<CIp2MacRecord> local;
    ASSERT_TRUE(COneIPAccess::Instance()->GetRecordsByLan(&client, "lanA", local));
    EXPECT_EQ(local.size(), 3u);
    std::list<CL2ConnRecord> conns;
    ASSERT_TRUE(CL2ConnAccess::Instance()->GetRecordsByLan(&client, "lanB", conns));
    EXPECT_EQ(conns.size(), 1u);
    // A second download replaces the one-IP rows instead of adding to them.
    ASSERT_EQ(task->Download(nullptr, false), QXSyncTask::kSuccess);
    // Emptied so that the size below counts only what the second read returns.
    local.clear();
    COneIPAccess::Instance()->GetRecordsByLan(&client, "lanA", local);
    EXPECT_EQ(local.size(), 3u);

    std::vector<L2DomainItemFromServer> lans;
    ASSERT_TRUE(task->GetVLanList(lans));
    ASSERT_EQ(lans.size(), 2u);
    EXPECT_EQ(lans[0].name, "lanA");
    EXPECT_EQ(lans[0].count, 3);
    std::vector<std::string> devices;
    ASSERT_TRUE(task->GetVLanInfo("lanB", devices));
    // h0 comes from the one-IP row and sw-lanB from the switch. x0, the far end of the connection,
    // is not listed.
    EXPECT_EQ(devices, (std::vector<std::string>{"h0", "sw-lanB"}));
}

TEST_F(L2DomainSyncTest, TextsWithCommasSurviveAndBadTextsAreRefused)
{
    // The comma is in the LAN name and, through Fill, in the switch name too. Fields are separated
    // by commas, so an unescaped one would shift the fields after it.
    Fill(client, "lan,1", 1, 0);
    auto task = Task();
    task->AddVLan("lan,1");
    ASSERT_EQ(task->Upload(nullptr, false), QXSyncTask::kSuccess);
    std::list<CLanSwitchRecord> sw;
    ASSERT_TRUE(CLanSwitchAccess::Instance()->GetRecordsByLan(&server, "lan,1", sw));
    ASSERT_EQ(sw.size(), 1u);
    EXPECT_EQ(sw.front().switchName, "sw-lan,1");
    // A connection text with three fields, where the record has seven, is refused, and so is an
    // empty text. Text without a known prefix is accepted.
    EXPECT_FALSE(Upload(7, {":L2Conn" "lan,a,b\n"}).ok);
    EXPECT_FALSE(Upload(7, {""}).ok);
    EXPECT_TRUE(Upload(7, {"anything else"}).ok);
}

// A connection that shares a port replaces the held one, all or nothing: when
// the insert fails, the replaced row comes back and nothing is reported.
TEST_F(L2DomainSyncTest, FailedConnectionInsertKeepsTheReplacedRow)
{
    ASSERT_TRUE(CreateLanTables(&client));
    ASSERT_TRUE(CL2ConnAccess::Instance()->AddRecord(&client, CL2ConnRecord{"lanA", "sw1", "p1", 1009, "pc", "q", 1004},
                                                     false));
    // The trigger refuses only rows whose deviceb is 'bad'. The held row can therefore be removed
    // first and the failure comes at the insert, which is the moment the rollback has to cover.
    ASSERT_TRUE(client.ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON l2connection WHEN NEW.deviceb = 'bad' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
        << client.GetLastError();

    ConnectRelationContradict contradict;
    EXPECT_FALSE(CL2ConnAccess::Instance()->AddRecord(
        &client, CL2ConnRecord{"lanA", "sw1", "p1", 1009, "bad", "q", 1004}, contradict, false));
    // Nothing may be reported as replaced, since the old row is back. The same object is reused
    // below, so a leftover entry would also spoil the count there.
    EXPECT_TRUE(contradict.replaced.empty());
    std::list<CL2ConnRecord> held;
    ASSERT_TRUE(CL2ConnAccess::Instance()->GetRecordsByLan(&client, "lanA", held));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front().deviceB, "pc");

    // Without the refusal the new one takes the port.
    EXPECT_TRUE(CL2ConnAccess::Instance()->AddRecord(
        &client, CL2ConnRecord{"lanA", "sw1", "p1", 1009, "pc2", "q", 1004}, contradict, false));
    // Exactly one entry, the connection to pc that pc2 pushed off port p1.
    ASSERT_EQ(contradict.replaced.size(), 1u);
    EXPECT_EQ(contradict.replaced.front().deviceB, "pc");
}
