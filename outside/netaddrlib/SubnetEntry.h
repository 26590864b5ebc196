#pragma once
// A subnet record shared with the network model: address and mask as
// host-order 32-bit numbers, then a number, an address and a text that some
// callers leave at zero and empty. Sets and maps order it by address, then
// mask, both unsigned; the other members take no part in order or equality.
#include "outside/netaddrlib/IpAddress.h"

#include <cstdint>
#include <string>

struct SubnetEntry {
    SubnetEntry() = default;
    SubnetEntry(std::uint32_t address, std::uint32_t maskValue, int num = 0, const IpAddress& ip = IpAddress(),
                const std::string& txt = std::string())
        : addr(address), mask(maskValue), number(num), ipAddress(ip), text(txt)
    {
    }

    std::uint32_t addr = 0;
    std::uint32_t mask = 0;
    int number = 0;
    IpAddress ipAddress;
    std::string text;

    bool operator<(const SubnetEntry& o) const { return addr != o.addr ? addr < o.addr : mask < o.mask; }
    bool operator==(const SubnetEntry& o) const { return addr == o.addr && mask == o.mask; }
    bool operator!=(const SubnetEntry& o) const { return !(*this == o); }
};
