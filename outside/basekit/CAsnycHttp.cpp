/*
 * Splits web addresses into their parts and fetches objects from one server with GET. The
 * time-outs and proxy become client options once, at construction; later only the cancel flag is
 * exchanged. Send builds the address, runs the transfer and keeps its error text, and GetData
 * passes Send's answer on to a stream, so the whole body is in memory before the stream sees a
 * byte.
 */
#include "outside/basekit/CAsnycHttp.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

platform::HttpOptions OptionsFor(int connectMs, int sendMs, int receiveMs, int accessType, const std::string& proxy,
                                 const std::string& user, const std::string& password)
{
    platform::HttpOptions o;
    o.connectTimeout = std::chrono::milliseconds(connectMs);
    // libcurl has no separate send limit: the longer of the two is the stall limit.
    o.idleTimeout = std::chrono::milliseconds(std::max(sendMs, receiveMs));
    // With 5000, 10000 and 30000 ms the stall limit is 30000 and the total 45000.
    o.totalTimeout = std::chrono::milliseconds(connectMs + sendMs + receiveMs);
    if (accessType == CAsnycHttp::kAccessDirect) {
        // The empty text is set on purpose: an untouched proxy option stands for the environment's
        // settings, which is what any access type other than direct or proxy gets.
        o.proxy = std::string();
    } else if (accessType == CAsnycHttp::kAccessProxy) {
        const std::size_t eq = proxy.find('=');
        o.proxy = eq == std::string::npos ? proxy : proxy.substr(eq + 1);
    }
    o.proxyUser = user;
    o.proxyPassword = password;
    return o;
}
} // namespace

bool ParseUrl(const std::string& address, UrlParts& out)
{
    out = UrlParts();
    const std::size_t colon = address.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string scheme = Lower(address.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return false;
    std::string rest = address.substr(colon + 3);
    // The path is cut off first, so that an '@' or ':' inside a path or query is not taken for
    // credentials or a port.
    const std::size_t slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) {
        out.object = rest.substr(slash);
        if (out.object[0] != '/')
            out.object.insert(out.object.begin(), '/');
    }
    // The last '@' ends the credentials and the first ':' splits them, so a password may hold both
    // characters: "u:a@b:c@host" gives "a@b:c".
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string credentials = authority.substr(0, at);
        authority = authority.substr(at + 1);
        const std::size_t sep = credentials.find(':');
        out.user = credentials.substr(0, sep);
        if (sep != std::string::npos)
            out.password = credentials.substr(sep + 1);
    }
    std::string host = authority;
    std::string portText;
    // The colons of a bracketed IPv6 address are not port separators. The brackets stay in the
    // server name, "[::1]:8080" giving "[::1]" and 8080, so UrlFor can append a port to it.
    if (!host.empty() && host[0] == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        portText = host.size() > close + 1 && host[close + 1] == ':' ? host.substr(close + 2) : std::string();
        host = host.substr(0, close + 1);
    } else if (const std::size_t p = host.find(':'); p != std::string::npos) {
        portText = host.substr(p + 1);
        host = host.substr(0, p);
    }
    if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    out.server = host;
    if (scheme == "http")
        out.service = UrlParts::kHttp;
    else if (scheme == "https")
        out.service = UrlParts::kHttps;
    // Other schemes get 80 as well, so check service before relying on the port.
    out.port = out.service == UrlParts::kHttps ? 443 : 80;
    if (!portText.empty()) {
        // At most five digits keeps stoi from overflowing; 99999 gets through here and fails the
        // range check below. An empty port, as in "host:", keeps the default.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        out.port = std::stoi(portText);
        if (out.port <= 0 || out.port > 65535)
            return false;
    }
    return true;
}

CAsnycHttp::CAsnycHttp(const std::string& server, bool https, int port, int connectMs, int sendMs, int receiveMs,
                       int accessType, const std::string& proxy, const std::string& proxyUser,
                       const std::string& proxyPassword)
    : m_server(server),
      m_https(https),
      m_port(port),
      m_accessType(accessType),
      m_proxyText(proxy),
      m_client(OptionsFor(connectMs, sendMs, receiveMs, accessType, proxy, proxyUser, proxyPassword))
{
}

void CAsnycHttp::SetCancel(const std::atomic<bool>* cancel)
{
    // The options are copied and put back whole so that the time-outs and proxy survive. Only the
    // pointer is stored: the flag must outlive the requests that use it.
    platform::HttpOptions options = m_client.options();
    options.cancel = cancel;
    m_client.setOptions(std::move(options));
}

std::string CAsnycHttp::UrlFor(const std::string& object) const
{
    std::string url = m_https ? "https://" : "http://";
    url += m_server;
    // A port of 0 or less is left out, so the scheme's own default applies.
    if (m_port > 0)
        url += ":" + std::to_string(m_port);
    url += object.empty() || object[0] != '/' ? "/" + object : object;
    return url;
}

bool CAsnycHttp::Send(const std::string& object, const std::string& body, std::string& response)
{
    response.clear();
    // A body is refused before anything is sent, with response already emptied.
    if (!body.empty()) {
        m_error = "only GET requests are sent";
        return false;
    }
    platform::HttpResult r = m_client.get(UrlFor(object));
    m_error = r.error;
    if (!r.ok)
        return false;
    response = std::move(r.body);
    return true;
}

bool CAsnycHttp::GetData(std::ostream& out, const std::string& object, const std::string& body)
{
    std::string response;
    if (!Send(object, body, response))
        return false;
    out.write(response.data(), static_cast<std::streamsize>(response.size()));
    // A stream that had failed before the call also ends here, after a successful transfer.
    if (!out) {
        m_error = "the answer could not be written";
        return false;
    }
    return true;
}
