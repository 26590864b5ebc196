#pragma once
// A small HTTP/1.1 server for tests: it listens on 127.0.0.1 on a free port
// and answers one connection at a time on a thread of its own, from canned
// replies per path or from the files of a folder (never outside it). Each
// answer closes its connection. It counts and records the requests.
//
// Bounded: requests are read with a time limit and a size cap, and the server
// stops by itself when its lifetime ends, so a forgotten server never holds a
// test run. Destruction stops it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::testsupport {

struct HttpReply {
    enum class Mode {
        Normal,
        Truncated,          // announces the whole body, sends half, closes
        CloseWithoutAnswer, // closes the connection without a byte
        Stall,              // sends nothing until the server stops
        NoContentLength,    // sends the whole body without a Content-Length header
    };
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    Mode mode = Mode::Normal;
};

struct HttpRequestRecord {
    std::string method;
    std::string target;  // as sent: "/a/b?x" or, through a proxy, "http://host/a/b"
    std::string path;    // the decoded path without query
    std::string version; // "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;    // the request body (Content-Length bytes), e.g. of a POST

    // The value of a header (name in any case); empty when absent.
    std::string header(const std::string& name) const;
};

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(120));
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds and starts serving; false with error() when it cannot.
    bool start();
    void stop();
    bool isRunning() const { return running_; }
    const std::string& error() const { return error_; }

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "/") const;

    // Paths without a canned reply are looked up in this folder; 404 when absent.
    void serveFolder(const std::string& folder);
    // A canned reply for one exact path (without query); it holds over the folder.
    void setReply(const std::string& path, HttpReply reply);

    int requestCount() const;
    int requestCount(const std::string& path) const;
    std::vector<HttpRequestRecord> requests() const;

private:
    void serve();
    void handleConnection(int fd);
    HttpReply replyFor(const std::string& path) const;
    bool waitForStop(std::chrono::milliseconds limit) const;

    std::chrono::milliseconds lifetime_;
    std::string error_;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::string folder_;
    std::map<std::string, HttpReply> replies_;
    std::vector<HttpRequestRecord> requests_;
};

} // namespace platform::testsupport
