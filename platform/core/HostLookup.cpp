/*
 * Answers IPv4 forward and reverse look-ups within a time limit. Both public look-ups hand a
 * closure to runBounded, which runs it on a thread of its own and waits on a condition variable
 * for the result. Input that can be settled or refused without the resolver is answered before a
 * thread is started.
 */
#include "platform/core/HostLookup.h"

#include "platform/core/Ipv4.h"

#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Shared by the waiting caller and the worker. The mutex guards finished and result, and result
// may be read only once finished is true.
struct PendingLookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    HostLookupResult result;
};

// Runs `work` on a detached thread and waits at most `timeout` for it.
HostLookupResult runBounded(std::function<HostLookupResult()> work, std::chrono::milliseconds timeout)
{
    // Shared ownership keeps the mutex and the result alive for a worker that is still running
    // after the caller has timed out and returned.
    auto pending = std::make_shared<PendingLookup>();
    try {
        std::thread([pending, work = std::move(work)] {
            HostLookupResult r = work();
            // The look-up itself ran without the lock. Holding it during the look-up would keep
            // wait_for from returning at the time limit.
            std::lock_guard<std::mutex> lock(pending->mutex);
            pending->result = std::move(r);
            pending->finished = true;
            pending->done.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        HostLookupResult r;
        r.error = std::string("cannot start the look-up: ") + e.what();
        return r;
    }
    std::unique_lock<std::mutex> lock(pending->mutex);
    // The predicate covers a worker that finished before the wait began, as well as spurious
    // wake-ups.
    if (!pending->done.wait_for(lock, timeout, [&] { return pending->finished; })) {
        HostLookupResult r;
        r.error = "the look-up timed out";
        return r;
    }
    return pending->result;
}

HostLookupResult resolveName(const std::string& name)
{
    HostLookupResult r;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type stops getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        r.error = gai_strerror(rc);
        return r;
    }
    for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || !ai->ai_addr)
            continue;
        // getaddrinfo puts the canonical name in the first entry only, so it is taken once and
        // kept.
        if (r.officialName.empty() && ai->ai_canonname)
            r.officialName = ai->ai_canonname;
        sockaddr_in sin{};
        std::memcpy(&sin, ai->ai_addr, sizeof sin);
        const std::uint32_t a = ipv4FromNetworkOrder(sin.sin_addr.s_addr);
        bool seen = false;
        for (std::uint32_t x : r.addresses)
            seen = seen || x == a;
        if (!seen)
            r.addresses.push_back(a);
    }
    freeaddrinfo(list);
    r.ok = !r.addresses.empty();
    if (!r.ok)
        r.error = "no IPv4 address for the name";
    return r;
}

HostLookupResult resolveAddress(std::uint32_t address)
{
    HostLookupResult r;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = ipv4ToNetworkOrder(address);
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD turns an address without a name into an error; otherwise the numeric text would
    // come back as if it were a name.
    const int rc = getnameinfo(reinterpret_cast<const sockaddr*>(&sin), sizeof sin, host, sizeof host,
                               nullptr, 0, NI_NAMEREQD);
    if (rc != 0) {
        r.error = gai_strerror(rc);
        return r;
    }
    r.ok = true;
    r.officialName = host;
    r.addresses.push_back(address);
    return r;
}

} // namespace

HostLookupResult lookupHostIpv4(const std::string& name, std::chrono::milliseconds timeout)
{
    HostLookupResult r;
    // 253 characters is the longest a DNS name can be in text form. An embedded NUL would cut the
    // name short at c_str(), and a different host would be looked up.
    if (name.empty() || name.size() > 253 || name.find('\0') != std::string::npos) {
        r.error = "invalid host name";
        return r;
    }
    if (const auto a = parseIpv4(name)) {
        r.ok = true;
        r.officialName = name;
        r.addresses.push_back(*a);
        return r;
    }
    // The resolver would read loose numeric forms ("10.1.1" as 10.1.0.1,
    // "010.0.0.1" as octal); none of them is a name, so they are refused.
    in_addr loose{};
    if (inet_aton(name.c_str(), &loose) != 0) {
        r.error = "not a valid IPv4 address";
        return r;
    }
    // The name is captured by value because the worker may outlive the caller's string.
    return runBounded([name] { return resolveName(name); }, timeout);
}

HostLookupResult lookupAddressName(std::uint32_t address, std::chrono::milliseconds timeout)
{
    return runBounded([address] { return resolveAddress(address); }, timeout);
}

std::string localHostName()
{
    char buf[256] = {};
    // One byte less than the zeroed buffer is offered, so even a cut-off name stays terminated.
    if (gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return buf;
}

} // namespace platform
