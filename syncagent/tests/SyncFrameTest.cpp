/*
 * Tests what the sync tasks have in common: which receiver takes which type number, how SyncHost
 * serves an exchange and takes back refused strings, how a task runs on a thread pool, and which
 * error texts reach the serializer. The registry's receivers are prototypes, and Create makes the
 * ones that do the work. WritingReceiver replaces them with one whose failures are under control,
 * and Garbled replaces the transport's reply. Both rely on the fixture's databases and session.
 */
#include <atomic>
#include <chrono>
#include <iterator>

#include "SyncFixture.h"
#include "outside/holdall/SyncHost.h"
#include "outside/ipphonefacts/IpPhoneContainer.h"
#include "outside/workerpool/ThreadPool.h"
#include "syncagent/CL2DataReceiver.h"
#include "syncagent/DeviceSettingServerSync.h"
#include "syncagent/DeviceSettingSync.h"
#include "syncagent/IpPhoneSync.h"

using SyncFrameTest = SyncFixture;

TEST_F(SyncFrameTest, EachTypeHasOneReceiver)
{
    const std::list<IDataReceiver*>& receivers = CDataReciverCenter::Instance()->GetRecivers();
    // Holds for each type the position of its receiver in the registry, or -1 for none. Types 0
    // and 13 lie just outside the range in use and must stay unclaimed.
    std::vector<int> owner(14, -1);
    int index = 0;
    for (const IDataReceiver* r : receivers) {
        for (int type = 0; type < 14; ++type)
            if (r->IsKindOf(type)) {
                // A slot already filled means that two receivers claim the same type.
                EXPECT_EQ(owner[type], -1) << "type " << type << " twice";
                owner[type] = index;
            }
        ++index;
    }
    // Registry order: device lists, device settings, layer-2 domains, switches, IP phones.
    ASSERT_EQ(receivers.size(), 5u);
    // The position is the type and the value the receiver's index: type 1 belongs to receiver 3,
    // the switches, and type 11 to receiver 4, the phones.
    const std::vector<int> expected = {-1, 3, 1, 1, 1, 0, 0, 2, 1, 1, 1, 4, 1, -1};
    EXPECT_EQ(owner, expected);
    EXPECT_NE(dynamic_cast<const CL2DataReceiver*>(*std::next(receivers.begin(), 3)), nullptr);
}

TEST_F(SyncFrameTest, UploadEndsLeaveTheReplyAloneAndRepliesDoNotLeak)
{
    for (const IDataReceiver* prototype : CDataReciverCenter::Instance()->GetRecivers()) {
        auto r = prototype->Create();
        // "keep" and 42 are marks that the end of an upload must leave as they are.
        std::list<std::string> out{"keep"};
        int code = 42;
        std::string message;
        r->EndReceive({kUploadExchange, 2, &server, "alice"}, out, code, message);
        EXPECT_EQ(out, std::list<std::string>{"keep"});
        EXPECT_EQ(code, 42);
    }
    // The same receiver is ended twice. The first EndReceive has to move the collected reply out,
    // or the next exchange would send the same group again.
    DeviceSettingServerSync receiver;
    const DataReceiveContext down{kDownloadExchange, 10, &server, "admin"};
    ASSERT_TRUE(server.ExecuteScript("INSERT INTO devicesetting_group (id, group_name, prop) VALUES (1, 'g', 0);"));
    ASSERT_TRUE(receiver.DoObject("", down));
    std::list<std::string> first, second;
    int code = -1;
    std::string message;
    receiver.EndReceive(down, first, code, message);
    receiver.EndReceive(down, second, code, message);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
}

namespace {

// Writes a row for each string, then refuses the strings that start with
// "bad" (after writing); counts the receivers made.
class WritingReceiver : public IDataReceiver {
public:
    // The counter is a pointer because receivers made through Create must add to the same number
    // as their prototype.
    WritingReceiver(bool replay, int* made) : m_replay(replay), m_made(made) {}
    // The registry's receivers leave type 13 free, so this one can be tested without overlap.
    bool IsKindOf(int type) const override { return type == 13; }
    bool DoObject(const std::string& data, const DataReceiveContext& context) override
    {
        return Upload(data, context.type, context.db);
    }
    void EndReceive(const DataReceiveContext&, std::list<std::string>&, int& code, std::string&) override { code = 0; }
    std::unique_ptr<IDataReceiver> Create() const override
    {
        ++*m_made;
        return std::make_unique<WritingReceiver>(m_replay, m_made);
    }
    bool MayReplay() const override { return m_replay; }
    bool Upload(const std::string& data, int, CAdoSqlEx* db) override
    {
        // The insert runs before the name is judged, so the row of a "bad" string already exists
        // when false is returned and only an undo by the host can remove it.
        return db->Execute("INSERT INTO written VALUES (?)", {data}) > 0 && !data.starts_with("bad");
    }
    bool Download(const std::string&, int, CAdoSqlEx*) override { return false; }

private:
    bool m_replay;
    int* m_made;
};

} // namespace

// A failed string is undone whole and the others kept, whether the host
// guards each string or serves the exchange again.
TEST_F(SyncFrameTest, AFailedUploadStringLeavesNothingOfItsOwn)
{
    ASSERT_TRUE(server.ExecuteScript("CREATE TABLE written (what TEXT);"));
    for (const bool replay : {false, true}) {
        // Execute may return 0 here, because the table is empty in the first pass; only a negative
        // result is a failure.
        ASSERT_GE(server.Execute("DELETE FROM written"), 0);
        int made = 0;
        WritingReceiver prototype(replay, &made);
        SyncHost own({&prototype}, &server);
        SyncExchange exchange;
        exchange.type = 13;
        // The refused strings stand between and after good ones, so "a,b" in the table shows that
        // neither stopped nor undid its neighbours.
        exchange.strings = {"a", "bad1", "b", "bad2"};
        const SyncAnswer answer = own.Serve(exchange, "alice");
        EXPECT_FALSE(answer.ok) << replay;
        EXPECT_EQ(answer.message, "the server refused some of the uploaded data");
        auto rs = server.DoQuery("SELECT group_concat(what) AS w FROM (SELECT what FROM written ORDER BY rowid)");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->GetFieldString("w"), "a,b") << replay;
        // With replay the exchange is served a second time by a new receiver. Two bad strings
        // still make only two receivers, so the second serving copes with both.
        EXPECT_EQ(made, replay ? 2 : 1);
        EXPECT_FALSE(server.InTransaction());

        // Without a refused string there is no second serving, so one receiver is made in both
        // modes.
        exchange.strings = {"c", "d"};
        made = 0;
        EXPECT_TRUE(own.Serve(exchange, "alice").ok);
        EXPECT_EQ(made, 1);
    }
}

TEST_F(SyncFrameTest, HostRefusesWhatNoReceiverTakes)
{
    const SyncAnswer none = Download(13, "x");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "no receiver for data type 13");
    SyncExchange two;
    two.download = true;
    two.type = 10;
    // Type 10 does have a receiver, so it is the second string that makes this download fail.
    two.strings = {"a", "b"};
    EXPECT_FALSE(host->Serve(two, "alice").ok);
}

TEST_F(SyncFrameTest, TasksRunOnThePool)
{
    IpPhoneInfo phone;
    phone.name = "p1";
    phone.ip = "10.2.2.2";
    ASSERT_TRUE(phone.save2db(&server));
    auto serializer = Serializer<IpPhoneInfo>();
    IpPhoneContainer container;
    IpPhoneSync task(false, false);
    // This task takes a plain pointer, so the serializer stays with the test and has to outlive
    // the task.
    task.SetObjectSerializer(serializer.get());
    task.SetDownloadInfo(&container, "p1");
    task.SetLocalAdoDB(&client);
    ASSERT_TRUE(IpPhoneInfo::CreateTable(&client));
    {
        // The task runs on another thread once it is queued, so the client table is made before
        // this and the result is read only after WaitIdle has returned.
        threadpool::ThreadPool pool(2);
        pool.Queue(task);
        EXPECT_TRUE(pool.WaitIdle(std::chrono::seconds(30)));
    }
    EXPECT_EQ(task.GetResult(), QXSyncTask::kSuccess);
    ASSERT_TRUE(container.getIpPhone("p1"));
    // The phone must have arrived in both places, the container and the client database.
    IpPhoneInfo local;
    EXPECT_TRUE(local.load("p1", &client));
    EXPECT_EQ(local.ip, "10.2.2.2");
}

TEST_F(SyncFrameTest, PhonesAndSerializerErrors)
{
    auto serializer = Serializer<IpPhoneInfo>();
    // The third phone never gets a name, which is what makes the later upload fail.
    IpPhoneInfo a, b, unnamed;
    a.name = "a";
    b.name = "b,with comma";
    IpPhoneSync up(true, false);
    up.SetObjectSerializer(serializer.get());
    up.AddIpPhone(&a);
    up.AddIpPhone(&b);
    up.AddIpPhone(nullptr);
    EXPECT_EQ(up.Upload(nullptr, false), QXSyncTask::kSuccess);
    IpPhoneInfo back;
    EXPECT_TRUE(back.load("b,with comma", &server));

    // The task keeps the phones of the first upload and has skipped the null, so a, b and the
    // unnamed one make the 3 in the error text.
    up.AddIpPhone(&unnamed);
    EXPECT_EQ(up.Upload(nullptr, false), QXSyncTask::kFailure);
    EXPECT_EQ(serializer->GetErrorText(), "Failed to write '11' type of data:count[3]");

    IpPhoneContainer container;
    IpPhoneSync down(false, false);
    down.SetObjectSerializer(serializer.get());
    down.SetDownloadInfo(&container, "nobody");
    EXPECT_EQ(down.Download(nullptr, false), QXSyncTask::kFailure);
    EXPECT_EQ(serializer->GetErrorText(), "Cannot find the IpPhone nobody .");
    down.SetDownloadInfo(&container, "");
    EXPECT_EQ(down.Download(nullptr, false), QXSyncTask::kFailure);

    // A reply string that does not read fails the whole read.
    class Garbled : public TransportSerializer<IpPhoneInfo> {
    public:
        using TransportSerializer::TransportSerializer;
        bool Fetch(std::list<std::string>& reply, const std::string&) override
        {
            // The second string is unreadable, and the phone in the first must not be delivered
            // alone. The error text counts both strings of the reply.
            reply = {"IpPhone:x,1,2,3,4,5", "garbage"};
            return true;
        }
    } garbled(session);
    // No task drives this serializer, so its data type, which the error text repeats, is set by
    // hand.
    garbled.SetDataType(11);
    std::list<std::unique_ptr<IpPhoneInfo>> out;
    EXPECT_FALSE(garbled.Read(out, "x", false));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(garbled.GetErrorText(), "Failed to read '11' type of data: count[2]");
}
