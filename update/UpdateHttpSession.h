#pragma once
// One plain HTTP GET session against the update server. Connect() only checks
// and keeps the server address; each GetFile() is one request. A file counts
// as fetched only with a 2xx answer whose whole body arrived; it is written
// under a temporary name and renamed over localFile, so a failed fetch leaves
// no file and keeps any earlier one.
#include <atomic>
#include <string>

class UpdateHttpSession {
public:
    // cancel (not owned, may be null): when it turns true a running request stops.
    explicit UpdateHttpSession(const std::atomic<bool>* cancel = nullptr);
    ~UpdateHttpSession();
    UpdateHttpSession(const UpdateHttpSession&) = delete;
    UpdateHttpSession& operator=(const UpdateHttpSession&) = delete;

    // False for an empty host or one that is not a plain host name or address,
    // and for a port outside 1..65535.
    bool Connect(const char* host, int port);
    // remotePath starts with "/"; characters that a URL cannot hold as they
    // stand are percent-encoded.
    bool GetFile(const char* remotePath, const char* localFile);
    void Close();

    bool IsConnected() const { return !m_baseUrl.empty(); }
    const std::string& LastError() const { return m_error; }

    static bool IsValidHost(const std::string& host);
    static std::string EncodePath(const std::string& path);

private:
    const std::atomic<bool>* m_cancel;
    std::string m_baseUrl;
    std::string m_error;
};
