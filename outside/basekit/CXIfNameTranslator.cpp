/*
 * Converts interface names between long and short form by swapping the leading letters and keeping
 * the rest. Both directions split the name with prefixOf and look the prefix up in the same table,
 * comparing without regard to case.
 */
#include "outside/basekit/CXIfNameTranslator.h"

#include <cctype>
#include <cstring>

#include "platform/core/TextHelpers.h"

namespace {

struct Pair {
    const char* full;
    const char* brief;
};

// Longer full names first so that "TenGigabitEthernet" is not read as a
// "GigabitEthernet" with a prefix.
const Pair kNames[] = {
    {"TenGigabitEthernet", "Te"}, {"GigabitEthernet", "Gi"}, {"FastEthernet", "Fa"}, {"Ethernet", "Et"},
    {"Port-channel", "Po"}, {"Serial", "Se"}, {"Loopback", "Lo"}, {"Tunnel", "Tu"}, {"Vlan", "Vl"},
    {"Multilink", "Mu"}, {"Dialer", "Di"}, {"Virtual-Template", "Vt"}, {"ATM", "AT"}, {"POS", "PO"},
    {"Hssi", "Hs"}, {"BVI", "BV"}, {"Async", "As"}, {"Null", "Nu"}, {"BRI", "BR"},
};

// The letters before the first digit (or the whole name).
std::string prefixOf(const std::string& name)
{
    // "GigabitEthernet0/1" gives "GigabitEthernet", leaving "0/1" for the caller to append. A name
    // that starts with a digit gives an empty prefix.
    std::size_t i = 0;
    while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i])))
        ++i;
    return name.substr(0, i);
}

} // namespace

CXIfNameTranslator* CXIfNameTranslator::Instance()
{
    static CXIfNameTranslator translator;   // stateless
    return &translator;
}

std::string CXIfNameTranslator::GetIfNameBknFromFull(const std::string& fullName) const
{
    const std::string prefix = prefixOf(fullName);
    for (const Pair& p : kNames)
        if (platform::iequals(prefix, p.full))
            return p.brief + fullName.substr(prefix.size());
    return fullName;
}

std::string CXIfNameTranslator::GetFullIfNameFromBkn(const std::string& shortName) const
{
    const std::string prefix = prefixOf(shortName);
    for (const Pair& p : kNames)
        if (platform::iequals(prefix, p.brief))
            return p.full + shortName.substr(prefix.size());
    // An unknown prefix, or a name already in full form, comes back unchanged.
    return shortName;
}
