#include "outside/netaddrlib/RoutingTable.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// A route type: decimal digits only, within the int range.
bool routeTypeOf(const std::string& text, int& out)
{
    const char* const end = text.data() + text.size();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

} // namespace

bool RoutingTable::ReadRTData(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Clear();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ReadRTText(text.str());
}

bool RoutingTable::ReadRTText(const std::string& text)
{
    std::vector<RoutingTableEntry> read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::string dest, type, nextHop, iface;
        int routeType = 0;
        if (!(fields >> dest) || dest[0] == '#')
            continue;
        IpLocation loc;
        if (!(fields >> type >> nextHop >> iface) || !IpLocation::fromText(dest, loc) ||
            !routeTypeOf(type, routeType)) {
            Clear();
            return false;
        }
        RoutingTableEntry e;
        e.index = static_cast<int>(read.size());
        e.dest = loc.network();
        e.mask = loc.getMask();
        e.routeType = routeType;
        e.nextHop = nextHop == "-" ? std::string() : nextHop;
        e.outInterface = iface == "-" ? std::string() : iface;
        read.push_back(e);
    }
    m_entries = std::move(read);
    Reindex();
    return true;
}

void RoutingTable::Clear()
{
    m_entries.clear();
    m_byDestination.clear();
}

void RoutingTable::Reindex()
{
    m_byDestination.clear();
    for (const auto& e : m_entries)
        m_byDestination[{e.dest.value(), e.mask.value()}].push_back(e.index);
}

void RoutingTable::AddEntry(RoutingTableEntry entry)
{
    entry.index = static_cast<int>(m_entries.size());
    m_byDestination[{entry.dest.value(), entry.mask.value()}].push_back(entry.index);
    m_entries.push_back(std::move(entry));
}

std::vector<const RoutingTableEntry*> RoutingTable::GetRTEntryList(const std::set<int>* filter) const
{
    std::vector<const RoutingTableEntry*> out;
    if (!filter) {
        out.reserve(m_entries.size());
        for (const auto& e : m_entries)
            out.push_back(&e);
        return out;
    }
    for (int index : *filter)
        if (const RoutingTableEntry* e = GetRTEntryByIndex(index))
            out.push_back(e);
    return out;
}

const RoutingTableEntry* RoutingTable::GetRTEntryByIndex(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

const RoutingTableEntry* RoutingTable::GetRouteEntry(const IpLocation& location) const
{
    const auto it = m_byDestination.find({location.network().value(), location.getMask().value()});
    return it == m_byDestination.end() ? nullptr : &m_entries[static_cast<std::size_t>(it->second.front())];
}

std::vector<const RoutingTableEntry*> RoutingTable::GetRouteEntries(const IpLocation& location) const
{
    std::vector<const RoutingTableEntry*> out;
    const auto it = m_byDestination.find({location.network().value(), location.getMask().value()});
    if (it != m_byDestination.end())
        for (int index : it->second)
            out.push_back(&m_entries[static_cast<std::size_t>(index)]);
    return out;
}

const RoutingTableEntry* RoutingTable::GetPossibleEntry(const IpLocation& location) const
{
    const RoutingTableEntry* best = nullptr;
    for (const auto& e : m_entries)
        if (e.location().contains(location.getAddress()) &&
            (!best || e.mask.getMaskLength() > best->mask.getMaskLength()))
            best = &e;
    return best;
}

std::set<int> RoutingTable::FilterSubnet(const IpLocation& location) const
{
    std::set<int> out;
    for (const auto& e : m_entries)
        if (location.contains(e.location()))
            out.insert(e.index);
    return out;
}

std::set<int> RoutingTable::FilterSubnet(const SubnetEntry& subnet) const
{
    const IpLocation location(subnet.addr, subnet.mask);
    std::set<int> out = FilterSubnet(location);
    if (const RoutingTableEntry* carrier = GetPossibleEntry(location))
        for (const RoutingTableEntry* e : GetRouteEntries(carrier->location()))
            out.insert(e->index);
    return out;
}

std::set<int> RoutingTable::FilterSubnetList(const SubnetListData& list) const
{
    std::set<int> out;
    for (const SubnetEntry& subnet : list.GetSubnetList()) {
        const std::set<int> one = FilterSubnet(subnet);
        out.insert(one.begin(), one.end());
    }
    return out;
}
