/*
 * Resolves interface names to a table of known types, to expand or shorten a name or to tell its
 * bandwidth and medium. A query cuts the name into leading letters and a rest, then looks the
 * letters up in findLocked under the object's mutex. The table is filled from kTypes by the first
 * lookup, and again after Cleanup. A separate mutex guards the making and freeing of the single
 * instance.
 */
#include "outside/netaddrlib/InterfaceTypeCfg.h"

#include "platform/core/TextHelpers.h"

#include <cctype>

namespace {

using Medium = InterfaceTypeCfg::Medium;

struct TypeRow {
    const char* fullName;
    const char* shortNames; // comma-separated, the written form first
    int bandwidth;          // kbit/s
    Medium medium;
};

// Defaults as routers report them for an interface without a bandwidth command.
const TypeRow kTypes[] = {
    {"Ethernet", "Eth,Et", 10000, Medium::Broadcast},
    {"FastEthernet", "Fa", 100000, Medium::Broadcast},
    {"GigabitEthernet", "Gi", 1000000, Medium::Broadcast},
    {"TenGigabitEthernet", "Te", 10000000, Medium::Broadcast},
    {"FortyGigabitEthernet", "Fo", 40000000, Medium::Broadcast},
    {"HundredGigE", "Hu", 100000000, Medium::Broadcast},
    {"Port-channel", "Po", 1000000, Medium::Broadcast},
    {"Vlan", "Vl", 1000000, Medium::Broadcast},
    {"BVI", "BV", 10000, Medium::Broadcast},
    {"Serial", "Se", 1544, Medium::Serial},
    {"POS", "POS", 155520, Medium::Serial},
    {"Multilink", "Mu", 1544, Medium::Serial},
    {"Dialer", "Di", 56, Medium::Serial},
    {"BRI", "BR", 64, Medium::Serial},
    {"ATM", "AT", 155520, Medium::Other},
    {"Tunnel", "Tu", 100, Medium::Other},
    {"Loopback", "Lo", 8000000, Medium::Other},
    {"Null", "Nu", 10000000, Medium::Other},
};

// A static inside a function is built on first call, so Instance also works during the start-up of
// other static objects.
std::unique_ptr<InterfaceTypeCfg>& instanceSlot()
{
    static std::unique_ptr<InterfaceTypeCfg> slot;
    return slot;
}

std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

InterfaceTypeCfg::InterfaceTypeCfg() = default;
InterfaceTypeCfg::~InterfaceTypeCfg() = default;

InterfaceTypeCfg* InterfaceTypeCfg::Instance()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    // The constructor is private, so make_unique could not call it; a member function can use new.
    if (!slot)
        slot.reset(new InterfaceTypeCfg());
    return slot.get();
}

// Pointers got earlier from Instance dangle after this; the next Instance call makes a new object.
void InterfaceTypeCfg::Destroy()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot().reset();
}

void InterfaceTypeCfg::Cleanup()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_types.clear();
    // clear alone would keep the vector's capacity.
    m_types.shrink_to_fit();
}

namespace {

// The leading letters (and dashes) of an interface name.
std::size_t prefixLength(const std::string& name)
{
    size_t n = 0;
    // "FastEthernet0/1" gives 12, leaving "0/1"; the dash is accepted for "Port-channel". The cast
    // matters because isalpha is undefined for negative char values.
    while (n < name.size() && (std::isalpha(static_cast<unsigned char>(name[n])) || name[n] == '-'))
        ++n;
    return n;
}

} // namespace

// Tries full names, then short forms, then unique prefixes. The order matters: "Po" begins both
// "Port-channel" and "POS", but is settled as a short form before the prefix step could call it
// ambiguous. "Gig" matches only as a prefix, and "G" not at all. The pointer leads into m_types,
// so it is valid only while the lock is held.
const InterfaceTypeCfg::InterfaceType* InterfaceTypeCfg::findLocked(const std::string& prefix) const
{
    if (m_types.empty()) {
        for (const TypeRow& row : kTypes)
            m_types.push_back({row.fullName, platform::split(row.shortNames, ','), row.bandwidth, row.medium});
    }
    for (const InterfaceType& t : m_types)
        if (platform::iequals(prefix, t.fullName))
            return &t;
    for (const InterfaceType& t : m_types)
        for (const std::string& s : t.shortNames)
            if (platform::iequals(prefix, s))
                return &t;
    const InterfaceType* only = nullptr;
    if (prefix.size() >= 2) {
        for (const InterfaceType& t : m_types) {
            if (platform::startsWithNoCase(t.fullName, prefix)) {
                if (only)
                    return nullptr; // ambiguous
                only = &t;
            }
        }
    }
    return only;
}

std::optional<InterfaceTypeCfg::InterfaceType> InterfaceTypeCfg::find(const std::string& name, std::string* rest) const
{
    const size_t n = prefixLength(name);
    const std::string prefix = name.substr(0, n);
    // Set before the lookup, so the caller gets the rest even when no type is found.
    if (rest)
        *rest = name.substr(n);
    if (prefix.empty())
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_mutex);
    const InterfaceType* t = findLocked(prefix);
    // The copy is made before the lock is released, since Cleanup could free the entry right
    // after.
    return t ? std::optional<InterfaceType>(*t) : std::nullopt;
}

// Copies two plain values under the lock instead of the type's strings; both outputs stay
// untouched on false.
bool InterfaceTypeCfg::findTraits(const std::string& name, int& bandwidth, Medium& medium) const
{
    const std::string prefix = name.substr(0, prefixLength(name));
    if (prefix.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const InterfaceType* t = findLocked(prefix);
    if (!t)
        return false;
    bandwidth = t->bandwidth;
    medium = t->medium;
    return true;
}

int InterfaceTypeCfg::getBandwidth(const std::string& name) const
{
    int bandwidth = 0;
    Medium medium = Medium::Other;
    return findTraits(name, bandwidth, medium) ? bandwidth : 0;
}

// An unknown name is neither broadcast nor serial, so a false here does not imply the other.
bool InterfaceTypeCfg::isBroadcast(const std::string& name) const
{
    int bandwidth = 0;
    Medium medium = Medium::Other;
    return findTraits(name, bandwidth, medium) && medium == Medium::Broadcast;
}

bool InterfaceTypeCfg::isSerial(const std::string& name) const
{
    int bandwidth = 0;
    Medium medium = Medium::Other;
    return findTraits(name, bandwidth, medium) && medium == Medium::Serial;
}

std::string InterfaceTypeCfg::getFullIfNameFromBkn(const std::string& name) const
{
    std::string rest;
    const auto t = find(name, &rest);
    // "gi0/1" becomes "GigabitEthernet0/1": the table's spelling replaces the letters and the rest
    // is appended unchanged.
    return t ? t->fullName + rest : name;
}

std::string InterfaceTypeCfg::getIfNameBknFromMib(const std::string& name) const
{
    std::string rest;
    const auto t = find(name, &rest);
    // The first short form is used whatever the input was, so "Et0/1" comes back as "Eth0/1".
    return t && !t->shortNames.empty() ? t->shortNames.front() + rest : name;
}
