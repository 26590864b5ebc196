#pragma once
// The update checker: asks the update server for new service packs, fetches
// and unpacks them into the update folder, installs them over the
// installation (target) folder with an undo list, discards them, and undoes
// installs. The library runs a check on a worker thread of its own and
// reports through the host's IQXChkUpdNotifier; the updater program compiles
// the same code without the worker, the notifier and the tip
// (FERRANOX_UPDATER_BUILD).
//
// Folders end with '/'. Files of the update folder: "update_local.ini" (local
// state), "sp_dirs.ini" and "update_server.ini" (fetched), pack archives and
// pack folders, "uninstall_list.txt".
//
// The facade owns its worker thread; the notifier and the tip are the host's.
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#ifndef FERRANOX_UPDATER_BUILD
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "update/IQXChkUpdNotifier.h"
#include "update/IUpdateTip.h"
#endif

enum tagDealCode {
    DEAL_INSTALL_LATER = 0,
    DEAL_INSTALL_NOW = 1,
    DEAL_IGNORE_UPDATE = 2,
};

class QXChkUpdFacade {
public:
    // Folder of the running program (the host fills it before a check).
    std::string programFolder;
    // True while no check runs.
    std::atomic<bool> idle{true};

    QXChkUpdFacade();
    QXChkUpdFacade(const QXChkUpdFacade& other);
    QXChkUpdFacade& operator=(const QXChkUpdFacade& other);
    ~QXChkUpdFacade();

    // A missing trailing '/' is added.
    void SetUpdateDir(const std::string& folder);
    void SetTargetDir(const std::string& folder);
    const std::string& GetUpdateDir() const { return m_updateFolder; }
    const std::string& GetTargetDir() const { return m_targetFolder; }

#ifndef FERRANOX_UPDATER_BUILD
    // Starts a background check unless one runs (then true, nothing changes).
    bool CheckByThread(IQXChkUpdNotifier* notifier, bool reportFailures);
    // The modal tip; GUI thread only. Without a tip set: DEAL_INSTALL_LATER.
    tagDealCode ShowUpdateTip(const std::string& notes);
    // The tip window the host provides (not owned; null: none).
    void SetUpdateTip(IUpdateTip* tip) { m_tip = tip; }
    // Waits for a running check to end, up to the close limit; only when the
    // limit runs out is the check stopped (a running download is cut short),
    // and then it is given a short while more to end. True when no worker
    // remains; after a true answer the notifier is never called again.
    bool Close();
    void SetCloseLimit(std::chrono::milliseconds limit) { m_closeLimit = limit; }
#endif
    // A whole check, download and unpack on the caller's thread (the library
    // then shows the tip).
    bool CheckByBlock(tagDealCode& answer);
    bool IsChecking() const { return !idle.load(); }

    // Installs every waiting pack. False when a pack could not be installed:
    // that pack was rolled back and it and the packs after it still wait.
    bool Update();
    // Runs nothing: a downloaded program is never started (see the .cpp).
    void ExecTinyTool();
    // Discards the unpacked packs; the next check offers them again.
    bool DeletePatch();
    // Undoes every recorded install; false when there is no undo list.
    bool Uninstall();
    // An install that a kill cut short: finished when its pack was all in
    // place, else undone, so that the pack waits again. False when there was
    // none. Every install and check runs it first.
    bool RecoverInstall();
    // Program folder + the program to start after an install.
    const char* GetStartExe();

    // Names of the local state files and keys.
    static constexpr const char* kLocalIni = "update_local.ini";
    static constexpr const char* kSpDirsIni = "sp_dirs.ini";
    static constexpr const char* kServerIni = "update_server.ini";
    static constexpr const char* kUninstallList = "uninstall_list.txt";
    static constexpr const char* kInstallJournal = ".install-journal";
    static constexpr const char* kNoteFile = "update_note.txt";
    static constexpr const char* kTinyTool = "tiny_tool.exe";
    // [LOCAL] www_port (ours): the update server's port when www_server names
    // none; absent, the scheme's default (80, or 443 for "https://").

    // Edition of an installation: [global] RunModel of root/conf/fix_Graphics.ini.
    static int ReadRunModel(const std::string& targetFolder);

protected:
    bool Check(int& first, int& last);
    bool Download(int first, int last);
    bool Unzip(int first, std::string& notes);
    std::string GetSpDir(std::string fileName);
    void GetNoteText(const char* packFolder, std::string& note);
    void CopySpDir(const char* sourceFolder, const char* targetFolder, FILE* undoList);
    void DeleteSpDir(const char* folder);
    bool copyDir(std::string, std::string, bool);
#ifndef FERRANOX_UPDATER_BUILD
    void CheckAndDownload();
    void CloseThreadHandle();
#endif

private:
    struct InstallJournal;
    void CopyInto(const std::string& source, const std::string& target, FILE* undoList,
                  InstallJournal& journal);
    bool InstallPack(const std::string& source, FILE* undoList);
    // The downloaded pack against its ".sig" and the update key; false with the reason.
    bool VerifyPack(const std::string& name, std::string& reason) const;
    std::string LocalIni() const { return m_updateFolder + kLocalIni; }
    std::string ServerPrefix() const;
    bool Cancelled() const { return m_cancel.load(); }
#ifndef FERRANOX_UPDATER_BUILD
    void Report(int reason);
    void ReportNotes(const std::string& notes);
#endif

    bool m_reportFailures = false;
#ifndef FERRANOX_UPDATER_BUILD
    std::thread m_worker;
    IQXChkUpdNotifier* m_notifier = nullptr;
#endif
    std::string m_startProgram;
    std::string m_updateFolder;
    std::string m_targetFolder;
    std::vector<std::string> m_downloadedPacks;
    std::string m_reserved;

    // Set by Close: the running check stops at its next step and calls nobody.
    std::atomic<bool> m_cancel{false};
#ifndef FERRANOX_UPDATER_BUILD
    IUpdateTip* m_tip = nullptr;
    std::chrono::milliseconds m_closeLimit{30000};
    // How long a check stopped by Close is given to end.
    static constexpr std::chrono::milliseconds kStopGrace{3000};
    std::mutex m_notifyLock;     // held while the notifier runs
    std::mutex m_doneLock;
    std::condition_variable m_doneSignal;
    bool m_workerDone = true;
#endif
};
