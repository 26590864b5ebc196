// Routing-table texts: read, looked up and compared with themselves.
#include "FuzzSupport.h"
#include "outside/netaddrlib/RoutingTable.h"

// An entry's own destination and mask must find some route, though not necessarily that entry; the
// result of the looser lookup is not checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RoutingTable table;
    if (!table.ReadRTText(fuzz::Text(data, size)))
        return 0;
    for (const RoutingTableEntry* e : table.GetRTEntryList(nullptr)) {
        const IpLocation location(e->dest, e->mask);
        fuzz::Check(table.GetRouteEntry(location) != nullptr);
        table.GetPossibleEntry(location);
    }
    return 0;
}
