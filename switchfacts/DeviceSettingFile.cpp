// The ".devInfo" file of an access setting: the fallback store when the
// workspace database cannot take a setting. A file is written whole to a
// temporary name beside it and then renamed over the old one, so a failed
// write never leaves half a file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "outside/basekit/CAdoSqlEx.h"
#include "platform/core/FileText.h"
#include "outside/basekit/Pathname.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/SafePath.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"

namespace {

const char* const kExt = ".devInfo";

bool fail(const std::string& reason)
{
    QXLastError::SetQXError(reason);
    return false;
}

CAdoSqlEx* workspaceDB()
{
    QXBaselineInfo* info = GetCurrBaselineInfo();
    return info ? info->GetAdoDB() : nullptr;
}

// Writes text to path through a temporary file in the same folder.
bool replaceFile(const std::string& path, const std::string& text)
{
    // With an error code passed in, create_directories does not throw; a folder that could not be
    // made shows up when the file is written.
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    return platform::ReplaceFileText(path, text, &error) || fail(error);
}

} // namespace

// Appends the extension to the name, so "core1" becomes "core1.devInfo", and lets JoinInside place
// it under the folder. A name that JoinInside refuses is an error; it is not altered to fit.
bool DeviceSetting::devInfoPath(const std::string& folder, const std::string& deviceName, std::string& path)
{
    if (deviceName.empty())
        return fail("a setting without a host name has no file");
    if (!SafePath::JoinInside(folder, deviceName + kExt, path))
        return fail("the device name \"" + deviceName + "\" cannot be a file name in \"" + folder + "\"");
    return true;
}

// A folder given by the caller wins; null or empty means the device-info folder of the current
// baseline. Whenever this returns true, out is not empty.
bool DeviceSetting::devInfoFolder(const char* folder, std::string& out) const
{
    if (folder && *folder) {
        out = folder;
        return true;
    }
    const QXFileSystem* fs = GetCurrBaselineFileSystem();
    out = fs ? fs->GetDeviceInfoFolderName() : std::string();
    if (out.empty())
        return fail("no workspace is open: the device-info folder is unknown");
    return true;
}

// The text is built in memory first, so a setting that cannot be written as text leaves the old
// file alone. The changed flag is cleared only after the file has been replaced and keeps its
// value on failure.
bool DeviceSetting::writeFile(const std::string& path, bool withoutCredentials)
{
    std::ostringstream text;
    if (!generateString(text, withoutCredentials))
        return false;
    if (!replaceFile(path, text.str()))
        return false;
    changed = false;
    return true;
}

bool DeviceSetting::save(const char* folder, bool withoutCredentials)
{
    if (!needSave || hostName.empty())
        return false;
    // The database comes first; without one, or when it does not take the setting, the file takes
    // over. The path is worked out before the modified test, so even an unmodified setting fails
    // here when no folder is known.
    if (CAdoSqlEx* db = workspaceDB(); db && saveToDB(db, false, false))
        return true;
    std::string dir, path;
    if (!devInfoFolder(folder, dir) || !devInfoPath(dir, hostName, path))
        return false;
    if (!isModified())
        return true;
    return writeFile(path, withoutCredentials);
}

bool DeviceSetting::saveFile(const char* path, bool withoutCredentials, bool force)
{
    if (!path || !*path)
        return fail("no file to save the setting to");
    if (!force && !isModified())
        return true;
    return writeFile(path, withoutCredentials);
}

bool DeviceSetting::load(const char* path, bool keepCredentials, bool force)
{
    if (loadedFromStore && !force)
        return true;
    std::string text, tried;
    bool found = false;
    if (path && *path) {
        tried = path;
        found = platform::ReadFileText(path, text);
    } else {
        std::string dir, file;
        if (devInfoFolder(nullptr, dir) && m_owner) {
            std::vector<std::string> names{m_owner->name};
            if (const auto* conf = dynamic_cast<const ConfDeviceInfo*>(m_owner); conf && m_owner->isConfigured)
                names.push_back(conf->configFileName);
            // The owner's name is tried before its configuration file name, and the first file
            // that can be read wins. After a miss, tried holds the last path for the error
            // message.
            for (const std::string& n : names) {
                if (!n.empty() && devInfoPath(dir, n, file)) {
                    tried = file;
                    if ((found = platform::ReadFileText(file, text)))
                        break;
                }
            }
        }
    }
    // A missing file still marks the setting as loaded: it goes through initialByDevInfo, and a
    // later call without force returns true at once. A file that is found but does not parse
    // leaves loadedFromStore as it was, so a first load that fails this way is tried again.
    if (!found) {
        initialByDevInfo();
        changed = false;
        loadedFromStore = true;
        return fail(tried.empty() ? "no device-info file for the setting" : "cannot open \"" + tried + "\"");
    }
    std::istringstream in(text);
    if (!loadFromString(in, keepCredentials)) {
        // Copied out before fail puts a new text in the same last-error slot.
        const std::string reason = QXLastError::GetQXError()->GetStr();
        return fail("\"" + tried + "\": " + reason);
    }
    loadedFromStore = true;
    // The file's setting moves into the database.
    if (CAdoSqlEx* db = workspaceDB())
        saveToDB(db, true, false);
    return true;
}

bool DeviceSetting::eraseUsernamePW(const char* path)
{
    std::string text;
    if (!path || !*path || !platform::ReadFileText(path, text))
        return fail(std::string("cannot open \"") + (path ? path : "") + "\"");
    // Only a text that reads as a setting is changed.
    DeviceInfo device(1000, Pathname::fileBase(path));
    DeviceSetting probe(&device);
    std::istringstream in(text);
    if (!probe.loadFromString(in, false))
        return false;
    if (probe.userName.empty() && probe.password.empty())
        return true;

    // Blank the two columns in place, so every other value and the file's own
    // version stay exactly as they were.
    const std::size_t firstEnd = text.find('\n');
    const bool hasVersionLine = text.rfind("version", 0) == 0;
    // With "version,201" and a line feed, firstEnd is 11 and the data line starts at 12. Without a
    // version line it starts at 0.
    const std::size_t start = hasVersionLine ? (firstEnd == std::string::npos ? text.size() : firstEnd + 1) : 0;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    // A '\r' stays outside the replaced range, so the file keeps its kind of line end.
    if (end > start && text[end - 1] == '\r')
        --end;
    std::vector<std::string> cols;
    {
        const std::string line = text.substr(start, end - start);
        std::size_t from = 0;
        for (;;) {
            const auto comma = line.find(',', from);
            cols.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
    }
    // The user name is column 11 in the later layout. In the old one it is column 8, or 9 when the
    // line opens with a digit from 1 to 9, because parseOldLayout drops such a first column before
    // it counts. The password is the column after it in each case.
    std::size_t userCol = 11;
    if (probe.curVersion <= 101)
        userCol = (!cols.empty() && !cols[0].empty() && cols[0][0] >= '1' && cols[0][0] <= '9') ? 9 : 8;
    if (cols.size() <= userCol + 1)
        return fail(std::string("\"") + path + "\": the credential columns are missing");
    cols[userCol].clear();
    cols[userCol + 1].clear();
    std::string line;
    for (std::size_t i = 0; i < cols.size(); ++i)
        line += (i ? "," : "") + cols[i];
    return replaceFile(path, text.substr(0, start) + line + text.substr(end));
}
