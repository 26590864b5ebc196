/*
 * Checks how the list of online users is requested and parsed, and how receiver text typed by the
 * user becomes addresses. An OnlineUsers object plays the server, answering with fixed XML and
 * recording requests, while P2PHostManager loads from it. The last test loads the shared
 * P2PHostManager instance first, because MapsendCenter::GetHosts is static and is handed no
 * manager of its own.
 */
#include "mapsend/tests/MapsendFixture.h"

#include "mapsend/P2PHostManager.h"

using namespace mapsendtest;

TEST(OnlineUsers, RequestTextAndUsersAtAnyDepthInOrder)
{
    OnlineUsers server(R"(<response><user>nobody-with-no-ip</user><users><user ip="10.0.0.1">alice</user>
        <group><user ip="10.0.0.2">bob</user></group><user ip="10.0.0.9">alice</user></users></response>)");
    CGlobalSet::Instance()->SetSessionId("s-42");
    P2PHostManager hosts;

    ASSERT_EQ(hosts.Load(), 1);

    ASSERT_EQ(server.server.requests().size(), 1u);
    EXPECT_EQ(server.server.requests()[0].method, "POST");
    EXPECT_EQ(server.server.requests()[0].body,
              "<?xml version=\"1.0\"?>\r\n"
              "<request type=\"system_get-all-online-users\"><sessionId>s-42</sessionId></request>");
    std::vector<std::pair<std::string, std::string>> got;
    for (const _P2PHOST& h : hosts.GetHosts())
        got.emplace_back(h.name, h.ip);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"nobody-with-no-ip", ""}, {"alice", "10.0.0.1"}, {"bob", "10.0.0.2"}, {"alice", "10.0.0.9"}}));
    EXPECT_EQ(server.server.requests().size(), 2u);  // every GetHosts asks again

    _P2PHOST host;
    ASSERT_EQ(hosts.GetHost("alice", host), 1);
    // Two users are called alice; the first in document order wins. GetHost matches a name or an
    // ip, is case-sensitive, and leaves host untouched on a miss.
    EXPECT_EQ(host.ip, "10.0.0.1");
    ASSERT_EQ(hosts.GetHost("10.0.0.2", host), 1);
    EXPECT_EQ(host.name, "bob");
    EXPECT_EQ(hosts.GetHost("Alice", host), 0);
    EXPECT_EQ(host.name, "bob");
    // The session id is global, so it is cleared for the tests that follow.
    CGlobalSet::Instance()->SetSessionId("");
}

TEST(OnlineUsers, FailedCallOrBrokenAnswerGivesNoUsers)
{
    struct Case {
        const char* answer;
        int status;
        // An answer without users still counts as loaded; cut-off XML or status 500 gives 0.
        int loaded;
    } cases[] = {{"<response/>", 200, 1}, {"<response><user ip='1.2.3.4'>x</user>", 200, 0},
                 {"<response><user ip='1.2.3.4'>x</user></response>", 500, 0}};
    for (const Case& c : cases) {
        OnlineUsers server(c.answer, c.status);
        P2PHostManager hosts;
        EXPECT_EQ(hosts.Load(), c.loaded) << c.answer;
        EXPECT_TRUE(hosts.GetHosts().empty()) << c.answer;
    }
    P2PHostManager noServer;
    EXPECT_EQ(noServer.Load(), 0);
}

TEST(OnlineUsers, TypedReceiversBecomeAddresses)
{
    OnlineUsers server(kTwoUsers);
    ASSERT_EQ(P2PHostManager::Instance()->Load(), 1);
    struct Case {
        const char* text;
        // Expected result after trimming the whole text, splitting at semicolons, dropping empty
        // pieces, replacing known names by their ip and removing duplicates. Inner blanks stay, so
        // " bob " matches no user. Blank text gives one empty entry, not an empty list.
        std::list<std::string> receivers;
    } cases[] = {
        {"10.0.0.5; bob ;10.0.0.5", {"10.0.0.5", " bob "}},
        {"alice;zed", {"10.0.0.1", "zed"}},
        {"  bob;;alice;bob  ", {"10.0.0.2", "10.0.0.1"}},
        {"1a2b3c4", {"1a2b3c4"}},
        {"10.0.0.1;alice", {"10.0.0.1"}},
        {"pc-7:47400", {"pc-7:47400"}},
        {"   ", {""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        // The old entry must vanish: the list is replaced, not extended.
        std::list<std::string> receivers{"old"};
        MapsendCenter::GetHosts(c.text, receivers);
        EXPECT_EQ(receivers, c.receivers) << c.text;
    }
}
