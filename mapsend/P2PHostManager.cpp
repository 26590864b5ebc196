/*
 * Keeps the last answer to the online users' request in one list, which each load clears and
 * refills. GetHosts asks the server again, while GetHost searches only what the last load brought.
 */
#include "mapsend/P2PHostManager.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/CXXmlHelper.h"
#include "outside/netsense/CXHttpXml.h"

#include <log4cpp/Category.hh>

#include <memory>

P2PHostManager* P2PHostManager::Instance()
{
    // A failed first load still leaves a usable manager with an empty list.
    static const std::unique_ptr<P2PHostManager> manager = [] {
        auto m = std::make_unique<P2PHostManager>();
        m->Load();
        return m;
    }();
    return manager.get();
}

std::string P2PHostManager::BuildRequest(const std::string& sessionId)
{
    CXXmlHelper doc;
    doc.SetNodeAttr("request", "type", kRequestType);
    doc.SetNodeValue("request sessionId", sessionId);
    return doc.str("<?xml version=\"1.0\"?>\r\n");
}

int P2PHostManager::Load()
{
    m_hosts.clear();
    const std::string request = BuildRequest(CGlobalSet::Instance()->GetSessionId());
    std::string answer, error;
    if (!CXHttpXml::SendRecvHttpXml(request, answer, error))
        return 0;
    CXXmlHelper doc;
    if (!doc.LoadXml(answer)) {
        log4cpp::Category::getInstance("mapsend").warn("the online users' answer is no XML: " + doc.GetLastError());
        return 0;
    }
    for (const XmlNode& user : doc.SelectNodes("//user"))
        m_hosts.push_back(_P2PHOST{CXXmlHelper::GetNodeValue(user), CXXmlHelper::GetNodeAttr(user, "ip"), 0});
    return 1;
}

std::list<_P2PHOST>& P2PHostManager::GetHosts()
{
    Load();
    // The caller gets the member itself, so the next load empties the list it holds.
    return m_hosts;
}

int P2PHostManager::GetHost(const std::string& key, _P2PHOST& host) const
{
    for (const _P2PHOST& h : m_hosts) {
        if (h.name == key || h.ip == key) {
            host = h;
            return 1;
        }
    }
    return 0;
}
