#include "platform/core/HttpClient.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace platform;
using platform::testsupport::HttpReply;
using platform::testsupport::LocalHttpServer;
using platform::testsupport::TempFolder;
using namespace std::chrono_literals;

namespace {

HttpReply reply(int status, std::string body, HttpReply::Mode mode = HttpReply::Mode::Normal)
{
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.mode = mode;
    return r;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.start()) << server_.error();
        // The loopback server is reached directly whatever the environment says.
        options_.proxy = "";
        options_.connectTimeout = 5s;
        options_.totalTimeout = 20s;
    }

    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tmp_.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    LocalHttpServer server_;
    TempFolder tmp_;
    HttpOptions options_;
};

std::string binaryBody()
{
    std::string body;
    for (int i = 0; i < 200000; ++i)
        body += static_cast<char>(i * 7);
    return body;
}

} // namespace

TEST_F(HttpClientTest, GetsIntoMemory)
{
    const std::string body = binaryBody();
    server_.setReply("/sp_dirs.ini", reply(200, body));
    const HttpResult r = HttpClient(options_).get(server_.url("/sp_dirs.ini?x=1"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.bytes, body.size());
    EXPECT_EQ(server_.requestCount("/sp_dirs.ini"), 1);
    EXPECT_EQ(server_.requests().at(0).version, "HTTP/1.1");
}

TEST_F(HttpClientTest, FailedAnswersAreErrors)
{
    server_.setReply("/server-error", reply(500, "oops"));
    server_.setReply("/truncated", reply(200, std::string(10000, 'a'), HttpReply::Mode::Truncated));
    server_.setReply("/closed", reply(200, "", HttpReply::Mode::CloseWithoutAnswer));
    server_.setReply("/big", reply(200, std::string(5000, 'b')));
    HttpOptions small = options_;
    small.maxMemoryBody = 4096;
    const struct {
        std::string path;
        long status;
        std::string errorPart;
    } cases[] = {
        {"/missing", 404, "404"},
        {"/server-error", 500, "500"},
        {"/truncated", 200, ""},
        {"/closed", 0, ""},
        {"/big", 200, "larger than 4096"},
    };
    for (const auto& c : cases) {
        const HttpResult r = HttpClient(small).get(server_.url(c.path));
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_TRUE(r.body.empty()) << c.path;
        EXPECT_FALSE(r.error.empty()) << c.path;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.path << ": " << r.error;
    }
    // Only http and https are spoken.
    const HttpResult file = HttpClient(options_).get("file:///etc/hostname");
    EXPECT_FALSE(file.ok);
    EXPECT_FALSE(file.error.empty());
}

TEST_F(HttpClientTest, MissingContentLengthFailsOnlyWhenRequired)
{
    server_.setReply("/unannounced", reply(200, "body", HttpReply::Mode::NoContentLength));
    const HttpResult loose = HttpClient(options_).get(server_.url("/unannounced"));
    EXPECT_TRUE(loose.ok) << loose.error;
    EXPECT_EQ(loose.body, "body");
    EXPECT_EQ(loose.contentLength, -1);

    HttpOptions strict = options_;
    strict.requireContentLength = true;
    const std::string target = tmp_.path() + "/unannounced.bin";
    const HttpResult r = HttpClient(strict).download(server_.url("/unannounced"), target);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Content-Length"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(target));

    server_.setReply("/announced", reply(200, "whole"));
    const HttpResult whole = HttpClient(strict).get(server_.url("/announced"));
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.contentLength, 5);
}

TEST_F(HttpClientTest, StalledServerTimesOut)
{
    server_.setReply("/stall", reply(200, "", HttpReply::Mode::Stall));
    HttpOptions total = options_;
    total.totalTimeout = 300ms;
    HttpOptions idle = options_;
    idle.totalTimeout = 0ms;
    idle.idleTimeout = 1s;
    for (const HttpOptions& o : {total, idle}) {
        const HttpResult r = HttpClient(o).get(server_.url("/stall"));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    }
    // A stalled answer holds the one-connection server; stopping ends it.
    server_.stop();
}

TEST_F(HttpClientTest, CancelFlagStopsARequest)
{
    server_.setReply("/stall", reply(200, "", HttpReply::Mode::Stall));
    std::atomic<bool> cancel{false};
    HttpOptions o = options_;
    o.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    const HttpResult r = HttpClient(o).get(server_.url("/stall"));
    canceller.join();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cancelled"), std::string::npos) << r.error;
    server_.stop();
}

TEST_F(HttpClientTest, DownloadIsAllOrNothing)
{
    const std::string body = binaryBody();
    server_.setReply("/pack1.zip", reply(200, body));
    server_.setReply("/truncated.zip", reply(200, body, HttpReply::Mode::Truncated));
    const HttpClient client(options_);
    const std::string target = tmp_.file("pack.zip");

    const HttpResult ok = client.download(server_.url("/pack1.zip"), target);
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(tmp_.read("pack.zip"), body);

    // Failures keep the earlier file as it was and leave no temporary file.
    for (const std::string path : {"/truncated.zip", "/missing.zip"}) {
        const HttpResult bad = client.download(server_.url(path), target);
        EXPECT_FALSE(bad.ok) << path;
        EXPECT_EQ(tmp_.read("pack.zip"), body) << path;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"pack.zip"}) << path;
    }
    const HttpResult none = client.download(server_.url("/missing.zip"), tmp_.file("new.zip"));
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(std::filesystem::exists(tmp_.file("new.zip")));

    HttpOptions capped = options_;
    capped.maxFileBody = 1000;
    const HttpResult big = HttpClient(capped).download(server_.url("/pack1.zip"), tmp_.file("new.zip"));
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"pack.zip"});

    const HttpResult noFolder = client.download(server_.url("/pack1.zip"), tmp_.file("no/such/folder.zip"));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(noFolder.error.empty());
}

TEST_F(HttpClientTest, Http10AndProxyWithCredentials)
{
    server_.setReply("/update/update_server.ini", reply(200, "[Service_Packs]\r\n"));
    HttpOptions o = options_;
    o.http10 = true;
    // The local server plays the proxy: it is asked for the absolute address.
    o.proxy = "127.0.0.1:" + std::to_string(server_.port());
    o.proxyUser = "ops user";
    o.proxyPassword = "p@ss:w0rd";
    const HttpResult r = HttpClient(o).get("http://updates.example.invalid/update/update_server.ini");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "[Service_Packs]\r\n");
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].version, "HTTP/1.0");
    EXPECT_EQ(requests[0].target, "http://updates.example.invalid/update/update_server.ini");
    EXPECT_EQ(requests[0].header("Proxy-Authorization"), "Basic b3BzIHVzZXI6cEBzczp3MHJk");
}

TEST_F(HttpClientTest, ServesFolderAndSeveralThreadsAtOnce)
{
    ASSERT_TRUE(tmp_.write("www/update_note.txt", "notes"));
    ASSERT_TRUE(tmp_.write("secret.txt", "secret"));
    server_.serveFolder(tmp_.file("www"));
    const HttpClient client(options_);
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 5; ++k)
                if (client.get(server_.url("/update_note.txt")).body == "notes")
                    ++good;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good, 20);
    EXPECT_EQ(server_.requestCount(), 20);
    EXPECT_EQ(client.get(server_.url("/../secret.txt")).status, 404);
    EXPECT_EQ(client.get(server_.url("/%2e%2e/secret.txt")).status, 404);
}
