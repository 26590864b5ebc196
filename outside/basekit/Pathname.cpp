/*
 * Splits and joins path texts, lists folders and copies files or folder trees. The splitting
 * functions cut at the last separator, and fileExt and fileBase work on what file returns. The
 * disk functions use the error_code calls of std::filesystem, so a disk error ends as false or as
 * a shorter list. copyFile checks the two paths first, then uses copyOne for a file or copyTree
 * for a folder.
 */
#include "outside/basekit/Pathname.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

bool copyOne(const fs::path& src, const fs::path& dst, bool overwrite)
{
    std::error_code ec;
    if (fs::exists(dst, ec) && !overwrite) return false;
    const auto opts = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    return fs::copy_file(src, dst, opts, ec) && !ec;
}

bool copyTree(const fs::path& src, const fs::path& dst, bool overwrite, bool recursive)
{
    std::error_code ec;
    // The return value is not used because it is false for a folder that already exists too; the
    // test after it decides.
    fs::create_directories(dst, ec);
    if (!fs::is_directory(dst, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = dst / it->path().filename();
        // links are not followed: a link inside the tree could lead anywhere
        if (it->is_symlink(ec)) continue;
        if (it->is_directory(ec)) {
            // The call stands before "&& ok" so that it runs even after an earlier failure: one
            // entry that cannot be copied does not stop the others.
            if (recursive) ok = copyTree(it->path(), target, overwrite, true) && ok;
        } else if (it->is_regular_file(ec)) {
            ok = copyOne(it->path(), target, overwrite) && ok;
        }
    }
    // A listing that broke off leaves ec set, so a partial copy is not reported as complete.
    return ok && !ec;
}

} // namespace

std::vector<std::string> Pathname::dirContents(const std::string& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().string());
    // The order of a directory iterator is unspecified, so the sort makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Pathname::file(const std::string& path)
{
    const std::size_t sep = lastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string Pathname::fileExt(const std::string& path)
{
    const std::string name = file(path);
    // The last dot counts, even a leading one: "a.tar.gz" gives ".gz", and ".profile" is all
    // extension with an empty fileBase.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Pathname::fileBase(const std::string& path)
{
    const std::string name = file(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Pathname::dir(const std::string& path)
{
    const std::size_t sep = lastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string Pathname::dirComp(const std::string& path)
{
    const std::size_t sep = lastSeparator(path);
    if (sep == std::string::npos) return {};
    // A separator at the very start is kept: "/a" gives "/", not an empty text.
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

std::string Pathname::join(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    if (name.empty()) return dir;
    const bool dirEnds = dir.back() == '/' || dir.back() == '\\';
    const bool nameStarts = name.front() == '/' || name.front() == '\\';
    // Both sides bring a separator, so one is dropped: "a/" and "/b" give "a/b".
    if (dirEnds && nameStarts) return dir + name.substr(1);
    if (dirEnds || nameStarts) return dir + name;
    return dir + "/" + name;
}

bool Pathname::exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Pathname::isDir(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Pathname::copyFile(const std::string& src, const std::string& dst, bool overwrite, bool recursive)
{
    std::error_code ec;
    if (src.empty() || dst.empty()) return false;
    const fs::path from(src), to(dst);
    if (fs::is_directory(from, ec)) {
        // copying a folder into itself would never end
        const fs::path a = fs::weakly_canonical(from, ec), b = fs::weakly_canonical(to, ec);
        const auto rel = b.lexically_relative(a);
        // A relative path that starts with ".." leads out of the source and is fine. Copying "/a"
        // to "/a/b" gives "b", and to itself gives ".", so both are refused.
        if (!rel.empty() && *rel.begin() != "..") return false;
        return copyTree(from, to, overwrite, recursive);
    }
    if (!fs::is_regular_file(from, ec)) return false;
    const fs::path target = fs::is_directory(to, ec) ? to / from.filename() : to;
    // Compares the files themselves, not the texts, so a file is not copied onto itself under
    // another name. A target that does not exist yet gives false and goes on to the copy.
    if (fs::equivalent(from, target, ec)) return false;
    return copyOne(from, target, overwrite);
}
