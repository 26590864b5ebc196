#pragma once
// Parses IOS-style configuration text (routers, switches and firewalls of that family) into a
// ParsedConfig. Text that is empty, binary or holds no configuration statement is refused with
// a reason; unknown statements are skipped.
#include "outside/confparse/ParsedConfig.h"

#include <string>

class ConfigParser {
public:
    // False with `error` set when the text is no configuration; `out` is then left empty.
    static bool Parse(const std::string& text, ParsedConfig& out, std::string& error);
    static bool ParseFile(const std::string& path, ParsedConfig& out, std::string& error);

    // Reads a whole file; false when it cannot be opened or is larger than the parser takes.
    static bool ReadFile(const std::string& path, std::string& text, std::string& error);
    // "1,3-5,10" -> {1,3,4,5,10}; false for a malformed list or ids outside 1..4094.
    static bool ParseVlanList(const std::string& text, std::set<int>& out);
    // Guesses the device kind from what the configuration holds.
    static DeviceKind GuessKind(const ParsedConfig& config, bool firewallSyntax, bool switchSyntax);

    static constexpr size_t kMaxTextSize = 16 * 1024 * 1024;
};
