/*
 * Expands a short interface name, cuts it before the first digit and looks the rest up without
 * regard to case. The table is created on the first lookup, and one mutex guards it against
 * Release.
 */
#include "outside/basekit/DefaultBandwidth.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "outside/basekit/CXIfNameTranslator.h"
#include "platform/core/TextHelpers.h"

namespace {

std::mutex g_lock;
std::unique_ptr<std::map<std::string, int, platform::ILess>> g_table;

// The caller must hold g_lock for as long as it uses the reference, since Release destroys the
// map.
const std::map<std::string, int, platform::ILess>& table()
{
    if (!g_table)
        g_table = std::make_unique<std::map<std::string, int, platform::ILess>>(
            std::map<std::string, int, platform::ILess>{
                {"Ethernet", 10000}, {"FastEthernet", 100000}, {"GigabitEthernet", 1000000},
                {"TenGigabitEthernet", 10000000}, {"Serial", 1544}, {"Loopback", 8000000}, {"Tunnel", 9},
                {"Vlan", 1000000}, {"Port-channel", 1000000}, {"Multilink", 1544}, {"Dialer", 64},
                {"BRI", 64}, {"ATM", 155000}, {"POS", 155000}, {"Hssi", 45045}, {"Async", 115},
                {"BVI", 10000}, {"Virtual-Template", 100000}, {"Null", 10000000}});
    return *g_table;
}

} // namespace

int DefaultBandwidth::GetDefaultBandwidth(const std::string& name)
{
    // "Fa0/1" becomes "FastEthernet0/1"; the scan stops at index 12, which leaves "FastEthernet".
    const std::string full = CXIfNameTranslator::Instance()->GetFullIfNameFromBkn(name);
    std::size_t end = 0;
    // The cast is needed because isdigit is undefined for negative char values.
    while (end < full.size() && !std::isdigit(static_cast<unsigned char>(full[end])))
        ++end;
    const std::string prefix = platform::trim(full.substr(0, end));
    std::lock_guard<std::mutex> g(g_lock);
    const auto& t = table();
    const auto it = t.find(prefix);
    return it == t.end() ? 0 : it->second;
}

void DefaultBandwidth::Release()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_table.reset();
}
