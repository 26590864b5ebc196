#include "update/UpdateHttpSession.h"

#include "platform/core/HttpClient.h"
#include "update/UpdateLog.h"

#include <cctype>
#include <cstdio>

UpdateHttpSession::UpdateHttpSession(const std::atomic<bool>* cancel) : m_cancel(cancel) {}

UpdateHttpSession::~UpdateHttpSession() { Close(); }

bool UpdateHttpSession::IsValidHost(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    // A bracketed IPv6 address, or letters, digits, '-' and '.': nothing that
    // could add a user, a port or a path to the URL.
    if (host.front() == '[') {
        if (host.back() != ']' || host.size() < 3)
            return false;
        for (std::size_t i = 1; i + 1 < host.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(host[i]);
            if (!std::isxdigit(c) && c != ':' && c != '.')
                return false;
        }
        return true;
    }
    for (const char ch : host) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string UpdateHttpSession::EncodePath(const std::string& path)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~'
                           || c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')'
                           || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':'
                           || c == '@';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool UpdateHttpSession::Connect(const char* host, int port)
{
    Close();
    const std::string name = host ? host : "";
    if (!IsValidHost(name)) {
        m_error = "not a server name: \"" + name + "\"";
        updatelog::Info("Failed to open to server %s.", name.c_str());
        return false;
    }
    if (port < 1 || port > 65535) {
        m_error = "not a port: " + std::to_string(port);
        updatelog::Info("Failed to connect to server %s.", name.c_str());
        return false;
    }
    m_baseUrl = "http://" + name + ":" + std::to_string(port);
    updatelog::Info("Successed to connect to server %s.", name.c_str());
    return true;
}

bool UpdateHttpSession::GetFile(const char* remotePath, const char* localFile)
{
    if (m_baseUrl.empty() || !remotePath || !localFile || !*localFile) {
        m_error = "not connected";
        return false;
    }
    std::string path = remotePath;
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');

    platform::HttpOptions options;
    options.http10 = true;
    options.userAgent = "Http";
    options.cancel = m_cancel;
    options.requireContentLength = true;
    const platform::HttpClient client(options);
    const platform::HttpResult result = client.download(m_baseUrl + EncodePath(path), localFile);
    if (!result.ok) {
        m_error = result.error;
        return false;
    }
    m_error.clear();
    return true;
}

void UpdateHttpSession::Close()
{
    m_baseUrl.clear();
}
