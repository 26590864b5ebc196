/*
 * Lists the interfaces or traceroute hops of two data sets side by side. The readers fill maps,
 * and mergeLines walks two of them together, handing each output line to a callback that counts it
 * or builds a row. Because counting and filling share this walk, a caller can size the row slots
 * with CountInterfaceUnion or CountTraceLines and then fill them from the same maps. In the rows,
 * b's values stand to the left of a's.
 */
#include "resultdiff/InterfaceTraceOperations.h"

#include "platform/core/IniFile.h"
#include "resultdiff/CResultRow.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kStatusLength = 4;
constexpr std::size_t kHopAddressLength = 15;

// The overloads choose the text that lines are matched by: the section name, which is the map key,
// for interfaces, but the address, which is the mapped value, for hops.
const std::string& textOf(const std::pair<const std::string, InterfaceRecord>& e) { return e.first; }
const std::string& textOf(const std::pair<const int, std::string>& e) { return e.second; }

// Calls line(a-entry or null, b-entry or null) for each line of the merged listing.
template <class Map, class Line> void mergeLines(const Map& a, const Map& b, Line line)
{
    // A typed null, since the callbacks deduce their parameter types and could not use a plain
    // nullptr as an entry pointer.
    const typename Map::value_type* const none = nullptr;
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() && ib != b.end()) {
        const std::string& ta = textOf(*ia);
        const std::string& tb = textOf(*ib);
        if (ta < tb) {
            line(&*ia++, none);
        } else if (tb < ta) {
            line(none, &*ib++);
        } else {
            line(&*ia++, &*ib++);
        }
    }
    for (; ia != a.end(); ++ia)
        line(&*ia, none);
    for (; ib != b.end(); ++ib)
        line(none, &*ib);
}

void putInSlot(CAnalysisResult& table, std::size_t slot, std::unique_ptr<CResultRow> row)
{
    // The range check throws before the row is released, so a row without a slot is still freed by
    // its unique_ptr. A row already in the slot is deleted first.
    CResultRow*& place = table.rows.at(slot);
    delete place;
    place = row.release();
}

} // namespace

void ReadInterfaceFile(const platform::IniFile& ini, InterfaceMap& out)
{
    for (const std::string& section : ini.sections()) {
        const std::vector<std::string> keys = ini.keys(section);
        auto value = [&](std::size_t i) {
            return i < keys.size() ? ini.getString(section, keys[i], "") : std::string();
        };
        InterfaceRecord r;
        r.index = static_cast<int>(std::strtol(value(0).c_str(), nullptr, 10));
        r.bandwidth = static_cast<int>(std::strtol(value(1).c_str(), nullptr, 10));
        r.phyAddress = value(2);
        // Cuts the status to four characters: "down" stays whole, "disabled" becomes "disa".
        r.status = value(3).substr(0, kStatusLength);
        out.emplace(section, r);
    }
}

int CountInterfaceUnion(const InterfaceMap& a, const InterfaceMap& b)
{
    int lines = 0;
    mergeLines(a, b, [&](auto*, auto*) { ++lines; });
    return lines;
}

bool IsSameInterfaceMap(const InterfaceMap& a, const InterfaceMap& b)
{
    // The loop tests only a's end, so equal sizes are what keep ib from running past b's end.
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        const InterfaceRecord& ra = ia->second;
        const InterfaceRecord& rb = ib->second;
        if (ia->first != ib->first || ra.index != rb.index || ra.bandwidth != rb.bandwidth ||
            ra.phyAddress != rb.phyAddress || ra.status != rb.status)
            return false;
    }
    return true;
}

void FillInterfaceListTable(const InterfaceMap& a, const InterfaceMap& b, CAnalysisResult& table)
{
    mergeLines(a, b, [&](const auto* ea, const auto* eb) {
        auto row = std::make_unique<CResultRow>(4);
        row->SetCellText(0, ea ? ea->first : eb->first);
        if (eb)
            row->SetCellText(1, eb->second.status);
        if (ea)
            row->SetCellText(2, ea->second.status);
        table.AddRow(std::move(row));
    });
}

void FillInterfaceAttributeTable(const InterfaceMap& a, const InterfaceMap& b, CAnalysisResult& table)
{
    table.columns = {"Name", "Index", "BandWidth", "PhyAddress", "Status",
                     "Name", "Index", "BandWidth", "PhyAddress", "Status"};
    std::size_t slot = 0;
    mergeLines(a, b, [&](const auto* ea, const auto* eb) {
        auto row = std::make_unique<CResultRow>(10);
        // Writes five cells from the given column on, so b's record takes 0 to 4 and a's 5 to 9; a
        // side without the interface leaves its cells unset.
        auto fill = [&](int first, const std::pair<const std::string, InterfaceRecord>& e) {
            row->SetCellText(first, e.first);
            row->SetCellInt(first + 1, e.second.index);
            row->SetCellInt(first + 2, e.second.bandwidth);
            row->SetCellText(first + 3, e.second.phyAddress);
            row->SetCellText(first + 4, e.second.status);
        };
        if (eb)
            fill(0, *eb);
        if (ea)
            fill(5, *ea);
        putInSlot(table, slot++, std::move(row));
    });
}

bool ReadTracerouteFile(TraceMap& out, const std::string& path)
{
    if (path.empty())
        return true;
    platform::IniFile ini;
    if (!ini.load(path))
        return false;
    const int count = ini.getInt("Traceroute", "Count", 0);
    for (int i = 0; i < count; ++i) {
        const std::string address =
            ini.getString("Traceroute", "Hop" + std::to_string(i) + ".ipAddr", "").substr(0, kHopAddressLength);
        // The first empty address ends the list even below Count, so stored hop numbers have no
        // gaps: with Count 5 and Hop2 empty, hops 0 and 1 are kept.
        if (address.empty())
            break;
        out[i] = address;
    }
    return true;
}

int CountTraceLines(const TraceMap& a, const TraceMap& b)
{
    int lines = 0;
    mergeLines(a, b, [&](auto*, auto*) { ++lines; });
    return lines;
}

void FillTraceTable(const TraceMap& a, const TraceMap& b, CAnalysisResult& table)
{
    std::size_t slot = 0;
    mergeLines(a, b, [&](const auto* ea, const auto* eb) {
        auto row = std::make_unique<CResultRow>(4);
        if (eb)
            row->SetCellText(1, eb->second);
        if (ea)
            row->SetCellText(2, ea->second);
        putInSlot(table, slot++, std::move(row));
    });
}
