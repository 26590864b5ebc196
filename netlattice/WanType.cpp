/*
 * Converts between encapsulation numbers and names by a linear scan of one table, which both
 * directions share.
 */
#include "netlattice/WanType.h"

#include <strings.h>

namespace {
struct Name {
    int type;
    const char* text;
};
// The numbers must agree with the WAN_ENCAP constants in WanType.h, which nothing checks at
// compile time. Names must differ by more than case, since StringTo returns the first match.
constexpr Name kNames[] = {
    {-1, "unknown"},
    {0, "aal5"},
    {1, "arpa"},
    {2, "atm ces"},
    {3, "atm dxi"},
    {4, "atm"},
    {5, "default"},
    {6, "frame relay cisco"},
    {7, "frame relay"},
    {8, "frame relay ietf"},
    {9, "hdh"},
    {10, "hdlc serial"},
    {11, "IPX"},
    {12, "ISL"},
    {13, "ISO1"},
    {14, "lapb dce"},
    {15, "lapb"},
    {16, "multi lapb dce"},
    {17, "multi lapb"},
    {18, "PPP"},
    {19, "SDE"},
    {20, "sdlc primary"},
    {21, "sdlc secondary"},
    {22, "slip"},
    {23, "smds"},
    {24, "snap"},
    {25, "stun"},
    {26, "X25 BFE"},
    {27, "X25 DCE DDN"},
    {28, "X25 DCE"},
    {29, "X25 DCE IETF"},
    {30, "X25 DDN"},
    {31, "X25 DTE BFE"},
    {32, "X25 DTE DDN"},
    {33, "X25 DTE"},
    {34, "X25 DTE IETF"},
    {35, "X25"},
    {36, "X25 IETF"},
};
} // namespace

std::string WanType::ToString(int type)
{
    for (const Name& n : kNames)
        if (n.type == type)
            return n.text;
    return "unknown";
}

int WanType::StringTo(const char* text)
{
    if (!text)
        return WAN_ENCAP_UNKNOWN;
    for (const Name& n : kNames) {
        // The underscores go into a copy, leaving the table's blanks for ToString. Entry 3 becomes
        // "atm_dxi", so "ATM_DXI" gives 3, while "atm dxi" with a blank matches nothing and gives
        // -1.
        std::string joined = n.text;
        for (char& c : joined)
            if (c == ' ')
                c = '_';
        if (strcasecmp(joined.c_str(), text) == 0)
            return n.type;
    }
    return WAN_ENCAP_UNKNOWN;
}
