#pragma once
// Conversions between the forms of an IPv4 mask: 32-bit value, prefix length
// and dotted text, and the class mask of an address.
#include <cstdint>
#include <string>

class IpMask {
public:
    // A (0-127) 255.0.0.0, B (128-191) 255.255.0.0, C (192-223) 255.255.255.0;
    // multicast and reserved addresses get 255.255.255.255.
    static std::uint32_t classMaskOf(std::uint32_t address);

    // Lengths outside 0..32 are refused (false, `mask` unchanged).
    static bool maskFromLength(int length, std::uint32_t& mask);
    // The length of a contiguous mask, -1 for any other value.
    static int lengthOfMask(std::uint32_t mask);
    static bool isContiguous(std::uint32_t mask) { return lengthOfMask(mask) >= 0; }

    // "255.255.255.0" for 24; empty for a length outside 0..32.
    static std::string textFromLength(int length);
    // The length of a dotted contiguous mask, -1 otherwise.
    static int lengthFromText(const std::string& text);
    static bool isValidMaskText(const std::string& text) { return lengthFromText(text) >= 0; }
};
