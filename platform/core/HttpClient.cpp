/*
 * Carries out HTTP requests through libcurl's easy interface. Each public request prepares a Sink,
 * which says where body bytes go and how many may come, and passes it to perform, which configures
 * a fresh handle, runs the transfer and turns its outcome into an HttpResult. libcurl calls back
 * into onData for the body and onProgress for cancellation while perform is blocked. The callers
 * then tidy up: in-memory bodies are cleared on failure, and a download becomes visible under its
 * final name only after it has been synced and closed.
 */
#include "platform/core/HttpClient.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// Target and running state of one body. Bytes go to memory when it is set and otherwise to fd; a
// cap of 0 means no limit. overCap and writeErrno record why onData stopped the transfer, since
// libcurl itself reports just a write error.
struct Sink {
    std::string* memory = nullptr;
    int fd = -1;
    std::size_t cap = 0;
    std::size_t received = 0;
    bool overCap = false;
    int writeErrno = 0;
};

// The write callback: any return value other than the number of bytes offered makes libcurl abort
// the transfer.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Checked before storing, so a chunk that would pass the cap is refused whole. With cap 10 and
    // 8 bytes received, a chunk of 2 is accepted and one of 3 ends the transfer.
    if (sink->cap != 0 && sink->received + n > sink->cap) {
        sink->overCap = true;
        return 0;
    }
    if (sink->memory) {
        sink->memory->append(data, n);
    } else {
        std::size_t done = 0;
        // write may take only part of the chunk, so the loop goes on from where it stopped; a call
        // interrupted by a signal is repeated.
        while (done < n) {
            const ssize_t w = ::write(sink->fd, data + done, n - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                sink->writeErrno = errno;
                return 0;
            }
            done += static_cast<std::size_t>(w);
        }
    }
    sink->received += n;
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
    // perform reports as a cancellation.
    return cancel && cancel->load() ? 1 : 0;
}

// What a POST sends; null for a GET.
struct PostBody {
    // References only, so both strings must outlive the perform call that uses them.
    const std::string& body;
    const std::string& contentType;
};

// Runs one GET (a HEAD with headOnly, a POST with post) into the sink and
// fills status and error of the result.
void perform(const HttpOptions& o, const std::string& url, Sink& sink, HttpResult& result, bool headOnly = false,
             const PostBody* post = nullptr)
{
    if (!HttpClient::globalInit()) {
        result.error = "The HTTP library could not be set up";
        return;
    }
    CurlHandle curl(curl_easy_init());
    if (!curl) {
        result.error = "The HTTP library could not make a request";
        return;
    }
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    struct curl_slist* headers = nullptr;
    if (post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the body. The explicit size below lets the
        // body contain NUL bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, post->body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->body.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + post->contentType).c_str());
        // The body goes at once; no waiting for a "100 Continue".
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        if (headOnly)
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    }
    // libcurl does not copy the header list, so it has to live until the transfer is over; this
    // owner frees it on every return path. For a GET or HEAD the list is null, and nothing is
    // freed.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    // Signals cannot be used to time out name look-ups in a threaded program.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    if (o.totalTimeout.count() > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout.count()));
    if (o.idleTimeout.count() > 0) {
        // Rounded up to whole seconds: 1500 ms gives 2 and 20000 ms gives 20. Rounding down would
        // turn 500 ms into 0, which switches the stall check off.
        const long seconds = static_cast<long>((o.idleTimeout.count() + 999) / 1000);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    if (o.http10)
        curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    // An unset proxy leaves libcurl to read the environment, while an empty string passed on here
    // disables proxies, so the two cases must stay distinct. Credentials are set only when a proxy
    // is named.
    if (o.proxy) {
        curl_easy_setopt(c, CURLOPT_PROXY, o.proxy->c_str());
        if (o.proxyPort > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, o.proxyPort);
        if (!o.proxy->empty() && (!o.proxyUser.empty() || !o.proxyPassword.empty())) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, o.proxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, o.proxyPassword.c_str());
        }
    }
    if (!o.userAgent.empty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, o.userAgent.c_str());
    // Lets libcurl refuse an answer as soon as its announced length is above the cap. A body
    // without an announced length is still limited by the count in onData.
    if (sink.cap != 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (o.cancel) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, o.cancel);
        // libcurl does not call the progress function unless NOPROGRESS is turned off.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(c);
    // Read before the result code is examined, so a transfer that breaks off after the headers
    // still reports its status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.bytes = sink.received;
    if (rc != CURLE_OK) {
        // The sink's own reasons are tested first, because a stop made by onData would otherwise
        // show up as a general write error.
        if (sink.overCap || rc == CURLE_FILESIZE_EXCEEDED)
            result.error = "The answer is larger than " + std::to_string(sink.cap) + " bytes";
        else if (sink.writeErrno != 0)
            result.error = std::string("Cannot write the download: ") + std::strerror(sink.writeErrno);
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            result.error = "The request was cancelled";
        else if (rc == CURLE_TOO_MANY_REDIRECTS)
            result.error = "The server redirected more than 5 times";
        else if (rc == CURLE_UNSUPPORTED_PROTOCOL)
            result.error = "Refused an address that is not http or https ("
                           + (errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc))) + ")";
        else if (rc == CURLE_OPERATION_TIMEDOUT)
            result.error = "The request timed out ("
                           + (errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc))) + ")";
        else
            result.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
        return;
    }
    // An HTTP error status is still a completed transfer for libcurl, so a 404 gets this far. So
    // does a 302 when redirects are not followed.
    if (result.status < 200 || result.status > 299) {
        result.error = "The server answered with HTTP status " + std::to_string(result.status);
        return;
    }
    curl_off_t announced = -1;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK)
        result.contentLength = static_cast<long long>(announced);
    // A chunked answer has no announced length either and is refused too when this option is set.
    // HEAD requests are exempt.
    if (o.requireContentLength && !headOnly && result.contentLength < 0) {
        result.error = "The answer has no Content-Length";
        return;
    }
    result.ok = true;
}

} // namespace

bool HttpClient::globalInit()
{
    static std::once_flag once;
    static bool ok = false;
    // Threads that arrive during the first call wait for it to finish. A failed set-up is
    // remembered and not tried again, so later requests fail as well.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}

HttpResult HttpClient::get(const std::string& url) const
{
    HttpResult result;
    Sink sink;
    sink.memory = &result.body;
    sink.cap = options_.maxMemoryBody;
    perform(options_, url, sink, result);
    // On failure the body may hold a partial answer or the server's error page, so it is not
    // handed out.
    if (!result.ok)
        result.body.clear();
    return result;
}

HttpResult HttpClient::head(const std::string& url) const
{
    HttpResult result;
    Sink sink;
    sink.memory = &result.body;
    // The sink's cap stays 0 here, so a large announced length does not make a HEAD request fail.
    perform(options_, url, sink, result, true);
    result.body.clear();
    return result;
}

HttpResult HttpClient::post(const std::string& url, const std::string& body, const std::string& contentType) const
{
    HttpResult result;
    Sink sink;
    sink.memory = &result.body;
    sink.cap = options_.maxMemoryBody;
    // The references stay valid because perform returns only after the transfer has ended.
    const PostBody post{body, contentType};
    perform(options_, url, sink, result, false, &post);
    if (!result.ok)
        result.body.clear();
    return result;
}

HttpResult HttpClient::download(const std::string& url, const std::string& filePath) const
{
    HttpResult result;
    if (filePath.empty()) {
        result.error = "No file to download into";
        return result;
    }
    // The temporary file lies beside the target so that the rename is atomic.
    std::string temp = filePath + ".part-XXXXXX";
    // mkostemp replaces the X characters inside temp itself, so from here on temp holds the real
    // file name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = "Cannot create " + temp + ": " + std::strerror(errno);
        return result;
    }
    Sink sink;
    sink.fd = fd;
    sink.cap = options_.maxFileBody;
    perform(options_, url, sink, result);
    // mkostemp creates the file readable by its owner alone, hence the change of mode. The sync
    // comes before the rename so that a crash cannot leave the final name on data that never
    // reached the disk.
    if (result.ok && (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)) {
        result.ok = false;
        result.error = "Cannot write " + temp + ": " + std::strerror(errno);
    }
    // The descriptor is closed in every case, but a close error is reported only if nothing failed
    // earlier, which keeps the first reason.
    if (::close(fd) != 0 && result.ok) {
        result.ok = false;
        result.error = "Cannot write " + temp + ": " + std::strerror(errno);
    }
    if (result.ok && std::rename(temp.c_str(), filePath.c_str()) != 0) {
        result.ok = false;
        result.error = "Cannot write " + filePath + ": " + std::strerror(errno);
    }
    // Every failure after the file was created ends here, including a failed rename, so no
    // temporary file is left.
    if (!result.ok)
        ::unlink(temp.c_str());
    return result;
}

} // namespace platform
