/*
 * Reads the server address and time limit from the settings, or takes them from the caller, and
 * performs one blocking POST per call. Both outputs are cleared first, so after a call either the
 * answer or the error describes that call and nothing is left from an earlier one.
 */
#include "outside/netsense/CXHttpXml.h"

#include "outside/basekit/CGlobalSet.h"
#include "platform/core/HttpClient.h"

#include <log4cpp/Category.hh>

#include <algorithm>

namespace {
constexpr const char* kSection = "Server";
}

CXHttpXml::CXHttpXml() : m_timeout(std::chrono::seconds(kDefaultTimeoutSeconds))
{
    CConf* conf = CGlobalSet::Instance()->GetSecondConf();
    m_url = conf->GetStringValue(kSection, "Url", "");
    const int seconds = conf->GetIntValue(kSection, "Timeout", kDefaultTimeoutSeconds);
    // Zero or a negative setting falls back to the default, so Timeout = 0 gives 10 seconds.
    m_timeout = std::chrono::seconds(seconds > 0 ? seconds : kDefaultTimeoutSeconds);
}

CXHttpXml::CXHttpXml(std::string url, std::chrono::milliseconds timeout) : m_url(std::move(url)), m_timeout(timeout) {}

bool CXHttpXml::SendRecv(const std::string& request, std::string& answer, std::string& error) const
{
    answer.clear();
    error.clear();
    if (m_url.empty()) {
        error = "No server address is set";
        return false;
    }
    platform::HttpOptions options;
    // Connecting may not outlast the whole exchange: a 500 ms limit also caps the connect limit at
    // 500 ms.
    options.connectTimeout = std::min(m_timeout, options.connectTimeout);
    options.totalTimeout = m_timeout;
    // A redirect is not followed, so the request with its session id goes only to the set address.
    options.followRedirects = false;
    const platform::HttpResult result =
        platform::HttpClient(options).post(m_url, request, "text/xml; charset=utf-8");
    if (!result.ok) {
        error = result.error;
        // The request carries the session id: only the address and reason go to the log.
        log4cpp::Category::getInstance("netsense").warn("XML request to " + m_url + " failed: " + error);
        return false;
    }
    answer = result.body;
    return true;
}

bool CXHttpXml::SendRecvHttpXml(const std::string& request, std::string& answer, std::string& error)
{
    return CXHttpXml().SendRecv(request, answer, error);
}
