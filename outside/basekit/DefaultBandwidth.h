#pragma once
// Default bandwidths (kbit/s) of interfaces by the kind their name tells:
// "FastEthernet0/1", "FastEthernet" and "Fa0/1" all give 100000. The table
// is built in; a name of an unknown kind gives 0. Release drops the table,
// which the next call builds again.
#include <string>

class DefaultBandwidth {
public:
    static int GetDefaultBandwidth(const std::string& name);
    static void Release();
};
