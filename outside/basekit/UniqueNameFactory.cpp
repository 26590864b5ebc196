/*
 * Keeps a set of taken names and finds a free one by counting up from 1.
 */
#include "outside/basekit/UniqueNameFactory.h"

void UniqueNameFactory::UpdateName(const std::string& oldName, const std::string& newName)
{
    // Erasing first lets a rename that changes only the case store the new spelling; the set would
    // otherwise treat it as already present.
    m_names.erase(oldName);
    m_names.insert(newName);
}

std::string UniqueNameFactory::New(bool reserve)
{
    // A rule that refuses every candidate must not hang the caller.
    for (unsigned long n = 1; n <= 1000000; ++n) {
        std::string candidate = m_prefix + std::to_string(n);
        if (m_names.count(candidate) || (m_rule && !m_rule->IsAcceptable(candidate)))
            continue;
        if (reserve)
            m_names.insert(candidate);
        return candidate;
    }
    return std::string();
}
