#pragma once
// A fresh FERRANOX_HOME for the store and the table grid: a temporary folder
// with the store's definition file and the grid's settings in its system
// folder. Empty when the folder cannot be made.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string MakeStoreHome(const char* prefix)
{
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data()))
        return {};
    ::setenv("FERRANOX_HOME", tmpl.c_str(), 1);
    fs::create_directories(tmpl + "/system/resource");
    fs::create_directories(tmpl + "/system/conf");
    fs::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                  tmpl + "/system/resource/netlattice.def");
    fs::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/share/ferranox/conf/fix_Rtdb.ini",
                  tmpl + "/system/conf/fix_Rtdb.ini");
    return tmpl;
}
