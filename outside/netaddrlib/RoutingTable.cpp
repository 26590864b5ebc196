#include "outside/netaddrlib/RoutingTable.h"

#include <fstream>
#include <sstream>

bool RoutingTable::ReadRTData(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_entries.clear();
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
        if (!(fields >> dest) || dest[0] == '#')
            continue;
        IpLocation loc;
        if (!(fields >> type >> nextHop >> iface) || !IpLocation::fromText(dest, loc) ||
            type.find_first_not_of("0123456789") != std::string::npos) {
            m_entries.clear();
            return false;
        }
        RoutingTableEntry e;
        e.index = static_cast<int>(read.size());
        e.dest = loc.network();
        e.mask = loc.getMask();
        e.routeType = std::stoi(type);
        e.nextHop = nextHop == "-" ? std::string() : nextHop;
        e.outInterface = iface == "-" ? std::string() : iface;
        read.push_back(e);
    }
    m_entries = std::move(read);
    return true;
}

void RoutingTable::AddEntry(RoutingTableEntry entry)
{
    entry.index = static_cast<int>(m_entries.size());
    m_entries.push_back(std::move(entry));
}

std::vector<const RoutingTableEntry*> RoutingTable::GetRTEntryList(const std::set<int>* filter) const
{
    std::vector<const RoutingTableEntry*> out;
    for (const auto& e : m_entries)
        if (!filter || filter->count(e.index))
            out.push_back(&e);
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
    const IpAddress net = location.network();
    for (const auto& e : m_entries)
        if (e.dest == net && e.mask == location.getMask())
            return &e;
    return nullptr;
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
