#pragma once
// Every folder the system uses. Folder texts end with '/'; a workspace folder
// is empty while no workspace (baseline) is open.
//
// Fixed folders (static):
//   system root     the install tree's share/ferranox/ (FERRANOX_SYSTEM_DIR overrides)
//     conf/ resource/ log/ below it
//   user settings   ~/.config/ferranox/users/<current user>/
//   system data     ~/.local/share/ferranox/data/      (writable: start page and the like)
//   temporary       ~/.cache/ferranox/temp/
//   updates         ~/.local/share/ferranox/Updates/
//   reports         ~/.local/share/ferranox/reports/
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME are honoured. When
// FERRANOX_HOME is set every folder lies below it instead: system/, config/,
// data/, temp/, updates/, reports/ (so tests run in a temporary folder).
//
// Workspace folders (members) lie below the baseline folder W of a file
// system object: W/Config/ (configuration files), W/DeviceInfo/, W/Topology/
// (maps), W/LiveAccessLog/, W/Live/<data set>/, W/Documents/, W/upgrade.ini;
// the project folder P gives P/Config_Delta/.
//
// Instance() is the process's file system: it holds the current user and the
// current workspace and project. Other objects may stand for other workspaces.
#include <memory>
#include <mutex>
#include <string>

class QXFileSystem {
public:
    static QXFileSystem* Instance();
    static void Destroy();

    explicit QXFileSystem(const std::string& baselineFolder = std::string());

    // --- fixed folders ---
    static std::string GetSystemRootFolder();
    static std::string GetSystemConfFolder();
    static std::string GetSystemResourceFolder();
    static std::string GetSystemLogFolder();
    static std::string GetSystemDataFolder();
    static std::string GetUserRootFolder();
    static std::string GetTempFolder();
    static std::string GetUpdatesFolder();
    static std::string GetReportFolder();

    // The current user's name (the login name of the process until set) and
    // settings folder. A name that could leave the users folder ('/', "..")
    // has those characters replaced in the folder name.
    static std::string GetCurrentUser();
    static void SetCurrentUser(const std::string& user);
    static std::string GetCurrentUserFolder();
    // Creates the current user's folder (and its parents); true when it exists.
    static bool CreateUserFolder();

    // --- workspace folders ---
    void SetCurrentBaselineFolder(const std::string& folder);
    std::string GetCurrentBaselineFolder() const;
    void SetCurrentProjectFolder(const std::string& folder);
    std::string GetCurrentProjectFolder() const;
    bool HasBaseline() const { return !GetCurrentBaselineFolder().empty(); }

    // The configuration files of the workspace; the flag is kept for callers
    // and chooses no other folder.
    std::string GetConfigRootFolder(bool original = false) const;
    std::string GetConfigFileFolder() const;
    // Folder + file name; empty without a workspace, for an empty name, or for
    // a name holding a separator or "..". With mustExist, empty also when the
    // file is missing. The device type chooses no other folder.
    std::string GetConfigFilePath(const std::string& fileName, int deviceType = 0,
                                  bool mustExist = false) const;
    std::string GetOriginalConfigFilePath(const std::string& fileName, int deviceType = 0) const;
    // The device-info folder of the workspace (full path) ...
    std::string GetDeviceInfoFolderName() const;
    // ... and its name below the baseline folder ("DeviceInfo/"), for callers
    // that join it to GetCurrentBaselineFolder themselves.
    static std::string GetDeviceInfoFolderName(int deviceType);
    std::string GetTopologyFolder() const;
    std::string GetLiveAccessLogFolder() const;
    std::string GetLiveConfigFolder(const std::string& dataSet) const;
    std::string GetConfigDeltaFolder() const;
    // shared: the workspace's (empty without one); else the current user's.
    std::string GetDocumentsFolder(bool shared) const;
    std::string GetUpgradeFilePath() const;

    // --- folder operations (true on success) ---
    static bool CreateFolder(const std::string& folder);
    static bool DeleteFolder(const std::string& folder);
    // Copies the files of src matching pattern ("*.*" or "*" for all, "*.ext")
    // and its sub-folders into dst, overwriting.
    static bool CopyFolder(const std::string& src, const std::string& dst,
                           const std::string& pattern = "*.*");

    // A name made safe to be one path component: separators and control
    // characters become '_', "." and ".." become "_"; empty stays empty.
    static std::string SafeName(const std::string& name);

private:
    std::string InBaseline(const char* sub) const;

    mutable std::mutex m_lock;
    std::string m_baseline;
    std::string m_project;
    std::string m_user;
};

// The file system of the open workspace, or null when none is open.
QXFileSystem* GetCurrBaselineFileSystem();
