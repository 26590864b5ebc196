/*
 * Makes a name into a single path component and checks on the file system that a path stays below
 * a folder. JoinInside runs MakeComponent first and IsInside on the joined path, and writes its
 * result only when both succeed.
 */
#include "outside/basekit/SafePath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxComponent = 255;   // NAME_MAX of Linux file systems

} // namespace

std::string SafePath::MakeComponent(const std::string& name, char replacement)
{
    // A separator given as replacement would put back what the loop below takes out.
    if (replacement == '/' || replacement == '\\' || static_cast<unsigned char>(replacement) < 0x20)
        replacement = '_';
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Without the cast, UTF-8 bytes above 0x7F could be negative and be taken for control
        // characters.
        const unsigned char u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? replacement : c;
    }
    if (out.empty() || out == "." || out == ".." || out.size() > kMaxComponent) return {};
    return out;
}

bool SafePath::IsInside(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty()) return false;
    std::error_code ec;
    // weakly_canonical resolves links of the part that exists, so a link
    // inside the folder that points out of it is caught as well
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    // Compared by component, not by text: /a/bc relative to /a/b is ../bc, which is refused
    // although the strings share a prefix.
    const fs::path rel = full.lexically_relative(base);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

bool SafePath::JoinInside(const std::string& folder, const std::string& name, std::string& out)
{
    const std::string component = MakeComponent(name);
    if (component.empty() || folder.empty()) return false;
    const std::string joined = (fs::path(folder) / component).string();
    if (!IsInside(folder, joined)) return false;
    out = joined;
    return true;
}
