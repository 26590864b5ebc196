// Device configuration texts.
#include <algorithm>
#include <set>
#include "FuzzSupport.h"
#include "outside/confparse/ConfigParser.h"

// Both parsers run for crashes alone, as no result is checked; the VLAN list sees at most the
// first 256 bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParsedConfig config;
    std::string error;
    ConfigParser::Parse(fuzz::Text(data, size), config, error);
    std::set<int> vlans;
    ConfigParser::ParseVlanList(fuzz::Text(data, std::min<std::size_t>(size, 256)), vlans);
    return 0;
}
