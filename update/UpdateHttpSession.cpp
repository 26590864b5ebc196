/*
 * Turns a server address into a checked base URL, probes the server and then downloads files below
 * that URL. Connect() passes the address through BaseUrlOf(), which relies on IsValidHost(), and
 * stores the result in m_baseUrl only after an answer. A non-empty m_baseUrl is the whole
 * connected state: GetFile() refuses to work without it and Close() just clears it. No socket is
 * kept in the session, as each request builds its own client from Options().
 */
#include "update/UpdateHttpSession.h"

#include "outside/basekit/CGlobalSet.h"
#include "platform/core/HttpClient.h"
#include "platform/core/TextHelpers.h"
#include "update/UpdateLog.h"

#include <cctype>
#include <cstdio>

UpdateHttpSession::UpdateHttpSession(const std::atomic<bool>* cancel) : m_cancel(cancel) {}

UpdateHttpSession::~UpdateHttpSession() { Close(); }

bool UpdateHttpSession::IsValidHost(const std::string& host)
{
    // 253 characters is the longest a DNS name can be in text form.
    if (host.empty() || host.size() > 253)
        return false;
    // A bracketed IPv6 address, or letters, digits, '-' and '.': nothing that
    // could add a user, a port or a path to the URL.
    if (host.front() == '[') {
        // The size test refuses "[]". Inside the brackets only the characters are checked, not the
        // address form; a zone such as "%eth0" is refused because of its '%'.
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

// Encodes byte by byte, so a UTF-8 "é" becomes "%C3%A9". '%' is encoded too, which means the path
// must come in unencoded: "a%20b" would turn into "a%2520b". '?' and '#' are encoded as well and
// so stay part of the path.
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
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // gives "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string UpdateHttpSession::BaseUrlOf(const std::string& address, int port)
{
    std::string rest = address;
    std::string scheme = "http";
    for (const char* s : {"https", "http"}) {
        const std::string prefix = std::string(s) + "://";
        if (rest.size() >= prefix.size() && platform::iequals(rest.substr(0, prefix.size()), prefix)) {
            scheme = s;
            rest.erase(0, prefix.size());
            break;
        }
    }
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    // The port after the host (after the bracket of an IPv6 address).
    const std::size_t close = rest.rfind(']');
    const std::size_t colon = rest.rfind(':');
    // In "[::1]" the last colon is at 2 and the bracket at 4, so no port is read. In "[::1]:8080"
    // the colon comes after the bracket and starts one.
    if (colon != std::string::npos && (close == std::string::npos || colon > close)) {
        const std::string digits = rest.substr(colon + 1);
        if (digits.empty() || digits.size() > 5
            || digits.find_first_not_of("0123456789") != std::string::npos)
            return {};
        port = std::stoi(digits);
        rest.resize(colon);
        if (port < 1)
            return {};
    }
    if (!IsValidHost(rest))
        return {};
    if (port <= 0)
        port = scheme == "https" ? 443 : 80;
    if (port > 65535)
        return {};
    return scheme + "://" + rest + ":" + std::to_string(port);
}

// Built anew for each request, so a change in the proxy settings takes effect with the next one.
platform::HttpOptions UpdateHttpSession::Options() const
{
    platform::HttpOptions options;
    options.http10 = true;
    options.userAgent = "Http";
    options.cancel = m_cancel;
    options.requireContentLength = true;
    const CGlobalSet* global = CGlobalSet::Instance();
    if (global->IsUseProxy() && !global->GetProxyAddr().empty()) {
        options.proxy = global->GetProxyAddr();
        options.proxyPort = global->GetProxyPort();
        options.proxyUser = global->GetProxyUserName();
        options.proxyPassword = global->GetProxyPswd();
    }
    return options;
}

// The old connection is dropped first, so a failed call leaves the session unconnected even if it
// was connected before.
bool UpdateHttpSession::Connect(const char* host, int port)
{
    Close();
    const std::string name = host ? host : "";
    const std::string base = BaseUrlOf(name, port);
    if (base.empty()) {
        m_error = "not a server address: \"" + name + "\"";
        updatelog::Info("Failed to open to server %s.", name.c_str());
        return false;
    }
    // Connected only once the server has answered a request.
    const platform::HttpResult probe = platform::HttpClient(Options()).head(base + "/");
    // Any HTTP status counts as an answer, even 404: the probe asks whether a server is there, not
    // whether "/" exists.
    if (probe.status <= 0) {
        m_error = probe.error;
        updatelog::Info("Failed to connect to server %s.", name.c_str());
        updatelog::Warn("%s", probe.error.c_str());
        return false;
    }
    m_baseUrl = base;
    m_error.clear();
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

    const platform::HttpClient client(Options());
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
