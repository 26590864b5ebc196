// CSV lines, one per input line.
#include <sstream>

#include "FuzzSupport.h"
#include "outside/basekit/CSVLineParser.h"

// Lines that split are joined and split again into the same vector, without comparing the fields,
// so a run fails only by crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(fuzz::Text(data, size));
    std::vector<std::string> fields;
    for (std::string line; std::getline(in, line);)
        if (CSVLineParser::Split(line, fields))
            CSVLineParser::Split(CSVLineParser::Join(fields), fields);
    return 0;
}
