/*
 * Compares two files in steps of rising cost: whether they exist, whether they can be read,
 * whether the bytes match, and last whether the normalised texts match.
 */
#include "outside/basekit/CompareConfigFile.h"

#include "outside/basekit/QXDataSet.h"

#include <filesystem>

namespace {

// Drops a CR that stands directly before an LF, then the trailing LFs: "a\r\nb\r\n\r\n" becomes
// "a\nb". A lone CR is kept as content.
std::string normalised(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace

ConfigCompareOutcome CompareConfigFiles(const std::string& basePath, const std::string& currentPath)
{
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup counts as a missing file.
    const bool baseThere = !basePath.empty() && std::filesystem::exists(basePath, ec);
    const bool currentThere = !currentPath.empty() && std::filesystem::exists(currentPath, ec);
    if (!baseThere && !currentThere)
        return ConfigCompareOutcome::Unreadable;
    std::string base, current;
    // This comes before the test for a missing file, so an unreadable file gives Unreadable even
    // when the other is absent.
    if ((baseThere && !QXDataSet::ReadFileContent(basePath, base)) ||
        (currentThere && !QXDataSet::ReadFileContent(currentPath, current)))
        return ConfigCompareOutcome::Unreadable;
    if (!baseThere || !currentThere)
        return ConfigCompareOutcome::Different;
    if (base == current)
        return ConfigCompareOutcome::Equivalent;
    return normalised(base) == normalised(current) ? ConfigCompareOutcome::Equivalent : ConfigCompareOutcome::Different;
}

bool CompareConfigFile(const char* basePath, const char* currentPath)
{
    return CompareConfigFiles(basePath ? basePath : "", currentPath ? currentPath : "") ==
           ConfigCompareOutcome::Equivalent;
}
