/*
 * Turns the plain text of ping and traceroute into records, and hop records back into text. Both
 * parsers work line by line and pass over lines they do not recognise, so they can also be run on
 * output that is still growing.
 */
#include "outside/devicebridge/LiveToolOutput.h"

#include <cstdio>
#include <sstream>

std::vector<TracerouteHop> LiveToolOutput::ParseTraceroute(const std::string& output)
{
    std::vector<TracerouteHop> hops;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        // A hop line starts with a word made of digits only; "traceroute to ..." fails this test
        // and is skipped.
        if (!(words >> word) || word.find_first_not_of("0123456789") != std::string::npos)
            continue; // heading or a wrapped line
        TracerouteHop hop;
        hop.hop = std::stoi(word);
        std::string previous;
        while (words >> word) {
            if (word == "ms") {
                try {
                    hop.timesMs.push_back(std::stod(previous));
                } catch (...) {
                }
            } else if (word != "*" && word[0] != '!' && hop.address.empty() &&
                       word.find_first_not_of("0123456789.:abcdefABCDEF") == std::string::npos &&
                       word.find('.') != std::string::npos) {
                hop.address = word;
            }
            previous = word;
        }
        hops.push_back(std::move(hop));
    }
    return hops;
}

PingSummary LiveToolOutput::ParsePing(const std::string& output)
{
    PingSummary summary;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int sent = 0;
        int received = 0;
        // Both numbers must match, so "4 packets transmitted, 3 received" counts and a line with
        // only the first does not. If several lines match, the last one wins.
        if (std::sscanf(line.c_str(), "%d packets transmitted, %d received", &sent, &received) == 2) {
            summary.valid = true;
            summary.sent = sent;
            summary.received = received;
        }
        double mn = 0, avg = 0;
        // The figures follow "= ", hence the offset of 2. "rtt min/avg/max/mdev =
        // 0.041/0.052/0.063/0.009 ms" gives 0.052, the second figure. Without such a line avgMs
        // stays -1.
        const auto eq = line.find("= ");
        if (line.rfind("rtt ", 0) == 0 && eq != std::string::npos &&
            std::sscanf(line.c_str() + eq + 2, "%lf/%lf", &mn, &avg) == 2)
            summary.avgMs = avg;
    }
    return summary;
}

std::string LiveToolOutput::FormatHops(const std::vector<TracerouteHop>& hops)
{
    std::string text;
    char buffer[64];
    for (const TracerouteHop& hop : hops) {
        text += std::to_string(hop.hop) + "  " + (hop.address.empty() ? std::string("*") : hop.address);
        if (!hop.timesMs.empty()) {
            std::snprintf(buffer, sizeof buffer, "  %.3f ms", hop.timesMs.front());
            text += buffer;
        }
        text += "\n";
    }
    return text;
}
