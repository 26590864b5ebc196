/*
 * Drives the workspace commands of the menu and hands out the two pane windows that show a
 * browser. The commands share a path: check for an open workspace where one is needed, ask the
 * user for a folder, files or a confirmation, let QXRoot, the workspace root or a store class do
 * the work, then clear m_lastError or go through Fail. A cancelled dialog returns false without a
 * message. The pane windows are tracked by a QPointer for their lifetime and a unique_ptr for
 * ownership while they have no parent; ReleaseAdopted must bring the two in line before either is
 * relied on.
 */
#include "outside/devicebridge/GuiBaselineCenter.h"

#include "outside/basekit/SafePath.h"
#include "outside/devicebridge/CDeviceTreeWnd.h"
#include "outside/devicebridge/CEmptyTreeWnd.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/devicebridge/dialogs/RemoveDevicesDlg.h"
#include "outside/worksetstore/CBaselineMaintenance.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/worksetstore/CBaselineFactory.h"
#include "platform/core/ZipArchive.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <log4cpp/Category.hh>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The single holder of the centre, shared by Instance and Destroy. Being local to the function, it
// is built on first use and not at program start.
std::unique_ptr<GuiBaselineCenter>& Slot()
{
    static std::unique_ptr<GuiBaselineCenter> centre;
    return centre;
}

// An orphan a parent has taken over is no longer ours to delete, nor one
// that is gone already (its new parent destroyed it): `watch` tells, without
// touching the orphan.
void ReleaseAdopted(std::unique_ptr<QWidget>& orphan, const QWidget* watch)
{
    // The order of the tests matters. A destroyed window has already turned its QPointer null, so
    // watch differs from the stored pointer and the orphan is not dereferenced. Only when both are
    // equal is the widget known to be alive and its parent() may be asked.
    if (orphan && (watch != orphan.get() || orphan->parent()))
        (void)orphan.release();
}
} // namespace

GuiBaselineCenter* GuiBaselineCenter::Instance()
{
    if (!Slot())
        Slot() = std::make_unique<GuiBaselineCenter>();
    return Slot().get();
}

// OnDestroy runs while the object is still complete and still reachable through Instance(); only
// then is it deleted. A later Instance() call makes a new centre, since the slot is empty again.
void GuiBaselineCenter::Destroy()
{
    if (Slot())
        Slot()->OnDestroy();
    Slot().reset();
}

GuiBaselineCenter::GuiBaselineCenter() = default;

GuiBaselineCenter::~GuiBaselineCenter()
{
    // This has to happen in the destructor's body, before the members go: otherwise the
    // unique_ptrs would delete a window that its parent owns or has destroyed already. A window
    // still without a parent stays in its unique_ptr and is deleted with the centre.
    ReleaseAdopted(m_orphanTree, m_treeWnd.data());
    ReleaseAdopted(m_orphanEmpty, m_emptyWnd.data());
}

const char* GuiBaselineCenter::GetDllKey() const
{
    return "GuiBaselineCenter";
}

bool GuiBaselineCenter::Cleanup()
{
    return CloseWorkspace(false);
}

bool GuiBaselineCenter::OpenWorkspace(const std::string& folder, bool showError)
{
    // Clearing first keeps the reason of an earlier command from being taken for this one's. After
    // a success the error is empty; after a failure it holds the text of QXRoot.
    m_lastError.clear();
    if (QXRoot::Instance()->OpenBaseline(folder)) {
        if (showError)
            ShowOpenNotice(nullptr);
        return true;
    }
    m_lastError = QXRoot::Instance()->GetLastError();
    if (showError)
        platform::MessageBox(nullptr, QString::fromStdString(m_lastError), QString(),
                             platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// On success m_lastError is left as it was, so it tells something about the close only when this
// returns false.
bool GuiBaselineCenter::CloseWorkspace(bool save)
{
    if (QXRoot::Instance()->CloseCurrentBaseline(save))
        return true;
    m_lastError = QXRoot::Instance()->GetLastError();
    return false;
}

bool GuiBaselineCenter::OpenStartupFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    std::string folder = path;
    // A path to the database file stands for its folder: "/w/Lab/" followed by kDatabaseName
    // becomes "/w/Lab". The error code overload makes an unreadable path count as no regular file
    // instead of throwing, and the path is then tried as a folder.
    if (fs::is_regular_file(path, ec) && fs::path(path).filename() == CBaseline::kDatabaseName)
        folder = fs::path(path).parent_path().string();
    if (!CBaseline::IsWorkspaceFolder(folder))
        return false;
    // The result is dropped on purpose: the path is a workspace folder and so is claimed even if
    // opening it fails. The user has then seen the reason, because showError is true.
    OpenWorkspace(folder, true);
    return true;
}

// Gives a new window exactly one owner: the Qt parent when there is one, else the unique_ptr. A
// window the unique_ptr still held would be deleted by the reset, so callers clear the old one
// first.
void GuiBaselineCenter::Adopt(QWidget* wnd, QWidget* parent, std::unique_ptr<QWidget>& orphan)
{
    if (parent)
        wnd->setParent(parent);
    else
        orphan.reset(wnd);
}

QWidget* GuiBaselineCenter::GetDeviceTreeWnd(QWidget* frame, IObjectBrowser* browser)
{
    // Must come before the comparisons below: a window that got a parent since the last call
    // leaves the unique_ptr here, and so is not deleted directly further down.
    ReleaseAdopted(m_orphanTree, m_treeWnd.data());
    // The window is reused for the same browser, and frame is then ignored: the window is not
    // moved to another parent, which is left to the caller.
    if (m_treeWnd && m_treeWnd->GetBrowser() == browser)
        return m_treeWnd;
    // Another browser: a new window for it.
    if (m_treeWnd) {
        // A window held here is deleted at once. One that belongs to a parent may still be in use
        // by running event handlers, so it is deleted later by the event loop.
        if (m_orphanTree.get() == m_treeWnd.data())
            m_orphanTree.reset();
        else
            m_treeWnd->deleteLater();
    }
    auto* wnd = new CDeviceTreeWnd(browser);
    Adopt(wnd, frame, m_orphanTree);
    m_treeWnd = wnd;
    return wnd;
}

QWidget* GuiBaselineCenter::GetEmptyTreeWnd(QWidget* frame, IObjectBrowser* browser)
{
    // Works like GetDeviceTreeWnd, with its own pair of pointers, so the two windows can have
    // different parents and be replaced independently.
    ReleaseAdopted(m_orphanEmpty, m_emptyWnd.data());
    if (m_emptyWnd && m_emptyWnd->GetBrowser() == browser)
        return m_emptyWnd;
    if (m_emptyWnd) {
        if (m_orphanEmpty.get() == m_emptyWnd.data())
            m_orphanEmpty.reset();
        else
            m_emptyWnd->deleteLater();
    }
    auto* wnd = new CEmptyTreeWnd(browser);
    Adopt(wnd, frame, m_orphanEmpty);
    m_emptyWnd = wnd;
    return wnd;
}

IObjectBrowser* GuiBaselineCenter::GetObjectBrowser() const
{
    return m_treeWnd ? m_treeWnd->GetBrowser() : nullptr;
}

void GuiBaselineCenter::ReleaseBrowser(IObjectBrowser* browser)
{
    // Only a window made for this very browser is touched; one that serves another browser stays
    // cached.
    if (m_treeWnd && m_treeWnd->GetBrowser() == browser) {
        // The window may live on under its parent after this call, so it has to drop the browser
        // before the browser is gone.
        m_treeWnd->DetachBrowser();
        if (m_orphanTree.get() == m_treeWnd.data())
            m_orphanTree.reset();
        // Forgetting the window makes the next GetDeviceTreeWnd build a new one, even if a later
        // browser happens to get the same address. A window with a parent is not deleted here; its
        // parent does that.
        m_treeWnd = nullptr;
    }
    if (m_emptyWnd && m_emptyWnd->GetBrowser() == browser) {
        if (m_orphanEmpty.get() == m_emptyWnd.data())
            m_orphanEmpty.reset();
        m_emptyWnd = nullptr;
    }
}

bool GuiBaselineCenter::OpenSearchResult(const std::string&, int)
{
    return false;
}

int GuiBaselineCenter::ImportDeviceFiles(const std::vector<std::string>& files)
{
    m_lastError.clear();
    if (!QXRoot::Instance()->GetCurrentBaseline())
        return -1;
    // The report lists stored and refused files separately, so one import can do both. With three
    // files of which one is refused, the result is 2 and m_lastError holds one line "file:
    // reason".
    ConfigImportReport report;
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    const bool built = root.ImportConfigFiles(files, report);
    for (const WorkspaceBuildFailure& refused : report.refused)
        m_lastError += (m_lastError.empty() ? "" : "\n") + refused.file + ": " + refused.reason;
    // A failure of the import as a whole is added after the refused files, each on its own line.
    // It does not change the result, which counts the stored files; callers read m_lastError to
    // learn of it.
    if (!built)
        m_lastError += (m_lastError.empty() ? "" : "\n") + root.GetLastError();
    if (!m_lastError.empty())
        log4cpp::Category::getInstance("gui").warn("Import of configuration files: %s", m_lastError.c_str());
    return static_cast<int>(report.stored.size());
}

// Does nothing without an open workspace or when its notice is empty, so it can be called after
// each successful open.
void GuiBaselineCenter::ShowOpenNotice(QWidget* parent) const
{
    const CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (baseline && !baseline->GetOpenNotice().empty())
        platform::MessageBox(parent, QString::fromStdString(baseline->GetOpenNotice()), QString(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

namespace {
// The common end of a failed command: keeps the text, logs it, shows it and returns false, so that
// callers can write "return Fail(...)". Callers may build text from m_lastError itself, because
// the joined string is a separate object, complete before lastError is overwritten. The text goes
// to the log as a plain string, so a percent sign in a path is not read as a format.
bool Fail(std::string& lastError, QWidget* parent, const std::string& text)
{
    lastError = text;
    log4cpp::Category::getInstance("gui").warn(text);
    platform::MessageBox(parent, QString::fromStdString(text), QString(), platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// "/w/Lab//" becomes "/w/Lab", while "/" stays, as the last character is kept. Without this,
// filename() of a path ending in a slash is empty, and the names shown or proposed to the user
// would be blank.
std::string NoSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
} // namespace

bool GuiBaselineCenter::NewWorkspace(bool, QWidget* parent)
{
    const QString folder = platform::GetExistingDirectory(parent, QStringLiteral("New Workspace"));
    if (folder.isEmpty())
        return false;
    // A folder that holds a workspace already is opened as it is.
    if (CBaseline::IsWorkspaceFolder(folder.toStdString()))
        return OpenWorkspace(folder.toStdString(), true);
    // The workspace is first made on disk and then opened by the same route as an existing one. If
    // the creation fails, OpenWorkspace is not called and the current workspace is left alone.
    const CBaselineFactory::Result made = CBaselineFactory::CreateFromFolder(folder.toStdString());
    if (!made.ok)
        return Fail(m_lastError, parent, "The workspace cannot be created: " + made.error);
    log4cpp::Category::getInstance("gui").info("workspace created in " + folder.toStdString() + " with " +
                                               std::to_string(made.imported.size()) + " configuration files");
    return OpenWorkspace(folder.toStdString(), true);
}

bool GuiBaselineCenter::ManageWorkspaces(bool, QWidget* parent)
{
    const QString folder = platform::GetExistingDirectory(parent, QStringLiteral("Open Workspace"));
    if (folder.isEmpty())
        return false;
    // showError is false so that OpenWorkspace stays silent: the failure is then shown once, with
    // its prefix and over the right parent, and so is the notice after a success.
    if (OpenWorkspace(folder.toStdString(), false)) {
        ShowOpenNotice(parent);
        return true;
    }
    return Fail(m_lastError, parent, "The workspace cannot be opened: " + m_lastError);
}

bool GuiBaselineCenter::ImportNetwork(QWidget* parent)
{
    if (!QXRoot::Instance()->GetCurrentBaseline())
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    QFileDialog dialog(parent, QStringLiteral("Import Configuration Files"));
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (platform::DoModal(dialog) != platform::IDOK || dialog.selectedFiles().isEmpty())
        return false;
    std::vector<std::string> files;
    for (const QString& f : dialog.selectedFiles())
        files.push_back(f.toStdString());
    const int copied = ImportDeviceFiles(files);
    // Covers both -1 (no workspace) and 0 (nothing stored). A partial import goes on below and
    // counts as a success, with the files not imported named in the message.
    if (copied <= 0)
        return Fail(m_lastError, parent, "No configuration file could be imported." +
                                             (m_lastError.empty() ? std::string() : "\n" + m_lastError));
    QString text = QStringLiteral("%1 configuration files were imported.").arg(copied);
    if (!m_lastError.empty())
        text += QStringLiteral("\nNot imported:\n") + QString::fromStdString(m_lastError);
    platform::MessageBox(parent, text);
    return true;
}

bool GuiBaselineCenter::ExportNetwork(QWidget* parent)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    const QString folder = platform::GetExistingDirectory(parent, QStringLiteral("Export Network"));
    if (folder.isEmpty())
        return false;
    std::vector<std::string> written, existing;
    std::string error;
    // The first attempt may not replace anything. If it fails with an empty error, the only
    // obstacle is files that exist already, listed in existing; the user is asked and the export
    // is run again with replacing allowed. A failure with an error text skips the question.
    bool done = CBaselineMaintenance::ExportConfigFiles(*baseline, folder.toStdString(), false, written, existing, error);
    if (!done && error.empty()) {
        const QString ask = QStringLiteral("%1 of the configuration files exist in the folder already. Replace them?")
                                .arg(existing.size());
        if (platform::MessageBox(parent, ask, QString(), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return false;
        existing.clear();
        done = CBaselineMaintenance::ExportConfigFiles(*baseline, folder.toStdString(), true, written, existing, error);
    }
    if (!done)
        return Fail(m_lastError, parent, "The network cannot be exported: " + error);
    m_lastError.clear();
    // The number is put in before the folder, so that a folder name containing something like "%1"
    // is not taken for a placeholder.
    platform::MessageBox(parent, QStringLiteral("%1 configuration files were exported to '%2'.")
                                     .arg(written.size())
                                     .arg(folder));
    return true;
}

bool GuiBaselineCenter::DeleteWorkspace(QWidget* parent)
{
    const QString chosen = platform::GetExistingDirectory(parent, QStringLiteral("Delete Workspace"));
    if (chosen.isEmpty())
        return false;
    const std::string folder = NoSlash(chosen.toStdString());
    if (!CBaseline::IsWorkspaceFolder(folder))
        return Fail(m_lastError, parent, "'" + folder + "' is not a workspace folder.");
    const QString ask = QStringLiteral("Are you sure you want to delete the workspace '%1'?\nIts configuration "
                                       "files, device files, maps and database are deleted.")
                            .arg(QString::fromStdString(fs::path(folder).filename().string()));
    if (platform::MessageBox(parent, ask, QStringLiteral("Warning"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return false;
    std::error_code ec;
    CBaseline* open = QXRoot::Instance()->GetCurrentBaseline();
    // fs::equivalent compares the folders themselves, so another spelling or a symbolic link to
    // the open workspace is recognised too. CloseWorkspace runs only in that case, and without
    // saving, because the files are about to be deleted.
    if (open && fs::equivalent(NoSlash(open->GetFolder()), folder, ec) && !CloseWorkspace(false))
        return Fail(m_lastError, parent, "The workspace cannot be closed: " + m_lastError);
    std::vector<std::string> kept;
    std::string error;
    if (!CBaselineMaintenance::DeleteWorkspaceFolder(folder, kept, error))
        return Fail(m_lastError, parent, "The workspace cannot be deleted: " + error);
    log4cpp::Category::getInstance("gui").info("workspace deleted: " + folder);
    m_lastError.clear();
    if (!kept.empty()) {
        QString names;
        for (const std::string& k : kept)
            names += QStringLiteral("\n") + QString::fromStdString(k);
        platform::MessageBox(parent, QStringLiteral("The workspace was deleted. These files of the folder are not "
                                                    "part of it and were kept:") +
                                         names);
    }
    return true;
}

bool GuiBaselineCenter::ResetWorkspace(QWidget* parent)
{
    if (!QXRoot::Instance()->GetCurrentBaseline())
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    if (platform::MessageBox(parent,
                             QStringLiteral("Are you sure you want to reset the workspace?\nAll its devices, device "
                                            "groups, MPLS clouds and end systems are removed; its maps stay."),
                             QStringLiteral("Warning"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return false;
    // The open workspace and the user's answer are both settled by now, so the root's reset is the
    // first step that changes anything.
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    if (!root.ResetCurrent())
        return Fail(m_lastError, parent, "The workspace cannot be reset: " + root.GetLastError());
    m_lastError.clear();
    return true;
}

bool GuiBaselineCenter::DeleteWorkspaceDevices(QWidget* parent)
{
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    if (!network)
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    // The dialog gets the network's device information and only collects names; nothing is removed
    // until the second question is answered with yes.
    RemoveDevicesDlg dialog(network->GetGNI(), parent);
    if (platform::DoModal(dialog) != platform::IDOK)
        return false;
    const std::vector<std::string> names = dialog.GetChosen();
    const QString ask = QStringLiteral("Are you sure you want to remove the %1 selected devices from the workspace?\n"
                                       "Their configuration files and settings are deleted.")
                            .arg(names.size());
    if (platform::MessageBox(parent, ask, QStringLiteral("Warning"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return false;
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    std::vector<std::string> unknown;
    if (!root.RemoveDevices(names, unknown))
        return Fail(m_lastError, parent, "The devices cannot be removed: " + root.GetLastError());
    m_lastError.clear();
    return true;
}

bool GuiBaselineCenter::BackupWorkspace(const BackupRequest& request, QWidget* parent)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    std::string path = request.path;
    if (path.empty()) {
        // The proposed name is that of the workspace folder: "/w/Lab/" gives "Lab.zip". A path
        // given in the request skips the dialog.
        path = platform::GetSaveFileName(parent, QStringLiteral("Backup Workspace"),
                                         QStringLiteral("Workspace Backups (*.zip)"), QStringLiteral("zip"),
                                         QString::fromStdString(fs::path(NoSlash(baseline->GetFolder())).filename().string() + ".zip"))
                   .toStdString();
        if (path.empty())
            return false;
    }
    // Unsaved properties go into the backup too.
    if (baseline->IsModified() && !baseline->Save())
        return Fail(m_lastError, parent, "The workspace cannot be saved before its backup.");
    const std::string folder = NoSlash(baseline->GetFolder());
    std::error_code ec;
    // An archive inside the folder would be part of the tree it is packing. The added slash limits
    // the test to real children: for "/w/Lab", "/w/Lab/b.zip" is refused but "/w/Lab2/b.zip" is
    // not. weakly_canonical is used because the file need not exist yet.
    if (fs::weakly_canonical(path, ec).string().rfind(folder + "/", 0) == 0)
        return Fail(m_lastError, parent, "The backup cannot be written inside the workspace folder.");
    platform::ZipArchive zip;
    if (!zip.create(path) || !zip.addFolderTree(folder, "") || !zip.close())
        return Fail(m_lastError, parent, "The backup '" + path + "' cannot be written: " + zip.error());
    m_lastError.clear();
    return true;
}

bool GuiBaselineCenter::RestoreWorkspace(const BackupRequest& request, int, QWidget* parent)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return Fail(m_lastError, parent, "Please open or create a workspace first.");
    std::string path = request.path;
    if (path.empty()) {
        path = platform::GetOpenFileName(parent, QStringLiteral("Restore Workspace"),
                                         QStringLiteral("Workspace Backups (*.zip)"))
                   .toStdString();
        if (path.empty())
            return false;
    }
    platform::ZipArchive zip;
    // The archive is opened and its contents checked while the workspace is still open, so a wrong
    // or unreadable file is refused without disturbing it.
    if (!zip.open(path))
        return Fail(m_lastError, parent, "The backup '" + path + "' cannot be read: " + zip.error());
    bool holdsWorkspace = false;
    // One telling entry is enough: the database at the top level, or anything under Config/ or
    // Topology/. The loop stops at the first hit.
    for (long i = 0; i < zip.entryCount() && !holdsWorkspace; ++i) {
        const std::string name = zip.entryName(i);
        holdsWorkspace = name == CBaseline::kDatabaseName || name.rfind("Config/", 0) == 0 ||
                         name.rfind("Topology/", 0) == 0;
    }
    if (!holdsWorkspace)
        return Fail(m_lastError, parent, "'" + path + "' holds no workspace; nothing is restored.");
    const std::string folder = NoSlash(baseline->GetFolder());
    // The files are replaced on disk, so the workspace must be closed before the extraction; if
    // the close fails, nothing is extracted. The folder was read above, while the baseline was
    // still open.
    if (!CloseWorkspace(true))
        return Fail(m_lastError, parent, "The workspace cannot be closed: " + m_lastError);
    const platform::ZipExtractReport report = zip.extractAll(folder);
    zip.close();
    // Reopened even when the extraction failed, so that the user is not left without a workspace.
    // Success needs both; otherwise the archive's error, if it has one, is added to the message.
    const bool reopened = OpenWorkspace(folder, false);
    if (!report.ok || !reopened)
        return Fail(m_lastError, parent,
                    "The workspace was not fully restored from '" + path + "'" +
                        (report.error.empty() ? std::string(".") : ": " + report.error));
    m_lastError.clear();
    return true;
}

int GuiBaselineCenter::SnapshotDevice(const std::string&, QWidget*)
{
    return 0;
}

int GuiBaselineCenter::SnapshotDevices(const std::vector<std::string>&, QWidget*)
{
    return 0;
}

// count takes the result of ImportDeviceFiles as it is, so it is -1 and not 0 without a workspace.
// A partial import returns true, with the refused files in GetLastError().
bool GuiBaselineCenter::ImportMapConfigFiles(const std::vector<std::string>& paths, int& count, QWidget*)
{
    count = ImportDeviceFiles(paths);
    return count > 0;
}
