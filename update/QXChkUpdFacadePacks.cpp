// The service packs: unpacking with their notes, installing with an undo
// list, discarding, and undoing installs.
#include "update/QXChkUpdFacade.h"

#include <unistd.h>

#include "outside/basekit/CConf.h"
#include "outside/basekit/LogSetup.h"
#include "outside/basekit/SafePath.h"
#include "platform/core/ZipArchive.h"
#include "update/UpdateLog.h"
#include "update/UpdateSignature.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A folder's direct content, split by kind because CopyInto handles the files of a folder before
// it goes into the subfolders.
struct Entries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// The files and folders directly in a folder, by name. Links and other kinds
// are left out: a pack installs plain files only.
bool listFolder(const std::string& folder, Entries& out)
{
    // A folder that cannot be opened gives false and leaves the lists as they were. An entry whose
    // kind cannot be read is passed over without ending the listing.
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    for (const fs::directory_entry& e : it) {
        const fs::file_status st = e.symlink_status(ec);
        if (ec)
            continue;
        const std::string name = e.path().filename().string();
        if (fs::is_regular_file(st))
            out.files.push_back(name);
        else if (fs::is_directory(st))
            out.folders.push_back(name);
        else
            updatelog::Warn("Left out %s%s: not a plain file or folder", folder.c_str(), name.c_str());
    }
    // Directory iteration has no fixed order, so the names are sorted to make installs, logs and
    // the journal run in the same order for the same pack.
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.folders.begin(), out.folders.end());
    return true;
}

// Read-only in the sense of the platform's file attribute: no write bit at all
// (checked on the bits, since the superuser may write anything).
bool isReadOnly(const std::string& path)
{
    // 0222 covers the write bits of owner, group and others: mode 0444 gives true, mode 0464 still
    // has the group bit 0020 and gives false. A file that cannot be examined counts as not
    // read-only.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// Looks at the path itself and does not follow a link, so a link whose target is gone still counts
// as present. A path that cannot be examined counts as absent.
bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Used for the undo list. With no list open the line is dropped and the install goes on. Each line
// is flushed at once so that it has left the program's buffer before the next file is handled.
void writeLine(FILE* list, const std::string& line)
{
    if (!list)
        return;
    std::fputs(line.c_str(), list);
    std::fputs("\r\n", list);
    std::fflush(list);
}

// A journal line is on the disk before the change it names is made.
bool journalLine(FILE* journal, const std::string& line)
{
    // A journal that could not be opened fails here like a failed write, so callers need only this
    // one test before they change anything.
    if (!journal)
        return false;
    return std::fputs((line + "\n").c_str(), journal) >= 0 && std::fflush(journal) == 0 && ::fsync(::fileno(journal)) == 0;
}

// Turns "/a/b/" into "/a/b" for calls that want a folder's plain name. The root "/" is kept, and
// an empty path stays empty.
std::string withoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

// What one pack's install changed, so that a failed install can be undone.
// Every change is also written, synced, to the journal file before it is
// made, so that an install cut short by a kill is undone at the next start.
struct QXChkUpdFacade::InstallJournal {
    // Opened and closed by InstallPack; CopyInto only writes to it.
    FILE* file = nullptr;
    std::string backupFolder;
    // Files that were not there before this pack. Rollback deletes them, while replaced files come
    // back from the backups.
    std::vector<std::string> createdFiles;
    // Outer folders come before the inner ones, so rollback has to go through this list backwards.
    std::vector<std::string> createdFolders;
    std::vector<std::pair<std::string, std::string>> backups; // target, its copy
    // Only files that really reached the target. A file skipped because its target is read-only is
    // missing here and so stays in the pack folder.
    std::vector<std::string> copiedSources;
    std::vector<std::string> sourceFolders; // deepest first
    // CopyInto returns nothing; this flag carries a failure up through its recursion to
    // InstallPack, which then rolls back.
    bool failed = false;
};

// Drops the last extension to get the pack's folder name: "a.b.zip" gives "a.b". A name with no
// dot, or with its only dot in front as in ".zip", is returned unchanged.
std::string QXChkUpdFacade::GetSpDir(std::string fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos && dot > 0)
        fileName.resize(dot);
    return fileName;
}

// Reads the note and then deletes it from the pack folder, so the note is not installed with the
// pack's other files. A second call for the same pack gives an empty note, as does a pack that has
// none.
void QXChkUpdFacade::GetNoteText(const char* packFolder, std::string& note)
{
    note.clear();
    const std::string path = m_updateFolder + packFolder + "/" + kNoteFile;
    std::ifstream in(path, std::ios::binary);
    if (in)
        note.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    fs::remove(path, ec);
}

// Unpacks the downloaded packs in order and stops at the first that fails, so the recorded packs
// are an unbroken run starting at index first. Returns true when at least one was unpacked, even
// if a later one failed.
bool QXChkUpdFacade::Unzip(int first, std::string& notes)
{
    CConf local(LocalIni());
    int k = 0;
    for (const std::string& name : m_downloadedPacks) {
        // A stop leaves the loop but not the method: packs already unpacked are still recorded
        // below, since their archives are gone by then.
        if (Cancelled())
            break;
        const std::string archive = m_updateFolder + name;
        const std::string folder = GetSpDir(name);
        // An older folder of the same name has to go first, because a folder cannot be renamed
        // onto one that still has content.
        DeleteSpDir((m_updateFolder + folder + "/").c_str());

        // Unpacked apart first: only the pack folder moves into the update
        // folder, so an archive cannot overwrite the checker's own files.
        const std::string staging = m_updateFolder + ".unpack-" + folder + "/";
        std::error_code ec;
        // Clears what an earlier, cut short unpack may have left in the staging folder, so that
        // old files do not mix with this pack's.
        fs::remove_all(staging, ec);
        platform::ZipArchive zip;
        platform::ZipExtractReport report;
        // Nothing of a pack is unpacked unless its signature holds.
        std::string reason;
        if (!VerifyPack(name, reason)) {
            updatelog::Info("Failed to unzip update file %s", archive.c_str());
            updatelog::Warn("Refused the pack %s: %s", archive.c_str(), reason.c_str());
            break;
        }
        if (zip.open(archive)) {
            report = zip.extractAll(staging);
            zip.close();
        } else {
            report.error = zip.error();
        }
        for (const platform::ZipSkippedEntry& skipped : report.skipped)
            updatelog::Warn("Skipped the entry %s of %s: %s", skipped.name.c_str(), archive.c_str(),
                            skipped.reason.c_str());
        bool ok = report.ok;
        if (ok) {
            Entries top;
            listFolder(staging, top);
            for (const std::string& f : top.files)
                updatelog::Warn("Left out %s of %s: outside the pack folder", f.c_str(), archive.c_str());
            for (const std::string& f : top.folders) {
                if (f == folder) {
                    // Staging lies inside the update folder, so the pack folder moves in with one
                    // rename instead of a file by file copy. If the rename fails, the pack counts
                    // as not unpacked.
                    fs::rename(staging + f, m_updateFolder + folder, ec);
                    ok = ok && !ec;
                } else {
                    updatelog::Warn("Left out %s of %s: outside the pack folder", f.c_str(), archive.c_str());
                }
            }
        }
        // Removed after success and failure alike; on success the pack folder has already been
        // moved out, and only left-out entries go.
        fs::remove_all(staging, ec);
        if (!ok) {
            updatelog::Info("Failed to unzip update file %s", archive.c_str());
            if (!report.error.empty())
                updatelog::Warn("%s", report.error.c_str());
            break;
        }
        updatelog::Info("Successed to unzip update file %s", archive.c_str());
        std::string note;
        GetNoteText(folder.c_str(), note);
        notes += note + "\r\n\r\n";
        // k counts only packs that were unpacked, so the keys run SpDir0, SpDir1 and so on without
        // gaps, as Update and DeletePatch expect.
        local.SetValue("UNZIP_DIRS", "SpDir" + std::to_string(k), folder);
        // The archive and its signature go only after the pack folder is in place. A pack that
        // failed leaves the loop before this point and keeps both.
        fs::remove(archive, ec);
        fs::remove(archive + UpdateSignature::kSignatureSuffix, ec);
        ++k;
    }
    if (k < 1)
        return false;
    local.SetValue("UNZIP_DIRS", "Count", std::to_string(k));
    // The index of the last pack unpacked: with first = 5 and two packs done it is 5 + 2 - 1 = 6.
    // DeletePatch takes the same count off again.
    local.SetValue("LOCAL", "LastSpIndex", std::to_string(first + k - 1));
    return true;
}

// Installs the packs listed under UNZIP_DIRS one by one, in the order they were unpacked, then
// writes back the list of those still waiting.
bool QXChkUpdFacade::Update()
{
    const std::string logProperty = m_targetFolder + "conf/" + LogSetup::kPropertyFile;
    if (!m_targetFolder.empty() && exists(logProperty))
        LogSetup::ConfigureFile(logProperty);
    updatelog::Info("Update Ferranox according to update packag.");
    if (m_targetFolder.empty()) {
        updatelog::Warn("No installation folder to update");
        return false;
    }

    // InstallPack recovers too, but it does not run when no pack is waiting; this call covers that
    // case.
    RecoverInstall();
    CConf local(LocalIni());
    const int count = local.GetIntValue("UNZIP_DIRS", "Count", 0);
#ifdef FERRANOX_UPDATER_BUILD
    if (count > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(8000));
#endif
    // Opened for appending, so the lines of earlier installs stay and one Uninstall covers them
    // all.
    FILE* list = std::fopen((m_updateFolder + kUninstallList).c_str(), "a+b");
    if (!list)
        updatelog::Warn("Cannot open %s%s: the install is not recorded", m_updateFolder.c_str(), kUninstallList);

    std::vector<std::string> dirs;
    for (int k = 0; k < count; ++k)
        dirs.push_back(local.GetStringValue("UNZIP_DIRS", "SpDir" + std::to_string(k), "").substr(0, 127));

    std::size_t done = 0;
    bool ok = true;
    for (; done < dirs.size(); ++done) {
        const std::string& dir = dirs[done];
        // The name comes from a file and becomes part of a path, so it is taken only if
        // MakeComponent returns it unchanged. A refused name still counts as done and does not
        // return to the waiting list.
        if (dir.empty() || SafePath::MakeComponent(dir) != dir) {
            updatelog::Warn("Left out the pack folder \"%s\": not a folder name", dir.c_str());
            continue;
        }
        const std::string source = m_updateFolder + dir + "/";
        updatelog::Info("Update file package %s.", source.c_str());
        if (!InstallPack(source, list)) {
            ok = false;
            break;
        }
        ExecTinyTool();
    }
    if (list)
        std::fclose(list);

    // A pack that failed was rolled back; it and the packs after it wait for
    // the next install.
    const int waiting = static_cast<int>(dirs.size() - done);
    // Moves the waiting names to the front. With packs A, B, C and a failure at B, done is 1 and
    // waiting is 2: SpDir0 becomes B and SpDir1 becomes C. The old SpDir2 remains but lies beyond
    // Count and is not read.
    for (int k = 0; k < waiting; ++k)
        local.SetValue("UNZIP_DIRS", "SpDir" + std::to_string(k), dirs[done + static_cast<std::size_t>(k)]);
    local.SetValue("UNZIP_DIRS", "Count", std::to_string(waiting));
    return ok;
}

void QXChkUpdFacade::CopySpDir(const char* sourceFolder, const char* targetFolder, FILE* undoList)
{
    // InstallPack takes its target from the member, so the member is swapped for the call and then
    // put back. The folder given must end with '/', since file names are appended to it directly
    // and no slash is added here.
    const std::string keep = m_targetFolder;
    m_targetFolder = targetFolder;
    InstallPack(sourceFolder, undoList);
    m_targetFolder = keep;
}

// Installs one pack as a unit: CopyInto does the copying and records each change, then this method
// either rolls everything back or marks the journal finished and clears the pack folder.
bool QXChkUpdFacade::InstallPack(const std::string& source, FILE* undoList)
{
    // Has to come before the journal is opened: opening it for writing empties it, and with it the
    // only record of an install that was cut short.
    RecoverInstall();
    InstallJournal journal;
    journal.backupFolder = m_updateFolder + ".install-backup/";
    std::error_code ec;
    // Backup copies are numbered from 0 for each pack, so copies from an earlier pack must not
    // remain.
    fs::remove_all(journal.backupFolder, ec);
    const std::string journalPath = m_updateFolder + kInstallJournal;
    journal.file = std::fopen(journalPath.c_str(), "wb");
    // The pack's name is the first line. If even this cannot be written, nothing in the
    // installation has been touched yet and the pack simply keeps waiting.
    if (!journalLine(journal.file, "P\t" + source)) {
        if (journal.file)
            std::fclose(journal.file);
        fs::remove(journalPath, ec);
        updatelog::Warn("Cannot write %s: the pack %s is not installed", journalPath.c_str(), source.c_str());
        return false;
    }
    CopyInto(source, m_targetFolder, undoList, journal);

    if (journal.failed) {
        std::fclose(journal.file);
        // Back to the installation as it was before this pack.
        for (auto it = journal.backups.rbegin(); it != journal.backups.rend(); ++it) {
            fs::rename(it->second, it->first, ec);
            if (ec)
                updatelog::Warn("Cannot restore %s: %s", it->first.c_str(), ec.message().c_str());
        }
        for (auto it = journal.createdFiles.rbegin(); it != journal.createdFiles.rend(); ++it)
            fs::remove(*it, ec);
        // Backwards, so that an inner folder goes before the one around it; remove takes only
        // empty folders, which is also why the created files are deleted first.
        for (auto it = journal.createdFolders.rbegin(); it != journal.createdFolders.rend(); ++it)
            fs::remove(*it, ec);
        fs::remove_all(journal.backupFolder, ec);
        fs::remove(journalPath, ec);
        updatelog::Warn("The pack %s could not be installed; the installation is as it was", source.c_str());
        return false;
    }
    // From here on the pack counts as installed, even if what follows is cut short.
    journalLine(journal.file, "E");
    std::fclose(journal.file);

    // The pack's own files are deleted only after the end mark. A kill before that leaves the pack
    // whole, so it can be installed again.
    for (const std::string& file : journal.copiedSources)
        fs::remove(file, ec);
    // Emptied folders go; one that still holds a file that was not installed stays.
    for (const std::string& folder : journal.sourceFolders)
        if (folder.size() > 8 && exists(folder))
            fs::remove(withoutSlash(folder), ec);
    fs::remove_all(journal.backupFolder, ec);
    // The journal goes last. If a kill comes before this, RecoverInstall finds the end mark and
    // only tidies up.
    fs::remove(journalPath, ec);
    return true;
}

// Replays the journal backwards when it has no end mark. Running it again after it was itself cut
// short does no harm: steps already undone find nothing left to remove or restore.
bool QXChkUpdFacade::RecoverInstall()
{
    const std::string journalPath = m_updateFolder + kInstallJournal;
    std::ifstream in(journalPath, std::ios::binary);
    if (m_updateFolder.empty() || !in)
        return false;
    std::vector<std::pair<char, std::vector<std::string>>> steps;
    std::string line, pack;
    bool finished = false;
    // Each line is a kind letter, a tab and paths parted by tabs: P names the pack, B a target and
    // its backup, C a file to be created, D a folder to be created, and E the end.
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        // Fields start at index 2, after the letter and the first tab. "B\t/t/a\t/u/0" gives
        // "/t/a" and "/u/0"; the bare "E" has length 1, so the loop does not run and it has no
        // fields.
        for (std::size_t at = 2; at <= line.size();) {
            const std::size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            at = tab == std::string::npos ? line.size() + 1 : tab + 1;
        }
        if (line[0] == 'E')
            finished = true;
        else if (line[0] == 'P' && !fields.empty())
            pack = fields[0];
        else
            steps.emplace_back(line[0], std::move(fields));
    }
    in.close();
    std::error_code ec;
    // Only paths inside the installation and the backup folder are touched.
    const std::string backupFolder = m_updateFolder + ".install-backup/";
    // With no target folder set, no path passes and no step is undone.
    const auto ours = [&](const std::string& path) {
        return !m_targetFolder.empty() && SafePath::IsInside(m_targetFolder, withoutSlash(path));
    };
    if (finished) {
        updatelog::Info("The install of %s was finished before it was cut short", pack.c_str());
    } else {
        // The newest step is undone first, so the files in a created folder are gone before the
        // folder itself is tried.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            const auto& [kind, fields] = *it;
            if (fields.empty() || !ours(fields[0]))
                continue;
            // A kill between copying and renaming leaves the part file beside the target. The
            // suffix must match the one CopyInto uses.
            fs::remove(fields[0] + ".update-part", ec);
            // A B line is written before its target is replaced, so the target may be old or new;
            // putting the copy back is right in both cases. If the copy is already gone, an
            // earlier recovery moved it back and the target is left alone.
            if (kind == 'B' && fields.size() > 1 && SafePath::IsInside(withoutSlash(backupFolder), fields[1]) &&
                exists(fields[1]))
                fs::rename(fields[1], fields[0], ec);
            else if (kind == 'C')
                fs::remove(fields[0], ec);
            else if (kind == 'D')
                fs::remove(withoutSlash(fields[0]), ec);   // only when empty
        }
        updatelog::Warn("The install of %s was cut short; the installation is as it was before it", pack.c_str());
    }
    fs::remove_all(backupFolder, ec);
    fs::remove(journalPath, ec);
    return true;
}

// Copies one folder level, files first, then calls itself for each subfolder. Both paths must end
// with '/'. It stops at the first failure and leaves the undoing to InstallPack.
void QXChkUpdFacade::CopyInto(const std::string& source, const std::string& target, FILE* undoList,
                              InstallJournal& journal)
{
    Entries entries;
    // A source folder that is gone is not a failure. A pack that was finished but is still listed,
    // because a kill came before Update rewrote the list, passes through here with nothing to
    // copy.
    if (listFolder(source, entries)) {
        for (const std::string& name : entries.files) {
            const std::string from = source + name;
            const std::string to = target + name;
            const bool existed = exists(to);
            // A read-only target is kept on purpose and does not fail the pack.
            if (existed && isReadOnly(to)) {
                updatelog::Info("New %s can not update old %s.", from.c_str(), to.c_str());
                continue;
            }
            std::error_code ec;
            if (existed) {
                fs::create_directories(journal.backupFolder, ec);
                const std::string copy = journal.backupFolder + std::to_string(journal.backups.size());
                if (!ec)
                    fs::copy_file(to, copy, fs::copy_options::overwrite_existing, ec);
                if (ec) {
                    updatelog::Info("Failed to update and copy file from %s to %s.", from.c_str(), to.c_str());
                    journal.failed = true;
                    return;
                }
                journal.backups.emplace_back(to, copy);
                // The order is copy, journal line, then replacement. If the line came first, a
                // kill could leave it pointing at a half-written copy, which recovery would put
                // over a good file.
                if (!journalLine(journal.file, "B\t" + to + "\t" + copy)) {
                    updatelog::Info("Failed to update and copy file from %s to %s.", from.c_str(), to.c_str());
                    journal.failed = true;
                    return;
                }
            } else if (!journalLine(journal.file, "C\t" + to)) {
                updatelog::Info("Failed to update and copy file from %s to %s.", from.c_str(), to.c_str());
                journal.failed = true;
                return;
            }
            // Copied beside the target and renamed over it, so that a program
            // that is running keeps its old file and a half copy is never seen.
            const std::string temp = to + ".update-part";
            fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
            if (!ec)
                fs::rename(temp, to, ec);
            if (ec) {
                std::error_code ignore;
                // Uses its own error code so that the one in ec, which tells of the failure, is
                // not overwritten.
                fs::remove(temp, ignore);
                updatelog::Info("Failed to update and copy file from %s to %s.", from.c_str(), to.c_str());
                journal.failed = true;
                return;
            }
            // Only files that were new get an undo line, so Uninstall does not delete a file that
            // the installation already had before the pack.
            if (!existed) {
                writeLine(undoList, "1," + to);
                journal.createdFiles.push_back(to);
            }
            updatelog::Info("Update and copy file from %s to %s.", from.c_str(), to.c_str());
            journal.copiedSources.push_back(from);
        }
        for (const std::string& name : entries.folders) {
            const std::string subTarget = target + name;
            // Folders that were already there are not recorded, so neither rollback nor Uninstall
            // tries to remove them.
            const bool created = !exists(subTarget);
            if (created) {
                std::error_code ec;
                // If the journal line fails, the folder is not created at all, because the second
                // half of the test is then not run.
                if (!journalLine(journal.file, "D\t" + subTarget + "/") || !fs::create_directory(subTarget, ec)) {
                    updatelog::Info("Failed to update and copy file from %s to %s.", (source + name).c_str(),
                                    subTarget.c_str());
                    journal.failed = true;
                    return;
                }
                journal.createdFolders.push_back(subTarget);
            }
            CopyInto(source + name + "/", subTarget + "/", undoList, journal);
            if (journal.failed)
                return;
            // Written after the folder's content. Uninstall reads the list from top to bottom, so
            // "1,/opt/x/lib/a" must come before "0,/opt/x/lib/" for the folder to be empty when
            // its turn comes.
            if (created)
                writeLine(undoList, "0," + subTarget + "/");
        }
    }
    // Added after the subfolders have added theirs, which gives the deepest-first order that
    // InstallPack needs to remove emptied folders.
    journal.sourceFolders.push_back(source);
}

void QXChkUpdFacade::ExecTinyTool()
{
    const std::string path = programFolder + kTinyTool;
    if (!exists(path)) {
#ifndef FERRANOX_UPDATER_BUILD
        updatelog::Info("Find no tiny_tool:%s.", path.c_str());
#endif
        return;
    }
#ifndef FERRANOX_UPDATER_BUILD
    updatelog::Info("Find tiny_tool:%s.", path.c_str());
#endif
    // A program that came in a downloaded pack is not started: nothing vouches
    // for it. It stays installed (and in the undo list) for the administrator.
    updatelog::Warn("Not started %s: downloaded programs are never run", path.c_str());
}

bool QXChkUpdFacade::DeletePatch()
{
    CConf local(LocalIni());
    const int count = local.GetIntValue("UNZIP_DIRS", "Count", 0);
    if (count > 0) {
        for (int k = 0; k < count; ++k) {
            // Cut to 127 characters as in Update, so both methods arrive at the same folder for
            // the same entry.
            const std::string dir = local.GetStringValue("UNZIP_DIRS", "SpDir" + std::to_string(k), "").substr(0, 127);
            if (!dir.empty() && SafePath::MakeComponent(dir) == dir)
                DeleteSpDir((m_updateFolder + dir + "/").c_str());
        }
        // The SpDir keys stay, but with Count at 0 nobody reads them.
        local.SetValue("UNZIP_DIRS", "Count", "0");
        // Steps back by the number of discarded packs: an index of 6 with two packs waiting
        // becomes 4. The default -1 means that no index is stored, and then none is written.
        const int last = local.GetIntValue("LOCAL", "LastSpIndex", -1);
        if (last >= 0)
            local.SetValue("LOCAL", "LastSpIndex", std::to_string(last - count));
    }
    return true;
}

// Deletes a pack folder with all its content. Null, a path of 8 characters or less, one outside
// the update folder and one that is not there are ignored without a message.
void QXChkUpdFacade::DeleteSpDir(const char* folder)
{
    const std::string path = folder ? folder : "";
    // Only pack folders of the update folder are ever deleted.
    if (path.size() <= 8 || !SafePath::IsInside(m_updateFolder, withoutSlash(path)) || !exists(path))
        return;
    std::error_code ec;
    fs::remove_all(withoutSlash(path), ec);
}

bool QXChkUpdFacade::Uninstall()
{
    const std::string listPath = m_updateFolder + kUninstallList;
    std::ifstream in(listPath);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        // writeLine ends its lines with "\r\n" and getline takes off only the "\n".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const char kind = line[0];
        // A line is a kind, a comma and a path from index 2: "0,/opt/x/lib/" gives '0' and
        // "/opt/x/lib/". Entries already gone are skipped, so lines left by a rolled back pack do
        // no harm.
        const std::string path = line.size() > 2 ? line.substr(2) : std::string();
        if (path.size() <= 8 || !exists(path))
            continue;
        // The list names what an install created inside the installation;
        // anything else in it is not ours to remove.
        if (m_targetFolder.empty() || !SafePath::IsInside(m_targetFolder, withoutSlash(path))) {
            updatelog::Warn("Left %s: not inside the installation", path.c_str());
            continue;
        }
        std::error_code ec;
        // A created folder that has since received other files is not empty and therefore stays
        // with them.
        if (kind == '0')
            fs::remove(withoutSlash(path), ec); // only an empty folder goes
        else if (!fs::is_directory(fs::symlink_status(path, ec)))
            fs::remove(path, ec);
    }
    in.close();
    std::error_code ec;
    // With the list gone, a second call returns false. The two fetched files are removed as well;
    // the local state file stays.
    fs::remove(listPath, ec);
    fs::remove(m_updateFolder + kSpDirsIni, ec);
    fs::remove(m_updateFolder + kServerIni, ec);
    return true;
}
