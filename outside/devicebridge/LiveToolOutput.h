#pragma once
// What the output of the system's ping and traceroute says, read line by line.
#include <string>
#include <vector>

struct TracerouteHop {
    int hop = 0;
    std::string address;        // empty when no answer came back
    std::vector<double> timesMs; // one per answer
};

struct PingSummary {
    bool valid = false; // a statistics line was seen
    int sent = 0;
    int received = 0;
    double avgMs = -1;
};

class LiveToolOutput {
public:
    // The hops of a traceroute run in hop order ("traceroute -n" lines; the heading and
    // unknown lines are skipped).
    static std::vector<TracerouteHop> ParseTraceroute(const std::string& output);
    static PingSummary ParsePing(const std::string& output);
    // The hops as the result text of the traceroute dialog: "hop  address  time ms" per line.
    static std::string FormatHops(const std::vector<TracerouteHop>& hops);
};
