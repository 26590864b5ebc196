/*
 * Exercises file transfer between QXP2PCenter objects in one process over loopback and checks what
 * each transfer leaves: inbox files, the received list, published events and the sendFinished
 * counts. The fixture gives both ends the same random keys, and SendToBob turns the event loop
 * until the send reports its end, because the receiver works on that same thread. Some tests go
 * below the centre, driving a P2PSendCenter job directly or writing the wire by hand from a second
 * thread. The last test takes its keys from a file named in the process-wide settings, which it
 * redirects for its own duration.
 */
#include "outside/peerlink/tests/PeerFixture.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/peerlink/P2PSendCenter.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <thread>

using namespace peertest;
using peerlink::TransferKeys;

namespace {

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both centres must be built from this one value: a sender with other keys is refused, as
        // a later test checks.
        keys = TransferKeys::Random();
        alice = std::make_unique<QXP2PCenter>(Settings(aliceBox.path(), "alice", keys));
        bob = std::make_unique<QXP2PCenter>(Settings(bobBox.path(), "bob", keys));
        // Listening comes before any send, because BobAddress asks bob for his port. A failure
        // here also keeps the test body from running.
        ASSERT_TRUE(bob->Listen()) << bob->GetListenError();
        bob->AddActor(std::make_unique<ExtensionActor>(3, ".xmap"));
        alice->AddActor(std::make_unique<ExtensionActor>(3, ".xmap"));
    }

    // The port is read at each call, so the address follows bob when a test replaces him with a
    // new centre.
    std::string BobAddress() const { return "127.0.0.1:" + std::to_string(bob->GetPort()); }

    // Sends the files to bob without asking anyone and waits for the send to end.
    void SendToBob(const std::vector<std::string>& paths, QXP2PCenter* from = nullptr)
    {
        // Null stands for alice; another centre can be passed to send with different keys.
        from = from ? from : alice.get();
        _P2PGROUP group;
        group.mode = 1;
        group.receivers = {BobAddress()};
        for (const std::string& p : paths)
            group.files.push_back(_QXFILE{p, "", -1, {}});
        // The slot below holds references to this local, so it is disconnected after the wait; a
        // later send from the same centre would otherwise write to a variable that is gone.
        bool ended = false;
        const auto c = QObject::connect(from, &QXP2PCenter::sendFinished, [&](int, int delivered, int failed) {
            ended = true;
            lastDelivered = delivered;
            lastFailed = failed;
        });
        // Send only starts the transfer, and the outcome arrives through the signal. A failed
        // ASSERT in this helper leaves the helper alone, so the calling test still goes on to its
        // own checks.
        ASSERT_EQ(from->Send(group), 1);
        ASSERT_TRUE(uitest::waitUntil([&] { return ended; }, 15000));
        QObject::disconnect(c);
        // The receiver's session ends on its own turn of the loop.
        uitest::spin(20);
    }

    std::list<_TLFILEINFO> BobFiles() const
    {
        std::list<_TLFILEINFO> files;
        bob->GetReceivFilesOnSimpleStyle(files);
        return files;
    }

    // Members are destroyed in reverse order, so the centres go before the folders they work in.
    platform::testsupport::TempFolder aliceBox, bobBox, source;
    TransferKeys keys;
    std::unique_ptr<QXP2PCenter> alice, bob;
    EventRecorder recorder;
    // -1 means no send has ended yet, since 0 is a real count.
    int lastDelivered = -1, lastFailed = -1;
};

TEST_F(TransferTest, FilesArriveWithSenderAndAreListedAndPublished)
{
    // 300 * 1024 + 7 is 307207 bytes, so a transfer in whole KiB blocks ends with a partial one.
    std::string big(300 * 1024 + 7, '\0');
    // The pattern repeats every 251 bytes and so does not line up with power-of-two blocks: a
    // block lost or swapped shows in the comparison. Index 9, for example, gives 279 % 251 = 28.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 % 251);
    ASSERT_TRUE(source.write("campus.xmap", "<map/>"));
    ASSERT_TRUE(source.write("notes.bin", big));
    ASSERT_TRUE(source.write("empty.txt", ""));

    SendToBob({source.file("campus.xmap"), source.file("notes.bin"), source.file("empty.txt")});

    const std::list<_TLFILEINFO> files = BobFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.front().path, bobBox.path() + "/campus.xmap");
    EXPECT_EQ(files.front().sender, "alice@host-alice");
    EXPECT_GT(files.front().time, 40000.0);
    EXPECT_EQ(ReadFile(bobBox.file("campus.xmap")), "<map/>");
    EXPECT_EQ(ReadFile(bobBox.file("notes.bin")), big);
    EXPECT_EQ(ReadFile(bobBox.file("empty.txt")), "");
    // Receiving is published per file, three times here, while the end of the send is published
    // once for all of them.
    EXPECT_EQ(recorder.Count(peerlink::kFilesReceived), 3);
    EXPECT_EQ(recorder.Count(peerlink::kSendError), 0);
    ASSERT_EQ(recorder.Count(peerlink::kSendDone), 1);
    // Only a lower bound: the test does not fix how often progress is published.
    EXPECT_GE(recorder.Count(peerlink::kSendProgress), 1);

    // The list outlives the centre; a second file of one name gets its own.
    SendToBob({source.file("campus.xmap")});
    // With the centre gone, the new P2PInbox can know the list only from the folder. The three
    // files of the first send and this one make four entries, and the number of the repeated name
    // goes before its extension.
    bob.reset();
    P2PInbox again(bobBox.path());
    ASSERT_TRUE(again.Open());
    ASSERT_EQ(again.List().size(), 4u);
    EXPECT_EQ(again.List().back().path, bobBox.path() + "/campus (2).xmap");
}

TEST_F(TransferTest, PeerWithAnotherKeyIsRefusedAndNothingIsWritten)
{
    platform::testsupport::TempFolder malloryBox;
    QXP2PCenter mallory(Settings(malloryBox.path(), "mallory", TransferKeys::Random()));
    ASSERT_TRUE(source.write("a.xmap", "<map/>"));

    SendToBob({source.file("a.xmap")}, &mallory);

    EXPECT_EQ(recorder.Count(peerlink::kSendError), 1);
    EXPECT_NE(recorder.LastError().find("key"), std::string::npos) << recorder.LastError();
    EXPECT_TRUE(BobFiles().empty());
    // An empty folder rules out a partial file as well as the list file received.json.
    EXPECT_EQ(FolderNames(bobBox.path()), std::vector<std::string>{});
    EXPECT_EQ(recorder.Count(peerlink::kFilesReceived), 0);
}

TEST_F(TransferTest, FileOverTheLimitIsRefused)
{
    P2PSettings small = Settings(bobBox.path(), "bob", keys);
    small.maxFileSize = 1000;
    // The new centre is built before the old one is destroyed by the assignment. It has to listen
    // again, and BobAddress then gives its port.
    bob = std::make_unique<QXP2PCenter>(small);
    ASSERT_TRUE(bob->Listen());
    // 1001 bytes is one over the limit and 1000 is exactly on it, so the limit itself is still
    // accepted.
    ASSERT_TRUE(source.write("big.bin", std::string(1001, 'x')));
    ASSERT_TRUE(source.write("fits.bin", std::string(1000, 'x')));

    // The refused file goes first, so the arrival of the second shows that a refusal does not end
    // the whole send.
    SendToBob({source.file("big.bin"), source.file("fits.bin")});

    EXPECT_EQ(recorder.Count(peerlink::kSendError), 1);
    EXPECT_NE(recorder.LastError().find("larger"), std::string::npos) << recorder.LastError();
    EXPECT_EQ(lastDelivered, 1);
    EXPECT_EQ(lastFailed, 1);
    ASSERT_EQ(BobFiles().size(), 1u);
    EXPECT_EQ(BobFiles().front().path, bobBox.path() + "/fits.bin");
    EXPECT_EQ(FolderNames(bobBox.path()), (std::vector<std::string>{"fits.bin", "received.json"}));
}

TEST_F(TransferTest, SenderNamesStayInsideTheInbox)
{
    ASSERT_TRUE(source.write("payload", "x"));
    // A job holds the announced name apart from the source path, so one payload file can be sent
    // under each of these names.
    for (const std::string name : {"../escape.txt", "..\\..\\win.txt", "..", ".bashrc", "received.json"}) {
        P2PSendCenter::Job job;
        job.receivers = {BobAddress()};
        job.files = {{source.file("payload"), name, 12}};
        job.userName = "alice";
        job.hostName = "h";
        job.keys = keys;
        job.hasKeys = true;
        job.timeout = std::chrono::milliseconds(5000);
        P2PSendCenter send(job);
        bool ended = false;
        // Queued to this thread, after the send counted what it delivered.
        QObject::connect(&send, &P2PSendCenter::done, &send, [&] { ended = true; });
        // The slot is connected before the start, so an early end is not missed.
        send.Start();
        ASSERT_TRUE(uitest::waitUntil([&] { return ended; }, 15000)) << name;
        EXPECT_EQ(send.GetDelivered(), 1) << name << ": " << send.GetLastError();
    }
    uitest::spin(20);
    // Both kinds of slash end a folder part, so the first two names keep only their last piece.
    // ".." leaves nothing usable and becomes "received-file". A leading dot gets "_" in front, and
    // so does "received.json", which is the name of the inbox's own list. Five files and that list
    // make six names.
    EXPECT_EQ(FolderNames(bobBox.path()),
              (std::vector<std::string>{"_.bashrc", "_received.json", "escape.txt", "received-file", "received.json",
                                        "win.txt"}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(bobBox.path()).parent_path() / "escape.txt"));
}

// Speaks the wire by hand on its own thread: a whole header, then only part
// of the data before the connection is cut.
void CutTransfer(std::uint16_t port, const TransferKeys& keys, bool& accepted)
{
    // The socket is created here because it belongs to the thread that uses it; the blocking wait
    // calls need no event loop.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return;
    std::string in;
    // Gives n bytes, or fewer when the wait fails. TCP keeps no message bounds, so surplus bytes
    // stay in the buffer for the next call: with 40 buffered and n = 24, 16 remain.
    auto read = [&](std::size_t n) {
        while (in.size() < n && socket.waitForReadyRead(5000))
            in += socket.readAll().toStdString();
        std::string out = in.substr(0, n);
        in.erase(0, n);
        return out;
    };
    const std::string greeting = read(peerlink::kGreetingBytes);
    peerlink::SealStream out;
    std::string header;
    // Init fills header, which has to go out ahead of the first sealed frame.
    out.Init(keys.up, header);
    peerlink::FileHeader file;
    // What follows the magic in the greeting is the challenge, and the file header sends it back.
    file.challenge = greeting.substr(sizeof peerlink::kMagic);
    file.user = "alice";
    file.host = "h";
    file.name = "cut.xmap";
    // 200000 bytes are announced and only 50000 follow, so the receiver is left in the middle of
    // the file.
    file.size = 200000;
    socket.write(QByteArray::fromStdString(header + peerlink::Frame(out.Seal(file.Encode(), false))));
    socket.waitForBytesWritten(5000);
    read(peerlink::kStreamHeaderBytes);
    // The reply is judged by its arrival: fewer than four bytes after the stream header leave
    // accepted false.
    accepted = read(4).size() == 4;
    socket.write(QByteArray::fromStdString(peerlink::Frame(out.Seal(std::string(50000, 'x'), false))));
    socket.waitForBytesWritten(5000);
    // abort drops unsent data, which is why the write is waited for first.
    socket.abort();
}

TEST_F(TransferTest, CutTransferLeavesNothing)
{
    bool accepted = false;
    // std::thread copies its arguments; std::ref is what lets the result reach this test's
    // variable.
    std::thread sender(CutTransfer, bob->GetPort(), keys, std::ref(accepted));
    // The receiver runs on this thread: let it work while the sender does.
    bool joined = false;
    // The join is done on another thread, as joining here would stop the loop that has to answer
    // the sender.
    std::thread waiter([&] {
        sender.join();
        joined = true;
    });
    uitest::waitUntil([&] { return joined; }, 15000);
    waiter.join();
    // Accepted means the receiver had opened its partial file.
    EXPECT_TRUE(accepted);
    // Polled, because the receiver notices the cut and removes its partial file on a later turn of
    // the loop.
    EXPECT_TRUE(uitest::waitUntil([&] { return FolderNames(bobBox.path()).empty(); }));
    EXPECT_TRUE(BobFiles().empty());
    EXPECT_EQ(recorder.Count(peerlink::kFilesReceived), 0);
}

TEST_F(TransferTest, UnreachableReceiverAndDeleteOfAReceivedFile)
{
    ASSERT_TRUE(source.write("a.xmap", "<map/>"));
    _P2PGROUP group;
    group.mode = 1;
    // Two receivers fail in different ways, one by a refused connection and one by an empty text,
    // so two errors are expected, in this order.
    group.receivers = {"127.0.0.1:1", ""};
    group.files = {_QXFILE{source.file("a.xmap"), "", -1, {}}};
    bool ended = false;
    QObject::connect(alice.get(), &QXP2PCenter::sendFinished, [&] { ended = true; });
    ASSERT_EQ(alice->Send(group), 1);
    ASSERT_TRUE(uitest::waitUntil([&] { return ended; }, 15000));
    ASSERT_EQ(recorder.Count(peerlink::kSendError), 2);
    EXPECT_NE(recorder.events.front().error.find("a.xmap"), std::string::npos);
    EXPECT_NE(recorder.LastError().find("no receiver"), std::string::npos) << recorder.LastError();

    SendToBob({source.file("a.xmap")});
    ASSERT_EQ(BobFiles().size(), 1u);
    // A path that leads out of the inbox gives 0 and deletes nothing; the listed file is still
    // there for the next call.
    EXPECT_EQ(bob->Update(bobBox.file("../a.xmap"), 0, 1), 0);
    EXPECT_EQ(bob->Update(bobBox.file("a.xmap"), 0, 1), 1);
    EXPECT_TRUE(BobFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(bobBox.file("a.xmap")));
}

TEST(ReceiverText, ParseReceiver)
{
    // A text without a port takes the default passed in. Brackets part an IPv6 address from its
    // port, while a bare "::1" is taken whole as the host. Ports 0 and 99999 lie outside 1 to
    // 65535.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    } cases[] = {
        {"10.1.1.5", true, "10.1.1.5", 47321}, {"10.1.1.5:4000", true, "10.1.1.5", 4000},
        {"pc-7", true, "pc-7", 47321},         {"[::1]:4000", true, "::1", 4000},
        {"[::1]", true, "::1", 47321},         {"::1", true, "::1", 47321},
        {"pc:0", false, "", 0},                {"pc:99999", false, "", 0},
        {"pc:x1", false, "", 0},               {"", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(P2PSendCenter::ParseReceiver(c.text, 47321, host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

} // namespace

namespace {

// The process's settings aimed at a key file in a folder of the test's.
class KeyFileSetting {
public:
    // The settings name team.key, but the file is not written here, so a test starts without a
    // key.
    KeyFileSetting()
    {
        folder.write("fix.ini", "[security]\nKeyFile=" + folder.file("team.key") + "\n");
        CGlobalSet::Instance()->SetSecondConfFileName(folder.file("fix.ini"));
    }
    // The body runs before the folder member is removed, so the settings stop naming a file in it
    // first.
    ~KeyFileSetting() { CGlobalSet::Instance()->SetSecondConfFileName(folder.file("none.ini")); }
    platform::testsupport::TempFolder folder;
};

P2PSettings FromKeyFile(const std::string& inbox, const std::string& user)
{
    P2PSettings s = Settings(inbox, user, {});
    s.hasKeys = false;
    s.keysFromInstallation = true;
    return s;
}

TEST(KeyFile, WithoutItNothingIsSentOrReceivedAndNoneIsMade)
{
    // Declared first, so the centres are built under these settings and destroyed before they are
    // switched away.
    KeyFileSetting setting;
    platform::testsupport::TempFolder aliceBox, bobBox, source;
    QXP2PCenter alice(FromKeyFile(aliceBox.path(), "alice")), bob(FromKeyFile(bobBox.path(), "bob"));
    ASSERT_TRUE(bob.Listen());
    EventRecorder recorder;
    ASSERT_TRUE(source.write("a.xmap", "<map/>"));
    _P2PGROUP group;
    group.mode = 1;
    group.receivers = {"127.0.0.1:" + std::to_string(bob.GetPort())};
    group.files = {_QXFILE{source.file("a.xmap"), "", -1, {}}};
    int ended = 0;
    QObject::connect(&alice, &QXP2PCenter::sendFinished, [&] { ++ended; });
    ASSERT_EQ(alice.Send(group), 1);
    ASSERT_TRUE(uitest::waitUntil([&] { return ended == 1; }, 15000));
    EXPECT_NE(recorder.LastError().find("no key file"), std::string::npos) << recorder.LastError();
    EXPECT_NE(recorder.LastError().find(setting.folder.file("team.key")), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(setting.folder.file("team.key")));

    // A raw connection to bob is closed at once.
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), bob.GetPort());
    // The system completes the connection in its listen queue, so this wait works before bob has
    // had a turn; the loop below lets him close it.
    ASSERT_TRUE(probe.waitForConnected(5000));
    EXPECT_TRUE(uitest::waitUntil([&] { return probe.state() == QAbstractSocket::UnconnectedState; }));
    // Not even a greeting is sent when there is no key.
    EXPECT_EQ(probe.bytesAvailable(), 0);

    // Once the team's key file is there, both find it.
    ASSERT_TRUE(setting.folder.write("team.key", std::string(64, 'c') + "\n"));
    // Comes after the file is written, so the next look for a key meets it.
    QXDes::ResetKey();
    // The wait stops at the first 1, so just one more send starts and ended goes from 1 to 2.
    ASSERT_TRUE(uitest::waitUntil([&] { return alice.Send(group) == 1; }));
    ASSERT_TRUE(uitest::waitUntil([&] { return ended == 2; }, 15000));
    std::list<_TLFILEINFO> files;
    EXPECT_TRUE(uitest::waitUntil([&] { return bob.GetReceivFilesOnSimpleStyle(files) == 1; })) << recorder.LastError();
}

} // namespace
