#pragma once
// Whether two configuration files say the same: their texts compared with CR LF
// and LF taken as one line end, and trailing line ends ignored.
#include <string>

enum class ConfigCompareOutcome {
    Equivalent,
    Different,    // the texts differ, or one file is missing
    Unreadable,   // a file exists but cannot be read (or both are missing)
};

ConfigCompareOutcome CompareConfigFiles(const std::string& basePath, const std::string& currentPath);

// True only for Equivalent.
bool CompareConfigFile(const char* basePath, const char* currentPath);
