/*
 * Derives a path's end addresses by scanning its elements from the front for the source and from
 * the back for the destination; elements added later need a new call.
 */
#include "netlattice/SimPath.h"

void SimPath::SetSrcIPByPathElement()
{
    // Cleared first, so a path without addresses doesn't keep an earlier result.
    m_srcIp.clear();
    for (const PathElement& e : m_elements)
        if (!e.address.empty()) {
            m_srcIp = e.address;
            return;
        }
}

void SimPath::SetDestIPByPathElement()
{
    m_destIp.clear();
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if (!it->address.empty()) {
            m_destIp = it->address;
            return;
        }
}
