#pragma once
// A device's routing table read from a text file of our own:
//   # comment
//   <destination>/<mask length or dotted mask> <route type> <next hop> <interface>
// one route per line, fields separated by blanks or tabs. Route type 3 is a
// connected route; next hop and interface may be "-" for none. A destination
// with several equal-cost next hops has several lines. Entries are numbered
// from 0 in file order (their index).
#include "outside/netaddrlib/IpLocation.h"
#include "outside/netaddrlib/SubnetListData.h"

#include <cstdint>
#include <map>
#include <utility>

#include <set>
#include <string>
#include <vector>

struct RoutingTableEntry {
    static constexpr int kConnected = 3;

    int index = -1;
    IpAddress dest;
    IpAddress mask;
    int routeType = 0;
    std::string nextHop;
    std::string outInterface;

    IpLocation location() const { return IpLocation(dest, mask); }
    // Same route: destination, mask, type, next hop and interface agree.
    bool sameRoute(const RoutingTableEntry& o) const
    {
        return dest == o.dest && mask == o.mask && routeType == o.routeType && nextHop == o.nextHop &&
               outInterface == o.outInterface;
    }
};

class RoutingTable {
public:
    RoutingTable() = default;

    void SetDeviceName(const std::string& name) { m_deviceName = name; }
    const std::string& GetDeviceName() const { return m_deviceName; }

    // Replaces the entries with the file's. False, with the table empty, when
    // the file cannot be read or a line is not a route.
    bool ReadRTData(const std::string& path);
    bool ReadRTText(const std::string& text);
    void AddEntry(RoutingTableEntry entry);
    void Clear();

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // The entries whose index is in filter (all with a null filter), in index order.
    std::vector<const RoutingTableEntry*> GetRTEntryList(const std::set<int>* filter) const;
    // Null for an index outside the table.
    const RoutingTableEntry* GetRTEntryByIndex(int index) const;
    // The first entry whose destination and mask equal the location's network.
    const RoutingTableEntry* GetRouteEntry(const IpLocation& location) const;
    // Every entry whose destination and mask equal the location's network
    // (the equal-cost routes to it), in index order.
    std::vector<const RoutingTableEntry*> GetRouteEntries(const IpLocation& location) const;
    // The entry the table would forward the location's address by: the
    // longest matching prefix, first in file order among equals; null when none.
    const RoutingTableEntry* GetPossibleEntry(const IpLocation& location) const;
    // Indexes of the entries whose destination network lies inside the location.
    std::set<int> FilterSubnet(const IpLocation& location) const;
    // The entries that concern a subnet record: those inside it, and the
    // routes (all equal-cost ones) the table forwards the subnet's address by.
    // For a list, the merged sets of its subnets.
    std::set<int> FilterSubnet(const SubnetEntry& subnet) const;
    std::set<int> FilterSubnetList(const SubnetListData& list) const;

private:
    std::string m_deviceName;
    std::vector<RoutingTableEntry> m_entries;   // an entry's index is its position
    // (destination network key, entry index), sorted: the entries of one
    // destination stand together, in index order.
    std::vector<std::pair<std::uint64_t, int>> m_byDestination;

    static std::uint64_t KeyOf(std::uint32_t address, std::uint32_t mask)
    {
        return (static_cast<std::uint64_t>(address) << 32) | mask;
    }
    // The index run of the location's network.
    std::pair<std::vector<std::pair<std::uint64_t, int>>::const_iterator,
              std::vector<std::pair<std::uint64_t, int>>::const_iterator>
    DestinationRun(const IpLocation& location) const;

    void Reindex();
};
