/*
 * Derives the installation folders from an executable's path by cutting at its last two
 * separators, and maps run models to edition names. Failure shows as empty strings, not as an
 * error.
 */
#include "update/UpdatePaths.h"

#include <climits>
#include <unistd.h>

UpdatePaths UpdatePaths::FromExecutable(const std::string& executablePath)
{
    UpdatePaths paths;
    const std::size_t last = executablePath.find_last_of("/\\");
    // A separator at 0 leaves nothing to search before it, and last - 1 would wrap around.
    if (last == std::string::npos || last == 0)
        return paths;
    const std::size_t before = executablePath.find_last_of("/\\", last - 1);
    if (before == std::string::npos)
        return paths;
    // "/opt/app/bin/tool" has its last separators at 12 and 8, giving "/opt/app/bin/" and
    // "/opt/app/".
    paths.programFolder = executablePath.substr(0, last + 1);
    paths.root = executablePath.substr(0, before + 1);
    return paths;
}

UpdatePaths UpdatePaths::ForThisProgram()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    // readlink() adds no terminating zero, so the length has to come from n.
    return FromExecutable(std::string(buffer, static_cast<std::size_t>(n)));
}

std::string UpdatePaths::EditionName(int runModel)
{
    switch (runModel) {
    case 1: return "Trade Edition";
    case 2: return "Solo Edition";
    case 3: return "Sketch Edition";
    default: return {};
    }
}

std::string UpdatePaths::UpdaterMutexName(int runModel)
{
    const std::string edition = EditionName(runModel);
    return edition.empty() ? "Global\\Ferranox Toolroom" : "Global\\Ferranox Toolroom " + edition;
}

std::string UpdatePaths::DefaultStartProgram(int)
{
    // Every edition's main program is mapstudio in this build.
    return "mapstudio";
}
