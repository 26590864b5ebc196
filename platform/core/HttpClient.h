#pragma once
// HTTP GET and POST over libcurl, into memory or into a file. Only http and https are
// spoken. An answer counts as success only with a 2xx status and a complete
// body; a download is written under a temporary name beside the target and
// renamed over it only when complete, so a failed download never leaves a
// half file and keeps any earlier file of that name.
//
// One client may be used from several threads at once: each request has its
// own libcurl handle, and the library's global set-up is done once.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

struct HttpOptions {
    // Time to set up the connection.
    std::chrono::milliseconds connectTimeout{15000};
    // Longest time without a byte arriving (whole seconds at the least, the
    // resolution of the library's stall check); 0: no limit.
    std::chrono::milliseconds idleTimeout{20000};
    // Longest time for the whole request; 0: no limit.
    std::chrono::milliseconds totalTimeout{0};
    // Unset: the environment's proxy settings (http_proxy, no_proxy).
    // Empty: no proxy at all. Otherwise "host:port" or "http://host:port".
    std::optional<std::string> proxy;
    // The proxy's port when proxy does not name one (0: libcurl's default).
    long proxyPort = 0;
    std::string proxyUser;
    std::string proxyPassword;
    // Ask with HTTP/1.0 instead of HTTP/1.1.
    bool http10 = false;
    // Redirects are followed at most five times, and only to http or https.
    bool followRedirects = true;
    // An answer without a Content-Length header is an error: with HTTP/1.0
    // such a body ends where the connection ends, so a server that stops
    // early would pass a shortened body for a whole one.
    bool requireContentLength = false;
    // Cap on an answer read into memory, and on a downloaded file (0: none).
    std::size_t maxMemoryBody = 16 * 1024 * 1024;
    std::size_t maxFileBody = 0;
    std::string userAgent = "Ferranox";
    // When set and true, a running request stops soon with an error.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResult {
    bool ok = false;
    long status = 0;        // 0 when no answer came
    std::string error;      // why !ok
    std::string body;       // get(): the answer (empty unless ok)
    std::size_t bytes = 0;  // bytes of the body received
    long long contentLength = -1; // the announced length; -1 when none came
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});

    HttpResult get(const std::string& url) const;
    // Sends body with the content type; the answer as for get().
    HttpResult post(const std::string& url, const std::string& body, const std::string& contentType) const;
    HttpResult download(const std::string& url, const std::string& filePath) const;
    // A HEAD request: status tells whether and how the server answered (ok
    // only for 2xx; any status above 0 means a server answered).
    HttpResult head(const std::string& url) const;

    const HttpOptions& options() const { return options_; }
    void setOptions(HttpOptions options) { options_ = std::move(options); }

    // Sets up libcurl once per process; every request calls it itself.
    static bool globalInit();

private:
    HttpOptions options_;
};

} // namespace platform
