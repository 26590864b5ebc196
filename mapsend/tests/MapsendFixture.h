#pragma once
// Test support: the server settings pointed at a local HTTP server that
// lists online users, two transfer centres on 127.0.0.1 (alice sends, bob
// receives with mapsend on top), a scripted user for boxes and dialogs, and
// widget look-ups by the controls' ids.
#include "mapsend/MapsendCenter.h"
#include "mapsend/P2PMessageReceiver.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "outside/peerlink/tests/PeerFixture.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mapsendtest {

template <class T>
T* Control(const QWidget* parent, int id)
{
    return parent->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

// The global settings' server entry aimed at a local server whose answer
// is users; restored when the object goes.
class OnlineUsers {
public:
    explicit OnlineUsers(const std::string& answer, int status = 200)
    {
        server.start();
        platform::testsupport::HttpReply reply;
        reply.status = status;
        reply.body = answer;
        reply.contentType = "text/xml";
        server.setReply("/xml", reply);
        folder.write("fix_Graphics.ini", "[Server]\nUrl=" + server.url("/xml") + "\nTimeout=5\n");
        CGlobalSet::Instance()->SetSecondConfFileName(folder.file("fix_Graphics.ini"));
    }
    ~OnlineUsers() { CGlobalSet::Instance()->SetSecondConfFileName(folder.file("none.ini")); }

    platform::testsupport::TempFolder folder;
    platform::testsupport::LocalHttpServer server;
};

inline const char* kTwoUsers = R"(<response><users><user ip="10.0.0.1">alice</user>
  <group><user ip="10.0.0.2">bob</user></group></users></response>)";

class TwoPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        keys = peerlink::TransferKeys::Random();
        alice = std::make_unique<QXP2PCenter>(peertest::Settings(aliceBox.path(), "alice", keys));
        bob = std::make_unique<QXP2PCenter>(peertest::Settings(bobBox.path(), "bob", keys));
        ASSERT_TRUE(bob->Listen());
        bobSide = std::make_unique<MapsendCenter>(*bob);
    }
    void TearDown() override
    {
        bobSide->Cleanup();
        bobSide.reset();
    }

    std::string BobAddress() const { return "127.0.0.1:" + std::to_string(bob->GetPort()); }
    P2PMessageReceiver& Receiver() const { return *bobSide->GetReceiver(); }

    // alice sends the files to bob (receivers given, no dialog); waits until
    // bob has received them all.
    void SendToBob(const std::vector<std::string>& paths)
    {
        std::list<_TLFILEINFO> before;
        bob->GetReceivFilesOnSimpleStyle(before);
        _P2PGROUP group;
        group.mode = 1;
        group.receivers = {BobAddress()};
        for (const std::string& p : paths)
            group.files.push_back(_QXFILE{p, "", -1, {}});
        ASSERT_EQ(alice->Send(group), 1);
        ASSERT_TRUE(uitest::waitUntil(
            [&] {
                std::list<_TLFILEINFO> now;
                return bob->GetReceivFilesOnSimpleStyle(now) == static_cast<int>(before.size() + paths.size());
            },
            15000));
    }

    platform::UiScript user;
    platform::testsupport::TempFolder aliceBox, bobBox, source;
    peerlink::TransferKeys keys;
    std::unique_ptr<QXP2PCenter> alice, bob;
    std::unique_ptr<MapsendCenter> bobSide;
};

} // namespace mapsendtest
