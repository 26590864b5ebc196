/*
 * Builds a workspace as one run of steps: refusals that touch nothing come first, then the
 * folder's files are listed, the subfolders made and the files copied into the configuration
 * folder. The workspace folder, when it had to be made, and the new subfolders are noted in a
 * list, and a later failure removes them together with the copies inside. The ok flag is set as
 * the last step, so an early return reports failure.
 */
#include "outside/worksetstore/CBaselineFactory.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "outside/worksetstore/CBaseline.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// An empty path stays empty; "/ws" becomes "/ws/", and "/ws/" stays as it is.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void RemoveCreated(const std::vector<fs::path>& created)
{
    // An error code of its own: callers build their message from theirs after this call. The
    // reverse order takes subfolders before the folder around them.
    std::error_code ec;
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        fs::remove_all(*it, ec);
}
} // namespace

CBaselineFactory::Result CBaselineFactory::CreateFromFolder(const std::string& folder)
{
    Result result;
    std::error_code ec;
    if (folder.empty()) {
        result.error = "No folder was given for the workspace.";
        return result;
    }
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        result.error = "'" + folder + "' is a file, not a folder.";
        return result;
    }
    if (CBaseline::IsWorkspaceFolder(folder)) {
        result.error = "'" + folder + "' holds a workspace already.";
        return result;
    }
    std::vector<fs::path> created;
    if (!fs::exists(folder, ec)) {
        if (!fs::create_directories(folder, ec)) {
            result.error = "The folder '" + folder + "' cannot be created: " + ec.message();
            return result;
        }
        // Noted only when made here, so that a folder the user already had is not removed on
        // failure.
        created.push_back(folder);
    }

    // The files lying in the folder, in name order; hidden files are left out.
    std::vector<fs::path> files;
    // The list is complete before anything is created or copied; subfolders are not descended
    // into.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() != '.' && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (ec) {
        RemoveCreated(created);
        result.error = "The folder '" + folder + "' cannot be read: " + ec.message();
        return result;
    }
    std::sort(files.begin(), files.end());

    const QXFileSystem fileSystem(WithSlash(folder));
    for (const std::string& sub :
         {fileSystem.GetConfigFileFolder(), fileSystem.GetDeviceInfoFolderName(), fileSystem.GetTopologyFolder()}) {
        if (fs::exists(sub, ec))
            continue;
        if (!fs::create_directories(sub, ec)) {
            RemoveCreated(created);
            result.error = "The folder '" + sub + "' cannot be created: " + ec.message();
            return result;
        }
        created.push_back(sub);
    }
    const std::string config = fileSystem.GetConfigFileFolder();
    for (const fs::path& file : files) {
        std::string target;
        // A name that cannot be joined inside the configuration folder is passed over: that is no
        // failure, and imported does not list it.
        if (!SafePath::JoinInside(config, file.filename().string(), target))
            continue;
        if (!fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec)) {
            RemoveCreated(created);
            result.error = "'" + file.string() + "' cannot be copied into the workspace: " + ec.message();
            result.imported.clear();
            return result;
        }
        result.imported.push_back(file.filename().string());
    }
    result.ok = true;
    return result;
}
