#pragma once
// IPv4 addresses as host-order 32-bit values and their strict dotted-quad text.
// Strict means exactly four decimal octets 0-255 without signs, blanks or
// leading zeros: the permissive forms of inet_addr ("1.2", "0x7f.1",
// "010.0.0.1" read as octal) are refused because users and files mean decimal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Parses "a.b.c.d"; false leaves `out` unchanged.
bool parseIpv4(std::string_view text, std::uint32_t& out);
std::optional<std::uint32_t> parseIpv4(std::string_view text);
bool isIpv4(std::string_view text);

std::string formatIpv4(std::uint32_t hostOrder);

// A mask length "0" to "32": decimal, no sign, no leading zero.
bool parseMaskLength(std::string_view text, int& out);

// Network byte order as stored in sockaddr_in.
std::uint32_t ipv4ToNetworkOrder(std::uint32_t hostOrder);
std::uint32_t ipv4FromNetworkOrder(std::uint32_t networkOrder);

} // namespace platform
