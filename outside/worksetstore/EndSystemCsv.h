#pragma once
// End-system servers as the program's server file: a header, then one line
// per interface address, eight fields split and joined by CSVLineParser
// (its "$#%$" stands for a comma inside a field):
//   "Sever Name", "Interface Name", "IP Address", "MAC Address",
//   "Destination Address", "Gateway", "Snmp_RO", "ManagementIP".
// An address is "a.b.c.d" (the class mask), "a.b.c.d/len" or
// "a.b.c.d/m.m.m.m". Importing adds each valid line's interface (and static
// route, when a gateway is given) to the server of its name, made when
// missing; a line of a name that a configured device has is skipped.
#include <string>
#include <vector>

class CEndSystemStore;
class GlobalNetworkInfo;

class EndSystemCsv {
public:
    struct ImportReport {
        std::vector<std::string> servers;    // names of the servers made or changed, in file order
        int lines = 0;                       // lines taken
        std::vector<std::string> skipped;    // "line N: reason"
    };

    // model: the workspace's network, for the names of its other devices (may be null).
    static bool Import(CEndSystemStore& store, const GlobalNetworkInfo* model, const std::string& path,
                       ImportReport& report, std::string& error);
    static bool Export(const CEndSystemStore& store, const std::string& path, std::string& error);

    // The three address forms; false for anything else (lengths above 32 too).
    static bool ParseAddress(const std::string& text, std::string& address, std::string& mask);
};
