/*
 * Runs a loopback HTTP server on one background thread. start() opens the listening socket and a
 * wake pipe, then serve() accepts a connection, handleConnection() parses it, replyFor() picks the
 * answer, and the socket is closed before the next accept. Callers and the server thread share the
 * folder, the canned replies and the recorded requests under mutex_. stop() ends the loop through
 * stopping_ and a byte in the pipe, which also wakes a stalled reply, and it closes the
 * descriptors only after the join.
 */
#include "platform/core/testsupport/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testsupport {

namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;
// Each readUntil() call gets this limit afresh, so a slow client can hold the thread for 5 s on
// the head and another 5 s on the body.
constexpr int kReadLimitMs = 5000;
constexpr std::size_t kMaxRequestBody = 1024 * 1024;

std::string statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// A '%' without two hex digits after it is kept as it stands: "a%20b" gives "a b", while "100%"
// and "%zz" come out unchanged.
std::string percentDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Loops because send() may take only part of the data. MSG_NOSIGNAL turns a client that has gone
// away into an error return instead of a SIGPIPE that would end the process; the rest of the data
// is then dropped silently.
void sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Reads into text until done(text) holds, within the time limit.
template <class Done>
bool readUntil(int fd, std::string& text, Done done)
{
    // One deadline covers the whole loop, so a client that trickles single bytes cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadLimitMs);
    char buf[4096];
    // The condition is tested before the first read, so text that already satisfies it returns
    // true without touching the socket.
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero means the peer closed its side before the condition held, which counts as a failure
        // just like an error.
        if (n <= 0)
            return false;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// Reads up to the blank line that ends the request head.
bool readHead(int fd, std::string& head)
{
    bool refused = false;
    // The condition also holds on refusal, to leave the read loop early; the captured flag then
    // tells a refused head from a complete one.
    const bool ok = readUntil(fd, head, [&refused](const std::string& t) {
        // A request head starts with a method; anything else (a TLS
        // handshake, say) is not HTTP and is closed at once.
        refused = t.size() > kMaxRequestHead || (!t.empty() && !std::isupper(static_cast<unsigned char>(t[0])));
        return refused || t.find("\r\n\r\n") != std::string::npos;
    });
    return ok && !refused;
}

// Reads on until body holds size bytes.
bool readBody(int fd, std::string& body, std::size_t size)
{
    return readUntil(fd, body, [size](const std::string& t) { return t.size() >= size; });
}

} // namespace

// The first match in sent order wins. An absent header and one with an empty value look the same
// to the caller.
std::string HttpRequestRecord::header(const std::string& name) const
{
    for (const auto& [k, v] : headers)
        if (::strcasecmp(k.c_str(), name.c_str()) == 0)
            return v;
    return {};
}

LocalHttpServer::LocalHttpServer(std::chrono::milliseconds lifetime) : lifetime_(lifetime) {}

// Destroying a std::thread that is still joinable ends the program, so the join in stop() has to
// come before the members go.
LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start()
{
    if (running_)
        return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error_ = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // pipe2() comes last in the chain, so when any step fails there are no pipe ends to close,
    // only the socket.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0
        || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0
        || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        // The text is taken before close(), which may change errno.
        error_ = std::string("listen: ") + std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    port_ = ntohs(addr.sin_port);
    stopping_ = false;
    running_ = true;
    // Started last, so the new thread finds the descriptors and flags already set.
    thread_ = std::thread([this] { serve(); });
    return true;
}

// May be called repeatedly: a second call finds no joinable thread and descriptors already at -1.
void LocalHttpServer::stop()
{
    if (thread_.joinable()) {
        // Set before the byte is written, so a thread woken by the pipe already sees the flag. The
        // byte is not read back, so the pipe stays readable for every later poll.
        stopping_ = true;
        const char c = 'x';
        (void)!::write(wakeFds_[1], &c, 1);
        thread_.join();
    }
    // Closing comes after the join because the server thread polls these descriptors until it
    // ends.
    for (int* fd : {&listenFd_, &wakeFds_[0], &wakeFds_[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    running_ = false;
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::serveFolder(const std::string& folder)
{
    const std::lock_guard lock(mutex_);
    folder_ = folder;
}

// Replaces an earlier reply for the same path and applies from the next lookup on; a request
// already being answered keeps its own copy.
void LocalHttpServer::setReply(const std::string& path, HttpReply reply)
{
    const std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

int LocalHttpServer::requestCount() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

// Compares with the decoded path without its query, so a request for "/a%20b?x=1" counts under "/a
// b".
int LocalHttpServer::requestCount(const std::string& path) const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const HttpRequestRecord& r) { return r.path == path; }));
}

// Returns a copy, so the caller can walk it without the lock while the server thread goes on
// recording.
std::vector<HttpRequestRecord> LocalHttpServer::requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

// A negative limit would make poll() wait forever, so it is raised to 0, which only checks the
// present state.
bool LocalHttpServer::waitForStop(std::chrono::milliseconds limit) const
{
    pollfd p{wakeFds_[0], POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(std::max<long long>(limit.count(), 0))) > 0 || stopping_;
}

void LocalHttpServer::serve()
{
    // Fixed once, so the lifetime runs from the start of the thread and traffic does not extend
    // it.
    const auto end = std::chrono::steady_clock::now() + lifetime_;
    while (!stopping_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        // Zero means the lifetime ran out. The wake pipe is looked at before the listening socket,
        // so a stop wins over a waiting connection.
        if (r <= 0 || (fds[1].revents & POLLIN))
            break;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        handleConnection(fd);
        ::close(fd);
    }
    running_ = false;
}

HttpReply LocalHttpServer::replyFor(const std::string& path) const
{
    std::string folder;
    {
        // The lock covers only the lookup and the copy of the folder name; the file is read
        // without it, so callers are not held up by disk access.
        const std::lock_guard lock(mutex_);
        const auto it = replies_.find(path);
        if (it != replies_.end())
            return it->second;
        folder = folder_;
    }
    HttpReply notFound;
    notFound.status = 404;
    notFound.body = "not found";
    notFound.contentType = "text/plain";
    if (folder.empty() || path.empty() || path[0] != '/')
        return notFound;
    // Works on the decoded path, so "/%2e%2e/x" is refused like "/../x". Only a whole segment
    // counts: "/a..b" passes.
    std::stringstream segments(path);
    for (std::string seg; std::getline(segments, seg, '/');)
        if (seg == "..")
            return notFound;
    // Only plain files are served (a folder cannot be read as one).
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder + path, ec))
        return notFound;
    std::ifstream in(folder + path, std::ios::binary);
    if (!in)
        return notFound;
    HttpReply reply;
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return notFound;
    return reply;
}

void LocalHttpServer::handleConnection(int fd)
{
    std::string head;
    if (!readHead(fd, head))
        return;
    const std::size_t headEnd = head.find("\r\n\r\n");
    // The last read may have gone past the blank line, and those bytes are the start of the body.
    // With Content-Length 5 and "hel" already here, readBody() waits for two more.
    std::string body = head.substr(headEnd + 4);
    head.resize(headEnd);

    HttpRequestRecord rec;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::istringstream first(line);
    first >> rec.method >> rec.target >> rec.version;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        // For a value of blanks only, the search gives npos and erase() empties the string.
        value.erase(0, value.find_first_not_of(" \t"));
        rec.headers.emplace_back(line.substr(0, colon), value);
    }
    std::string path = rec.target;
    if (const std::size_t scheme = path.find("://"); scheme != std::string::npos) {
        const std::size_t slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? "/" : path.substr(slash);
    }
    // The query is cut before decoding, so an encoded "%3F" stays part of the path.
    path = path.substr(0, path.find('?'));
    rec.path = percentDecode(path);
    if (const std::string length = rec.header("Content-Length"); !length.empty()) {
        const unsigned long long wanted = std::strtoull(length.c_str(), nullptr, 10);
        // The size is checked before the cast and before reading. An oversized or incomplete body
        // closes the connection unanswered and unrecorded.
        if (wanted > kMaxRequestBody || !readBody(fd, body, static_cast<std::size_t>(wanted)))
            return;
        body.resize(static_cast<std::size_t>(wanted));
        rec.body = body;
    }
    {
        // Recorded before the answer goes out, so a client that has its reply already finds the
        // request in requests(). Stalled, unanswered and 400 requests count too.
        const std::lock_guard lock(mutex_);
        requests_.push_back(rec);
    }

    const bool known = rec.method == "GET" || rec.method == "HEAD" || rec.method == "POST";
    const HttpReply reply = known ? replyFor(rec.path) : [] {
        HttpReply r;
        r.status = 400;
        return r;
    }();
    if (reply.mode == HttpReply::Mode::CloseWithoutAnswer)
        return;
    if (reply.mode == HttpReply::Mode::Stall) {
        // Blocks the only server thread, so no other connection is accepted until this wait ends.
        waitForStop(lifetime_);
        return;
    }
    std::ostringstream out;
    out << "HTTP/1.1 " << reply.status << ' ' << statusText(reply.status) << "\r\n"
        << "Content-Type: " << reply.contentType << "\r\n"
        << "Connection: close\r\n";
    if (reply.mode != HttpReply::Mode::NoContentLength)
        out << "Content-Length: " << reply.body.size() << "\r\n";
    for (const auto& [k, v] : reply.headers)
        out << k << ": " << v << "\r\n";
    out << "\r\n";
    const std::string headText = out.str();
    sendAll(fd, headText.data(), headText.size());
    // HEAD gets the same headers as GET, including the length of the body that is left out.
    if (rec.method == "HEAD")
        return;
    // The header above announced the full size: a 10-byte body is announced as 10 and cut to 5, so
    // the client sees the connection end early.
    const std::size_t bodySize = reply.mode == HttpReply::Mode::Truncated ? reply.body.size() / 2 : reply.body.size();
    sendAll(fd, reply.body.data(), bodySize);
    ::shutdown(fd, SHUT_WR);
}

} // namespace platform::testsupport
