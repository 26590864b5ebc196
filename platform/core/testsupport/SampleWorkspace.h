#pragma once
// A workspace folder made from the sample configuration files, with the
// program's folders below a temporary FERRANOX_HOME. Header only: it needs
// FERRANOX_SOURCE_DIR, which every test executable defines.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/testsupport/TempFolder.h"

class SampleWorkspace {
public:
    SampleWorkspace()
    {
        setenv("FERRANOX_HOME", (m_home.path() + "/home").c_str(), 1);
        namespace fs = std::filesystem;
        const fs::path samples = fs::path(FERRANOX_SOURCE_DIR) / "samples/workspace/Config";
        fs::create_directories(folder() + "/Config");
        for (const auto& entry : fs::directory_iterator(samples))
            if (entry.path().extension() == ".config")
                fs::copy_file(entry.path(), folder() + "/Config/" + entry.path().filename().string());
        fs::create_directories(folder() + "/Topology");
    }
    ~SampleWorkspace() { unsetenv("FERRANOX_HOME"); }

    std::string folder() const { return m_home.path() + "/campus"; }
    const platform::testsupport::TempFolder& temp() const { return m_home; }

private:
    platform::testsupport::TempFolder m_home;
};
