/*
 * Parses route lines into entries and answers exact, longest-prefix and containment queries over
 * them. Entries stay in file order, and an index sorted by destination and mask points back into
 * them, so both must change together. Reading builds a separate list first, then moves it in and
 * rebuilds the index; adding one route updates both in place. The queries return pointers into the
 * entry list, which hold only until the table is next read, added to or cleared.
 */
#include "outside/netaddrlib/RoutingTable.h"

#include "platform/core/FileText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

// A route type: decimal digits only, within the int range.
bool routeTypeOf(std::string_view text, int& out)
{
    const char* const end = text.data() + text.size();
    // The digit check comes first because from_chars would accept a minus sign. A number such as
    // 2147483648 passes it and is then refused as out of range for a 32-bit int.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

// The blanks that separate fields (those of the C locale).
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Up to `count` blank-separated fields of the line; the number found.
int splitFields(std::string_view line, std::string_view* fields, int count)
{
    // The fields are views into the line, so they last no longer than the text behind it. Reading
    // stops at the count, so with four fields wanted a fifth word is ignored.
    int found = 0;
    std::size_t i = 0;
    while (found < count) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        fields[found++] = line.substr(start, i - start);
    }
    return found;
}

} // namespace

bool RoutingTable::ReadRTData(const std::string& path)
{
    std::string text;
    if (!platform::ReadFileText(path, text)) {
        // A failed read also drops the routes held before, so a caller cannot go on with stale
        // ones.
        Clear();
        return false;
    }
    return ReadRTText(text);
}

bool RoutingTable::ReadRTText(const std::string& text)
{
    std::vector<RoutingTableEntry> read;
    const std::string_view all(text);
    // One route a line, as a rule: the entries are made in place, and a
    // table with many comment lines gives back what it did not use.
    std::size_t lines = 1;
    for (std::size_t nl = all.find('\n'); nl != std::string_view::npos; nl = all.find('\n', nl + 1))
        ++lines;
    // Counting newlines plus one gives an upper bound on the routes, so the list does not
    // reallocate while it fills.
    read.reserve(lines);
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view fields[4];
        const int found = splitFields(line, fields, 4);
        // A line with no fields is tested first, because only then is fields[0] sure to have a
        // first character.
        if (found == 0 || fields[0][0] == '#')
            continue;
        IpLocation loc;
        int routeType = 0;
        if (found < 4 || !IpLocation::fromText(fields[0], loc) || !routeTypeOf(fields[1], routeType)) {
            Clear();
            return false;
        }
        RoutingTableEntry& e = read.emplace_back();
        e.index = static_cast<int>(read.size() - 1);
        e.dest = loc.network();
        e.mask = loc.getMask();
        e.routeType = routeType;
        if (fields[2] != "-")
            e.nextHop = fields[2];
        if (fields[3] != "-")
            e.outInterface = fields[3];
    }
    // Spare room up to an eighth is kept. With 100 routes, 12 unused places stay, while 13 cause a
    // shrink.
    if (read.capacity() - read.size() > read.size() / 8)
        read.shrink_to_fit();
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
    m_byDestination.reserve(m_entries.size());
    for (const auto& e : m_entries)
        m_byDestination.emplace_back(KeyOf(e.dest.value(), e.mask.value()), e.index);
    // Pairs sort by key and then by index, which puts the first route in file order at the front
    // of each destination's run.
    std::sort(m_byDestination.begin(), m_byDestination.end());
}

void RoutingTable::AddEntry(RoutingTableEntry entry)
{
    // Any index the caller set is replaced by the position the entry is about to take. Its
    // destination must already be free of host bits, since the key is made from it unmasked.
    entry.index = static_cast<int>(m_entries.size());
    // The new index is the largest: it goes last in its destination's run.
    const std::pair<std::uint64_t, int> key(KeyOf(entry.dest.value(), entry.mask.value()), entry.index);
    m_byDestination.insert(std::upper_bound(m_byDestination.begin(), m_byDestination.end(), key), key);
    m_entries.push_back(std::move(entry));
}

std::pair<std::vector<std::pair<std::uint64_t, int>>::const_iterator,
          std::vector<std::pair<std::uint64_t, int>>::const_iterator>
RoutingTable::DestinationRun(const IpLocation& location) const
{
    const std::uint64_t key = KeyOf(location.network().value(), location.getMask().value());
    // The smallest int as the second part sorts before every real index, so the search lands on
    // the first entry of the run. An absent destination gives an empty range.
    const auto first = std::lower_bound(m_byDestination.begin(), m_byDestination.end(),
                                        std::pair<std::uint64_t, int>(key, std::numeric_limits<int>::min()));
    auto last = first;
    while (last != m_byDestination.end() && last->first == key)
        ++last;
    return {first, last};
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
    // A set iterates in ascending order, which gives the index order; indexes outside the table
    // are skipped.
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
    const auto [first, last] = DestinationRun(location);
    return first == last ? nullptr : &m_entries[static_cast<std::size_t>(first->second)];
}

std::vector<const RoutingTableEntry*> RoutingTable::GetRouteEntries(const IpLocation& location) const
{
    std::vector<const RoutingTableEntry*> out;
    const auto [first, last] = DestinationRun(location);
    for (auto it = first; it != last; ++it)
        out.push_back(&m_entries[static_cast<std::size_t>(it->second)]);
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
