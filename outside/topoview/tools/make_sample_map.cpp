// Writes the map of a folder of configurations:
//   make_sample_map <config folder> <map file>
#include "SampleMapBuilder.h"

#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"


#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_sample_map <config folder> <map file>\n";
        return 2;
    }
    graphics::CNetMap map;
    std::string error;
    if (!SampleMapBuilder::Build(argv[1], map, error) || !graphics::CMapFile::Write(argv[2], map, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[2] << " (" << map.GetCompCount() << " components)\n";
    return 0;
}
