/*
 * Converts between dotted-quad text and host-order 32-bit addresses, and reads mask lengths. Both
 * parsers build the number in a local and write `out` only after the last check, which is what
 * keeps it unchanged on failure. The optional and yes/no forms go through the same parser, so they
 * accept exactly the same texts.
 */
#include "platform/core/Ipv4.h"

#include <arpa/inet.h>

namespace platform {

bool parseIpv4(std::string_view text, std::uint32_t& out)
{
    // The longest valid text is "255.255.255.255".
    if (text.empty() || text.size() > 15)
        return false;
    std::uint32_t value = 0;
    int octets = 0;
    size_t i = 0;
    while (true) {
        const size_t start = i;
        unsigned octet = 0;
        // Stopping after three digits keeps octet at 999 or less; a fourth digit then fails the
        // dot or end test below.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3)
            octet = octet * 10 + static_cast<unsigned>(text[i++] - '0');
        const size_t digits = i - start;
        if (digits == 0 || octet > 255 || (digits > 1 && text[start] == '0'))
            return false;
        value = (value << 8) | octet;
        ++octets;
        if (octets == 4)
            break;
        if (i >= text.size() || text[i] != '.')
            return false;
        ++i;
    }
    if (i != text.size())
        return false;
    out = value;
    return true;
}

std::optional<std::uint32_t> parseIpv4(std::string_view text)
{
    std::uint32_t v = 0;
    if (!parseIpv4(text, v))
        return std::nullopt;
    return v;
}

bool isIpv4(std::string_view text)
{
    std::uint32_t v = 0;
    return parseIpv4(text, v);
}

std::string formatIpv4(std::uint32_t a)
{
    std::string s;
    s.reserve(15);
    for (int shift = 24; shift >= 0; shift -= 8) {
        s += std::to_string((a >> shift) & 0xFFu);
        if (shift)
            s += '.';
    }
    return s;
}

std::uint32_t ipv4ToNetworkOrder(std::uint32_t hostOrder) { return htonl(hostOrder); }
std::uint32_t ipv4FromNetworkOrder(std::uint32_t networkOrder) { return ntohl(networkOrder); }

bool parseMaskLength(std::string_view s, int& out)
{
    // At most two characters, so v cannot pass 99 before the range test.
    if (s.empty() || s.size() > 2 || (s.size() == 2 && s[0] == '0'))
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > 32)
        return false;
    out = v;
    return true;
}

} // namespace platform
