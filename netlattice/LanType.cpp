/*
 * Translates LAN media codes to names and back by walking one table, in which several names may
 * share a code.
 */
#include "netlattice/LanType.h"

#include <strings.h>

namespace {
struct Name {
    int type;
    const char* text;
};
// ToString uses the first name of each type.
constexpr Name kNames[] = {
    {-1, "unknown"},          {0, "ethernet"},         {0, "fast_ethernet"}, {0, "gigabite_ethernet"},
    {0, "vlan"},              {1, "tokenring"},        {2, "fddi"},          {3, "extended_lan"},
    {4, "virtual_tokenring"}, {5, "atm"},              {6, "wan_cloud"},     {7, "channel"},
};
} // namespace

std::string LanType::ToString(int type)
{
    // Code 0 stops at "ethernet", so "vlan", read as 0, comes back as "ethernet".
    for (const Name& n : kNames)
        if (n.type == type)
            return n.text;
    return std::string();
}

int LanType::StringTo(const char* text)
{
    if (!text)
        return LAN_TYPE_UNKNOWN;
    // The listed name "unknown" gives -1 too, just like a text that matches nothing.
    for (const Name& n : kNames)
        if (strcasecmp(n.text, text) == 0)
            return n.type;
    return LAN_TYPE_UNKNOWN;
}
