// Map files (".xmap"): read, hit-tested, written and read again.
#include "FuzzSupport.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"

// A map that reads must still read after being written, together with its submaps; the two maps
// are not compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace graphics;
    CNetMap map;
    CMapFile::SubMaps subMaps;
    std::string error;
    if (!CMapFile::ReadText(fuzz::Text(data, size), map, error, &subMaps))
        return 0;
    // Two points near the origin and one a million units out try hits both close to and far from
    // typical items.
    for (const GPoint p : {GPoint{0, 0}, GPoint{10, 10}, GPoint{1000000, -1000000}}) {
        map.HitTest(p, 1.0);
        map.HitTestDevice(p, 2.0);
    }
    CNetMap back;
    CMapFile::SubMaps backSubs;
    fuzz::Check(CMapFile::ReadText(CMapFile::WriteText(map, &subMaps), back, error, &backSubs));
    return 0;
}
