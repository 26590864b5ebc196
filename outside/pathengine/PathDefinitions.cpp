/*
 * Looks up the scripted result for a data set by exact name and returns a copy; the live and stop
 * arguments have no effect. A path or propagation without a script yields a result whose message
 * names the data set.
 */
#include "outside/pathengine/PathDefinitions.h"

std::vector<RoutingPath> P2pDime::discoverPath(const std::string& dataSet, bool) const
{
    const auto it = m_scripts.find(dataSet);
    if (it != m_scripts.end())
        return it->second;
    RoutingPath failed;
    failed.setSrcIp(m_src.getIpAddress());
    failed.setDestIp(m_dest.getIpAddress());
    failed.setMessage("no path in data set " + dataSet);
    return {failed};
}

bool P2pDime::getLastReference(std::vector<RoutingPath*>& out)
{
    if (!m_hasReference)
        return false;
    // The pointers lead into m_reference and hold only until SetLastReference replaces it or this
    // object goes.
    for (auto& p : m_reference)
        out.push_back(&p);
    return true;
}

RoutePropagationResult RoutePropagation::discover(const std::string& dataSet, bool) const
{
    const auto it = m_scripts.find(dataSet);
    if (it != m_scripts.end())
        return it->second;
    RoutePropagationResult failed;
    failed.setMessage("no propagation in data set " + dataSet);
    return failed;
}

Mp2mpResult Mp2mpConnection::discover(const std::string& dataSet, const volatile bool*, bool) const
{
    const auto it = m_scripts.find(dataSet);
    // This result is a plain map with no message, so an unknown data set looks like an empty one.
    return it != m_scripts.end() ? it->second : Mp2mpResult();
}
