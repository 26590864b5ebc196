#pragma once
// log4cpp set-up of a program: the property file "fix_log.property" of a
// configuration folder. A failure is written to standard output as
// "Configure Problem " and the reason, and the program goes on.
#include <string>

class LogSetup {
public:
    static constexpr const char* kPropertyFile = "fix_log.property";

    // folder ends with a separator (or is empty for the system configuration
    // folder). True when log4cpp took the file.
    static bool Configure(const std::string& folder = std::string());
    // Configures from one property file path.
    static bool ConfigureFile(const std::string& path);
    static void Shutdown();
};
