// Construction, folders, the server check and the pack download.
#include "update/QXChkUpdFacade.h"

#include "outside/basekit/CConf.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "platform/core/TextHelpers.h"
#include "update/UpdateHttpSession.h"
#include "update/UpdateLog.h"
#include "update/UpdatePaths.h"
#include "update/UpdateSignature.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The platform's profile reads cut values to the caller's buffer.
std::string readValue(const CConf& conf, const char* section, const char* key, const char* def,
                      std::size_t longest)
{
    // A value that is too long is cut, not refused: with longest 63, a value of 70 characters
    // comes back as its first 63. The default passes through the same cut.
    std::string value = conf.GetStringValue(section, key, def);
    if (value.size() > longest)
        value.resize(longest);
    return value;
}

std::string withSlash(const std::string& folder)
{
    // An empty folder stays empty; adding the slash would turn "not set" into the root folder.
    if (!folder.empty() && folder.back() != '/')
        return folder + '/';
    return folder;
}

// Pack names that would overwrite the checker's own state files, or that
// begin with '.' (the checker's own working folders do).
bool isReservedName(const std::string& name)
{
    if (!name.empty() && name.front() == '.')
        return true;
    // Case is ignored, so a name that differs from a state file only in its letter case counts as
    // reserved too.
    for (const char* own : {QXChkUpdFacade::kLocalIni, QXChkUpdFacade::kSpDirsIni,
                            QXChkUpdFacade::kServerIni, QXChkUpdFacade::kUninstallList})
        if (platform::iequals(name, own))
            return true;
    return false;
}

} // namespace

QXChkUpdFacade::QXChkUpdFacade()
    : m_updateFolder(QXFileSystem::GetUpdatesFolder())
{
}

// m_worker and m_cancel are left out of the list: a thread cannot be copied, and cancelling one
// object must not cancel the other.
QXChkUpdFacade::QXChkUpdFacade(const QXChkUpdFacade& other)
    : programFolder(other.programFolder)
    , idle(true)
    , m_reportFailures(other.m_reportFailures)
#ifndef FERRANOX_UPDATER_BUILD
    , m_notifier(other.m_notifier)
#endif
    , m_startProgram(other.m_startProgram)
    , m_updateFolder(other.m_updateFolder)
    , m_targetFolder(other.m_targetFolder)
    , m_downloadedPacks(other.m_downloadedPacks)
    , m_reserved(other.m_reserved)
#ifndef FERRANOX_UPDATER_BUILD
    , m_tip(other.m_tip)
    , m_closeLimit(other.m_closeLimit)
#endif
{
    // A copy starts without a worker of its own, so it is idle.
}

// Copies the settings and the pack list. idle, m_worker and m_cancel keep this object's own
// values, because they describe its own check and not the other's.
QXChkUpdFacade& QXChkUpdFacade::operator=(const QXChkUpdFacade& other)
{
    if (this == &other)
        return *this;
    programFolder = other.programFolder;
    m_reportFailures = other.m_reportFailures;
#ifndef FERRANOX_UPDATER_BUILD
    m_notifier = other.m_notifier;
    m_tip = other.m_tip;
    m_closeLimit = other.m_closeLimit;
#endif
    m_startProgram = other.m_startProgram;
    m_updateFolder = other.m_updateFolder;
    m_targetFolder = other.m_targetFolder;
    m_downloadedPacks = other.m_downloadedPacks;
    m_reserved = other.m_reserved;
    return *this;
}

QXChkUpdFacade::~QXChkUpdFacade()
{
#ifndef FERRANOX_UPDATER_BUILD
    // The worker uses this object: it is stopped and joined, never left running.
    if (m_worker.joinable()) {
        // The flag has to be set before the join, or the destructor would wait for the whole check
        // to run out. Without the join, destroying a joinable std::thread would end the program.
        m_cancel = true;
        m_worker.join();
    }
#endif
}

// The slash matters because the other methods append file names directly to m_updateFolder.
void QXChkUpdFacade::SetUpdateDir(const std::string& folder) { m_updateFolder = withSlash(folder); }

void QXChkUpdFacade::SetTargetDir(const std::string& folder) { m_targetFolder = withSlash(folder); }

int QXChkUpdFacade::ReadRunModel(const std::string& targetFolder)
{
    // Without this test an empty folder would give the relative path "conf/fix_Graphics.ini",
    // looked up in the working directory. 0 is also the answer when the key is missing.
    if (targetFolder.empty())
        return 0;
    const CConf conf(withSlash(targetFolder) + "conf/fix_Graphics.ini");
    return conf.GetIntValue("global", "RunModel", 0);
}

std::string QXChkUpdFacade::ServerPrefix() const
{
    // Looks up in two steps: the local version is the key into the downloaded SP_DIRS table. With
    // version=2.1 and an entry 2.1=/packs/a the result is "/packs/a"; a version without an entry
    // gives "". The table must already be in the update folder, so Check fetches it first.
    const CConf local(LocalIni());
    const CConf spDirs(m_updateFolder + kSpDirsIni);
    const std::string version = readValue(local, "LOCAL", "version", "", 63);
    return readValue(spDirs, "SP_DIRS", version.c_str(), "", 63);
}

bool QXChkUpdFacade::Check(int& first, int& last)
{
    // Runs before the local ini is opened, so the values read below are those it leaves behind.
    RecoverInstall();
    const CConf local(LocalIni());
    // Packs still waiting to be installed end the check here, with first and last left untouched.
    if (local.GetIntValue("UNZIP_DIRS", "Count", 0) >= 1) {
        updatelog::Info("Need to use downloaded update packages before checking other updates.");
        return false;
    }
    if (Cancelled())
        return false;

    // The session gets the address of the cancel flag, the same one the destructor sets before it
    // joins the worker.
    UpdateHttpSession session(&m_cancel);
    const std::string server = readValue(local, "LOCAL", "www_server", "", 63);
    if (!session.Connect(server.c_str(), local.GetIntValue("LOCAL", "www_port", 0))) {
        updatelog::Info("Failed to connected to Auto Update server.");
        return false;
    }
    // Both fetches below write into this folder, so it is created before them.
    QXFileSystem::CreateFolder(m_updateFolder);

    auto fetch = [&](const std::string& remote, const char* localName) {
        if (session.GetFile(remote.c_str(), (m_updateFolder + localName).c_str())) {
            updatelog::Info("Successed to download server file %s", remote.c_str());
            return true;
        }
        updatelog::Info("Failed to download server file %s", remote.c_str());
        updatelog::Warn("%s", session.LastError().c_str());
        return false;
    };

    const std::string root = readValue(local, "LOCAL", "www_root", "Updates", 63);
    if (!fetch("/" + root + "/" + kSpDirsIni, kSpDirsIni))
        return false;

    // Must follow the first fetch, since ServerPrefix reads the file just saved. Its result gets
    // no root or leading slash here, unlike the path above.
    const std::string folder = ServerPrefix();
    updatelog::Info("Get Deskhall Version Dir: %s .", folder.c_str());
    if (!fetch(folder + "/" + kServerIni, kServerIni))
        return false;

    const CConf server_ini(m_updateFolder + kServerIni);
    // Indexes count from 0. With LastSpIndex=2 and Count=5, first is 3 and last is 4, so two packs
    // are due. With no LastSpIndex first is 0; with no Count last is -1, which makes the range
    // empty and the result false.
    first = local.GetIntValue("LOCAL", "LastSpIndex", -1) + 1;
    last = server_ini.GetIntValue("Service_Packs", "Count", 0) - 1;
    updatelog::Info("Need to update file packages from %d to %d", first, last);
    session.Close();
    return first <= last;
}

bool QXChkUpdFacade::Download(int first, int last)
{
    // Opens its own session and relies on the two server files that Check left in the update
    // folder.
    const CConf local(LocalIni());
    UpdateHttpSession session(&m_cancel);
    const std::string server = readValue(local, "LOCAL", "www_server", "", 63);
    if (!session.Connect(server.c_str(), local.GetIntValue("LOCAL", "www_port", 0)))
        return false;

    const std::string prefix = ServerPrefix() + "/";
    const CConf serverIni(m_updateFolder + kServerIni);
    // True once one pack is accepted, even if a later one fails. For 3 to 6 with 5 failing, packs
    // 3 and 4 are kept, 6 is not tried and the result is true.
    bool any = false;
    for (int i = first; i <= last && !Cancelled(); ++i) {
        const std::string key = "Sp" + std::to_string(i);
        const std::string name = readValue(serverIni, "Service_Packs", key.c_str(), "", 127);
        const std::string remote = prefix + name;
        // The server's name becomes a file of the update folder only.
        std::string localPath;
        // JoinInside comes last and fills localPath, so the path is set only for a name that
        // passed the other tests.
        const bool safe = !isReservedName(name) && SafePath::MakeComponent(name) == name
                          && SafePath::JoinInside(m_updateFolder, name, localPath);
        // The order of the two conditions keeps GetFile from running with an unset localPath.
        if (!safe || !session.GetFile(remote.c_str(), localPath.c_str())) {
            if (!safe)
                updatelog::Warn("Refused the pack name \"%s\" of the server", name.c_str());
            else
                updatelog::Warn("%s", session.LastError().c_str());
            updatelog::Info("Failed to download update file %s", remote.c_str());
            // Stops instead of skipping, so the accepted packs form a run without gaps starting at
            // first.
            break;
        }
        // A pack counts as downloaded only with a valid signature beside it.
        const std::string signature = localPath + UpdateSignature::kSignatureSuffix;
        // Carries the verdict: still empty after both steps means the pack is accepted, so
        // VerifyPack has to put a text here whenever it refuses.
        std::string reason;
        if (!session.GetFile((remote + UpdateSignature::kSignatureSuffix).c_str(), signature.c_str())) {
            reason = "no signature " + remote + UpdateSignature::kSignatureSuffix + " on the server ("
                     + session.LastError() + ")";
        } else {
            VerifyPack(name, reason);
        }
        if (!reason.empty()) {
            // The error_code overloads do not throw, and a signature file that was never written
            // is no error.
            std::error_code ec;
            fs::remove(localPath, ec);
            fs::remove(signature, ec);
            updatelog::Info("Failed to download update file %s", remote.c_str());
            updatelog::Warn("Refused the pack %s: %s", remote.c_str(), reason.c_str());
            break;
        }
        updatelog::Info("Successed to download update file %s", remote.c_str());
        // Stored without its folder, the form VerifyPack expects.
        m_downloadedPacks.push_back(name);
        any = true;
    }
    session.Close();
    return any;
}

const char* QXChkUpdFacade::GetStartExe()
{
    // Worked out once and then kept, so a server ini fetched later does not change the answer. The
    // returned pointer belongs to m_startProgram and lasts only until that string changes.
    if (m_startProgram.empty()) {
        const std::string def = UpdatePaths::DefaultStartProgram(
#ifdef FERRANOX_UPDATER_BUILD
            ReadRunModel(m_targetFolder)
#else
            0
#endif
        );
        const CConf serverIni(m_updateFolder + kServerIni);
        std::string name = readValue(serverIni, "Service_Info", "StartExe", def.c_str(), 127);
        // A name from the server names a program of the program folder only.
        if (name != def) {
            std::error_code ec;
            const fs::path program = programFolder + name;
            // The test for an empty name is needed because programFolder + "" would name the
            // folder itself.
            const bool inside = !name.empty() && SafePath::MakeComponent(name) == name;
            if (!inside || !fs::is_regular_file(program, ec) || ::access(program.c_str(), X_OK) != 0) {
                updatelog::Warn("The server's start program \"%s\" is not a program of %s; starting %s",
                                name.c_str(), programFolder.c_str(), def.c_str());
                name = def;
            }
        }
        // No slash is added here, so programFolder must already end in one.
        m_startProgram = programFolder + name;
    }
    return m_startProgram.c_str();
}

bool QXChkUpdFacade::VerifyPack(const std::string& name, std::string& reason) const
{
    // Takes a bare file name within the update folder and expects the signature beside it, under
    // the same name plus the suffix.
    const std::string pack = m_updateFolder + name;
    return UpdateSignature::VerifyFile(UpdateSignature::PublicKeyFilePath(), pack,
                                       pack + UpdateSignature::kSignatureSuffix, reason);
}

bool QXChkUpdFacade::copyDir(std::string, std::string, bool) { return false; }
