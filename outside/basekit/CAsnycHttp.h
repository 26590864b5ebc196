#pragma once
// basekit's HTTP client for one server: a GET of an object path into a text
// or a stream, over http or https (platform's HttpClient, libcurl). The
// constructor takes the server, the scheme, the port, three time-outs in
// milliseconds (connect, send, receive), the access type and the proxy:
//   access 0: the environment's proxy settings; 1: direct, no proxy;
//   3: the named proxy ("host:port", or "scheme=http://host:port" where only
//      the part after '=' is used).
// The proxy password is handed to the transfer only; it is never logged.
//
// UrlParts/ParseUrl split an address the way the callers expect: service
// (http or https only), server, object path, port (80/443 by default), user
// and password.
#include <iosfwd>
#include <string>

#include "platform/core/HttpClient.h"

struct UrlParts {
    enum Service { kOther = 0, kHttp = 3, kHttps = 4107 };
    Service service = kOther;
    std::string server;
    std::string object = "/";
    int port = 0;
    std::string user;
    std::string password;
};

// False when the address does not parse (no scheme, no server, bad port).
// A scheme other than http/https parses with service kOther.
bool ParseUrl(const std::string& address, UrlParts& out);

class CAsnycHttp {
public:
    static constexpr int kAccessPreconfig = 0;
    static constexpr int kAccessDirect = 1;
    static constexpr int kAccessProxy = 3;

    CAsnycHttp(const std::string& server, bool https, int port, int connectMs, int sendMs, int receiveMs,
               int accessType, const std::string& proxy, const std::string& proxyUser,
               const std::string& proxyPassword);

    // GET of the object path (body must be empty: only GET is spoken). True
    // with the answer in response for a complete 2xx answer.
    bool Send(const std::string& object, const std::string& body, std::string& response);
    // GET of the object path into the stream; true for a complete 2xx answer.
    bool GetData(std::ostream& out, const std::string& object, const std::string& body);

    // When set and true, a running request stops soon with an error.
    void SetCancel(const std::atomic<bool>* cancel);

    const std::string& GetError() const { return m_error; }
    // As given to the constructor (for callers that check their arguments).
    int GetAccessType() const { return m_accessType; }
    const std::string& GetProxyText() const { return m_proxyText; }
    const platform::HttpOptions& GetOptions() const { return m_client.options(); }
    std::string UrlFor(const std::string& object) const;

private:
    std::string m_server;
    bool m_https;
    int m_port;
    int m_accessType;
    std::string m_proxyText;
    platform::HttpClient m_client;
    std::string m_error;
};
