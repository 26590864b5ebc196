#pragma once
// Host-name look-up for IPv4 (forward and reverse) with a time limit, and the
// local host name. The resolver call itself cannot be interrupted, so it runs
// on a worker thread of its own; a call that outlasts the limit is answered as
// a failure and the worker finishes on its own, owning only its shared state.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct HostLookupResult {
    bool ok = false;
    std::string officialName;           // canonical name, when the resolver gives one
    std::vector<std::uint32_t> addresses; // host order, in the resolver's order, no repeats
    std::string error;                  // reason when !ok
};

inline constexpr std::chrono::milliseconds kDefaultLookupTimeout{5000};

// A dotted-quad name answers itself without asking the resolver; the loose
// numeric forms that the resolver would accept ("10.1", "0x7f.1") are refused.
HostLookupResult lookupHostIpv4(const std::string& name,
                                std::chrono::milliseconds timeout = kDefaultLookupTimeout);

// Reverse look-up; ok only when a name (not the address text) is known.
HostLookupResult lookupAddressName(std::uint32_t hostOrderAddress,
                                   std::chrono::milliseconds timeout = kDefaultLookupTimeout);

// gethostname; empty when it fails.
std::string localHostName();

} // namespace platform
