/*
 * Reads a port list in one pass, cutting it into a prefix, an optional range start and a final
 * number, and puts the resulting names into a VlanInfo. The budget is the caller's own counter, so
 * several texts can draw on one allowance.
 */
#include "switchfacts/ParserPorts.h"

#include "switchfacts/VlanInfo.h"

bool ParserPorts::parse(const std::string& text, void* target)
{
    if (!target)
        return false;
    auto* vlan = static_cast<VlanInfo*>(target);
    bool allTaken = true;
    std::string prefix;
    int from = -1;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool last = i + 1 == n;
        // In "Fa0/1-3" the slash makes the prefix "Fa0/", the hyphen sets from to 1, and the last
        // character closes the item with to = 3. A hyphen right after a 'p' stays part of the
        // token.
        if (c == '/' && !last) {
            prefix += text.substr(start, i - start) + "/";
            start = i + 1;
        } else if (c == '-' && !last && i != 0 && text[i - 1] != 'p') {
            from = parserTokenValue(text.substr(start, i - start));
            start = i + 1;
        } else if (c == ' ' && !last) {
            from = -1;
            start = i + 1;
        } else if (c == ',' || last) {
            const std::string token = c == ',' ? text.substr(start, i - start) : text.substr(start);
            if (prefix.empty()) {
                // An empty item names no port.
                if (!token.empty()) {
                    if (!spend(1))
                        return false;
                    vlan->getPortNames().insert(token);
                }
            } else {
                const int to = parserTokenValue(token);
                const int first = from == -1 ? to : from;
                const long long names = first > to ? 0 : static_cast<long long>(to) - first + 1;
                // A range over the limit is not charged, since addPortRange refuses it and the
                // reading goes on. The count is a long long because to - first could overflow an
                // int.
                if (names <= VlanInfo::MaxPortRange && !spend(static_cast<std::size_t>(names)))
                    return false;
                if (!vlan->addPortRange(prefix, first, to))
                    allTaken = false;
            }
            prefix.clear();
            from = -1;
            start = i + 1;
        }
    }
    return allTaken;
}

bool ParserPorts::spend(std::size_t names)
{
    if (!m_budget)
        return true;
    // Names are charged before they are inserted, so a repeated name costs as well.
    if (names > *m_budget) {
        *m_budget = 0;
        return false;
    }
    *m_budget -= names;
    return true;
}
