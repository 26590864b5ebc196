/*
 * Runs the XML exchange against a local HTTP server with prepared replies. One test covers a good
 * answer, an error status and an empty address; the other covers a server that accepts the request
 * but does not finish its reply.
 */
#include "outside/netsense/CXHttpXml.h"

#include "platform/core/testsupport/LocalHttpServer.h"

#include <gtest/gtest.h>

using platform::testsupport::HttpReply;
using platform::testsupport::LocalHttpServer;

TEST(CXHttpXml, PostsTheRequestAndGivesTheAnswer)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start()) << server.error();
    HttpReply ok;
    ok.body = "<response/>";
    server.setReply("/xml", ok);
    HttpReply broken;
    broken.status = 500;
    broken.body = "<error/>";
    server.setReply("/broken", broken);

    std::string answer, error;
    EXPECT_TRUE(CXHttpXml(server.url("/xml"), std::chrono::seconds(5)).SendRecv("<request/>", answer, error)) << error;
    EXPECT_EQ(answer, "<response/>");
    // Fatal on a mismatch, because the lines below index the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, "<request/>");
    EXPECT_NE(server.requests()[0].header("Content-Type").find("text/xml"), std::string::npos);

    EXPECT_FALSE(CXHttpXml(server.url("/broken"), std::chrono::seconds(5)).SendRecv("<r/>", answer, error));
    // The answer still held "<response/>" from the first call, so this shows that it is cleared
    // and that the body of an error reply is not passed on.
    EXPECT_EQ(answer, "");
    EXPECT_NE(error.find("500"), std::string::npos) << error;

    EXPECT_FALSE(CXHttpXml("", std::chrono::seconds(5)).SendRecv("<r/>", answer, error));
    EXPECT_EQ(error, "No server address is set");
}

TEST(CXHttpXml, StalledServerEndsAtTheTimeLimit)
{
    LocalHttpServer server(std::chrono::seconds(10));
    ASSERT_TRUE(server.start());
    HttpReply stall;
    stall.mode = HttpReply::Mode::Stall;
    server.setReply("/xml", stall);
    std::string answer, error;
    // The 500 ms limit must end the call, with the reason naming the timeout.
    EXPECT_FALSE(CXHttpXml(server.url("/xml"), std::chrono::milliseconds(500)).SendRecv("<r/>", answer, error));
    EXPECT_NE(error.find("timed out"), std::string::npos) << error;
}
