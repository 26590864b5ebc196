#pragma once
// The external tools of the device context menu: the tools file "QXTools.ini" (section [tools];
// key: the menu title; value: the program, a double quote, the argument line; "NULL" for an empty
// program; file order = menu order = ids 20 to 29) and the launch with the device's values put in
// for $(Hostname), $(ManagementIP) and $(TelnetPort). The argument line is split into arguments
// first (blanks separate, double quotes group) and each argument gets the values, so a value never
// becomes more than one argument; programs start without a shell, web addresses and documents go
// to the desktop's opener.
#include <string>
#include <vector>

struct ExternalToolEntry {
    std::string title;
    std::string program;
    std::string arguments;
};

struct ExternalToolsContext {
    std::vector<std::string> titles;
    std::string hostName;
    std::string managementIp;
    std::string port;
};

// What a launch runs: a program with arguments, or a target for the desktop's opener.
struct ExternalToolLaunch {
    std::string program;
    std::vector<std::string> arguments;
    bool desktopOpen = false;
};

class ExternalTools {
public:
    static constexpr const char* kFileName = "QXTools.ini";
    static constexpr const char* kSection = "tools";
    static constexpr int kMaxTools = 10;
    static constexpr const char* kMissingProgram =
        "The file does not exist. please setup the correlative software and try it again.";

    static ExternalToolsContext& Context();

    // The tools of the file in file order; a value without a quote is all program, one that begins
    // with the quote leaves both empty, "NULL" is an empty program.
    static std::vector<ExternalToolEntry> ReadTools(const std::string& fileName = kFileName);
    // Replaces the section with the tools in order (a trimmed program, "NULL" when empty).
    static bool WriteTools(const std::vector<ExternalToolEntry>& tools, const std::string& fileName = kFileName);
    // The first free "{New Tool %d}" title.
    static std::string NewToolTitle(const std::vector<std::string>& titles);

    // Splits an argument line: blanks separate, double quotes group (and are dropped).
    static std::vector<std::string> SplitArguments(const std::string& line);
    static std::string ReplaceMacros(std::string text, const ExternalToolsContext& context);
    // What a tool value runs for the context; false when it names no program.
    static bool PrepareLaunch(const std::string& value, const ExternalToolsContext& context, ExternalToolLaunch& launch);
};
