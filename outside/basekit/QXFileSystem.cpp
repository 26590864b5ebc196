/*
 * Works out the folders of the installation, the user and the open workspace, and creates, copies
 * and deletes folder trees. Installation and user roots are rebuilt from the environment at each
 * call, while the workspace, project and user name are instance state guarded by m_lock. Workspace
 * paths go through InBaseline and are empty until a workspace folder is set. Folder results end in
 * a slash, so a file name can be appended directly. The getters create nothing on disk;
 * CreateFolder does that.
 */
#include "outside/basekit/QXFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

// Built on first use, so it also works during static initialization. Hold instanceLock() while
// touching the slot.
std::unique_ptr<QXFileSystem>& instanceSlot()
{
    static std::unique_ptr<QXFileSystem> s;
    return s;
}

std::mutex& instanceLock()
{
    static std::mutex m;
    return m;
}

std::string withSlash(std::string folder)
{
    // Empty stays empty, because it means "not set"; adding a slash would turn it into the file
    // system root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeFolder()
{
    std::string h = env("HOME");
    // Without HOME the home folder comes from the password database, and /tmp is the last resort.
    if (h.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
            h = pw->pw_dir;
    return withSlash(h.empty() ? std::string("/tmp") : h);
}

// FERRANOX_HOME/<sub>/ when set, else the XDG folder + "ferranox/" + tail.
std::string rooted(const char* sub, const char* xdgVar, const char* xdgDefault, const char* tail)
{
    // For sub "data" and tail "data/", FERRANOX_HOME=/srv/fx gives "/srv/fx/data/", while
    // XDG_DATA_HOME=/d alone gives "/d/ferranox/data/".
    const std::string home = env("FERRANOX_HOME");
    if (!home.empty())
        return withSlash(home) + sub + "/";
    std::string base = env(xdgVar);
    // The XDG rules call for absolute paths, so a relative value is ignored like an unset one.
    if (base.empty() || base[0] != '/')
        base = homeFolder() + xdgDefault;
    return withSlash(base) + "ferranox/" + tail;
}

std::string installShare()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "/usr/share/ferranox/";
    // <prefix>/bin/program -> <prefix>/share/ferranox/
    return withSlash((exe.parent_path().parent_path() / "share" / "ferranox").string());
}

std::string loginName()
{
    // The password database comes first; USER counts only when that has no name for the user id.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    const std::string u = env("USER");
    return u.empty() ? std::string("user") : u;
}

// Compares without regard to case. Only a leading star is a wildcard: "*.cfg" matches "R1.CFG",
// but "r*.cfg" matches only that literal name. "*.*" also takes names without a dot.
bool matches(const std::string& name, const std::string& pattern)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    if (pattern.size() > 1 && pattern[0] == '*') {
        const std::string tail = pattern.substr(1);
        // The length test comes first, since the unsigned subtraction would wrap for a name
        // shorter than the tail.
        return name.size() >= tail.size() &&
               platform::iequals(std::string_view(name).substr(name.size() - tail.size()), tail);
    }
    return platform::iequals(name, pattern);
}

// Copies as much as it can: a file that fails makes the result false but does not stop the others.
// The pattern filters files only, so subfolders are created even when nothing in them matches.
bool copyTree(const fs::path& src, const fs::path& dst, const std::string& pattern)
{
    std::error_code ec;
    fs::create_directories(dst, ec);
    if (ec)
        return false;
    bool ok = true;
    for (const auto& e : fs::directory_iterator(src, ec)) {
        const fs::path to = dst / e.path().filename();
        if (e.is_directory(ec)) {
            // The recursive call stands before "&& ok" so that it still runs after an earlier
            // failure.
            ok = copyTree(e.path(), to, pattern) && ok;
        } else if (matches(e.path().filename().string(), pattern)) {
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing, ec);
            ok = ok && !ec;
        }
    }
    // If src cannot be opened, the loop body never runs and ec alone carries the failure.
    return ok && !ec;
}

} // namespace

QXFileSystem* QXFileSystem::Instance()
{
    std::lock_guard<std::mutex> g(instanceLock());
    auto& s = instanceSlot();
    if (!s)
        s = std::make_unique<QXFileSystem>();
    return s.get();
}

// Pointers obtained from Instance() dangle after this. A later Instance() starts afresh, without
// the user and folders set before.
void QXFileSystem::Destroy()
{
    std::lock_guard<std::mutex> g(instanceLock());
    instanceSlot().reset();
}

QXFileSystem::QXFileSystem(const std::string& baselineFolder) : m_baseline(withSlash(baselineFolder)) {}

std::string QXFileSystem::GetSystemRootFolder()
{
    // FERRANOX_HOME wins and gets "system/" appended; FERRANOX_SYSTEM_DIR is taken as the system
    // root itself.
    if (const std::string home = env("FERRANOX_HOME"); !home.empty())
        return withSlash(home) + "system/";
    if (const std::string dir = env("FERRANOX_SYSTEM_DIR"); !dir.empty())
        return withSlash(dir);
    return installShare();
}

std::string QXFileSystem::GetSystemConfFolder() { return GetSystemRootFolder() + "conf/"; }
std::string QXFileSystem::GetSystemResourceFolder() { return GetSystemRootFolder() + "resource/"; }
std::string QXFileSystem::GetSystemLogFolder() { return GetSystemRootFolder() + "log/"; }
std::string QXFileSystem::GetSystemDataFolder() { return rooted("data", "XDG_DATA_HOME", ".local/share", "data/"); }
// The tail is empty because "users/" is appended to both forms: "<home>/config/users/" or
// "<xdg>/ferranox/users/".
std::string QXFileSystem::GetUserRootFolder() { return rooted("config", "XDG_CONFIG_HOME", ".config", "") + "users/"; }
std::string QXFileSystem::GetTempFolder() { return rooted("temp", "XDG_CACHE_HOME", ".cache", "temp/"); }
// The two layouts differ in case: "updates/" under FERRANOX_HOME, "Updates/" under the XDG folder.
std::string QXFileSystem::GetUpdatesFolder() { return rooted("updates", "XDG_DATA_HOME", ".local/share", "Updates/"); }
std::string QXFileSystem::GetReportFolder() { return rooted("reports", "XDG_DATA_HOME", ".local/share", "reports/"); }

std::string QXFileSystem::GetCurrentUser()
{
    QXFileSystem* self = Instance();
    std::lock_guard<std::mutex> g(self->m_lock);
    // The login name is looked up once and kept; setting an empty user makes the next call look it
    // up again.
    if (self->m_user.empty())
        self->m_user = loginName();
    return self->m_user;
}

void QXFileSystem::SetCurrentUser(const std::string& user)
{
    QXFileSystem* self = Instance();
    std::lock_guard<std::mutex> g(self->m_lock);
    self->m_user = user;
}

std::string QXFileSystem::GetCurrentUserFolder()
{
    // SafeName keeps a user name with separators to a single folder below the user root.
    return GetUserRootFolder() + SafeName(GetCurrentUser()) + "/";
}

bool QXFileSystem::CreateUserFolder()
{
    return CreateFolder(GetCurrentUserFolder());
}

void QXFileSystem::SetCurrentBaselineFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_baseline = withSlash(folder);
}

std::string QXFileSystem::GetCurrentBaselineFolder() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_baseline;
}

void QXFileSystem::SetCurrentProjectFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_project = withSlash(folder);
}

std::string QXFileSystem::GetCurrentProjectFolder() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_project;
}

// Takes m_lock through GetCurrentBaselineFolder, so a caller must not already hold that
// non-recursive mutex.
std::string QXFileSystem::InBaseline(const char* sub) const
{
    const std::string w = GetCurrentBaselineFolder();
    // Without this test a closed workspace would give "Config/", a path relative to the working
    // directory.
    return w.empty() ? std::string() : w + sub;
}

std::string QXFileSystem::GetConfigRootFolder(bool) const { return InBaseline("Config/"); }
std::string QXFileSystem::GetConfigFileFolder() const { return InBaseline("Config/"); }

std::string QXFileSystem::GetConfigFilePath(const std::string& fileName, int, bool mustExist) const
{
    const std::string folder = GetConfigFileFolder();
    // A name SafeName would alter is rejected, so the result lies directly in the Config folder.
    if (folder.empty() || fileName.empty() || SafeName(fileName) != fileName)
        return {};
    const std::string path = folder + fileName;
    std::error_code ec;
    if (mustExist && !fs::is_regular_file(path, ec))
        return {};
    return path;
}

std::string QXFileSystem::GetOriginalConfigFilePath(const std::string& fileName, int deviceType) const
{
    return GetConfigFilePath(fileName, deviceType, false);
}

std::string QXFileSystem::GetDeviceInfoFolderName() const { return InBaseline("DeviceInfo/"); }
std::string QXFileSystem::GetDeviceInfoFolderName(int) { return "DeviceInfo/"; }
std::string QXFileSystem::GetTopologyFolder() const { return InBaseline("Topology/"); }
std::string QXFileSystem::GetLiveAccessLogFolder() const { return InBaseline("LiveAccessLog/"); }

std::string QXFileSystem::GetLiveConfigFolder(const std::string& dataSet) const
{
    const std::string live = InBaseline("Live/");
    // An empty data set name gives the Live folder itself, the parent of all data sets.
    if (live.empty() || dataSet.empty())
        return live;
    return live + SafeName(dataSet) + "/";
}

std::string QXFileSystem::GetConfigDeltaFolder() const
{
    const std::string p = GetCurrentProjectFolder();
    return p.empty() ? std::string() : p + "Config_Delta/";
}

std::string QXFileSystem::GetDocumentsFolder(bool shared) const
{
    if (shared)
        return InBaseline("Documents/");
    // The private folder depends on the current user, not on a workspace, so it is available with
    // none open.
    return GetCurrentUserFolder() + "Documents/";
}

std::string QXFileSystem::GetUpgradeFilePath() const { return InBaseline("upgrade.ini"); }

bool QXFileSystem::CreateFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Success is judged by what exists afterwards: a folder that was already there counts, a plain
    // file of that name does not.
    return fs::is_directory(folder, ec);
}

bool QXFileSystem::DeleteFolder(const std::string& folder)
{
    if (folder.empty() || folder == "/")
        return false;
    std::error_code ec;
    fs::remove_all(folder, ec);
    // remove_all reports no error for a missing folder, so deleting one that is already gone
    // returns true.
    return !ec && !fs::exists(folder, ec);
}

// Merges into dst: files of the same name are overwritten and other files there stay.
bool QXFileSystem::CopyFolder(const std::string& src, const std::string& dst, const std::string& pattern)
{
    std::error_code ec;
    if (src.empty() || dst.empty() || !fs::is_directory(src, ec))
        return false;
    return copyTree(src, dst, pattern);
}

// Makes one path component: "a/b" becomes "a_b" and ".." becomes "_". Dots inside a longer name
// stay, as they do not move up a folder.
std::string QXFileSystem::SafeName(const std::string& name)
{
    if (name.empty())
        return name;
    if (name == "." || name == "..")
        return "_";
    std::string out = name;
    for (char& c : out)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return out;
}

QXFileSystem* GetCurrBaselineFileSystem()
{
    QXFileSystem* fsys = QXFileSystem::Instance();
    return fsys->HasBaseline() ? fsys : nullptr;
}
