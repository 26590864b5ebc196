#pragma once
// One HTTP GET session against the update server. Connect() asks the server
// once (a HEAD of "/") and counts as connected only when it answered; each
// GetFile() is one request. A file counts as fetched only with a 2xx answer
// whose whole body arrived; it is written under a temporary name and renamed
// over localFile, so a failed fetch leaves no file and keeps any earlier one.
//
// The server address is a host name or address, optionally with "http://" or
// "https://" before it and ":port" after it. The program's proxy ([Proxy] of
// the global settings, when UseProxy is on) is used; otherwise the
// environment's (http_proxy, https_proxy, no_proxy). Redirects are followed at
// most five times, only to http or https.
#include <atomic>
#include <string>

namespace platform {
struct HttpOptions;
}

class UpdateHttpSession {
public:
    // cancel (not owned, may be null): when it turns true a running request stops.
    explicit UpdateHttpSession(const std::atomic<bool>* cancel = nullptr);
    ~UpdateHttpSession();
    UpdateHttpSession(const UpdateHttpSession&) = delete;
    UpdateHttpSession& operator=(const UpdateHttpSession&) = delete;

    // port: used when the address names none; 0 or less gives the scheme's
    // default (80, or 443 for https). False for an address that is not one of
    // the forms above, and when the server does not answer.
    bool Connect(const char* host, int port);
    // remotePath starts with "/"; characters that a URL cannot hold as they
    // stand are percent-encoded.
    bool GetFile(const char* remotePath, const char* localFile);
    void Close();

    bool IsConnected() const { return !m_baseUrl.empty(); }
    const std::string& LastError() const { return m_error; }
    // "http://host:port" or "https://host:port" while connected.
    const std::string& BaseUrl() const { return m_baseUrl; }

    static bool IsValidHost(const std::string& host);
    // The base URL of a server address; empty when the address is not valid.
    static std::string BaseUrlOf(const std::string& address, int port);
    static std::string EncodePath(const std::string& path);

private:
    platform::HttpOptions Options() const;

    const std::atomic<bool>* m_cancel;
    std::string m_baseUrl;
    std::string m_error;
};
