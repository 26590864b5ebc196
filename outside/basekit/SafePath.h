#pragma once
// Names from outside (files, devices, servers, peers) made safe as one path
// component inside a folder: the result never leaves that folder.
#include <string>

class SafePath {
public:
    // The name as one component: '/', '\\', control characters and NUL become
    // replacement. Empty, ".", "..", or longer than 255 bytes: "" (refused).
    static std::string MakeComponent(const std::string& name, char replacement = '_');
    // folder + "/" + MakeComponent(name), after checking that the result lies
    // inside folder (symbolic links of the existing part resolved). False,
    // out untouched, when refused.
    static bool JoinInside(const std::string& folder, const std::string& name, std::string& out);
    // Whether path (existing or not) lies inside folder, the folder itself excluded.
    static bool IsInside(const std::string& folder, const std::string& path);
};
