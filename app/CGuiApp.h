#pragma once
// The application object of mapstudio: start-up in its fixed order (single
// instance, settings, logging, splash, the centres' creators, help, the map
// document template, the main frame, the ".xmap" registration, the
// command-line file) and exit in its fixed order. One object per process,
// made by main() after the QApplication; it owns the template, the main frame,
// the recent-file list, the help service, the single-instance lock and the
// printer setting that every print starts from. In the command chain it
// follows the main frame and hands on to the map template. GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class CMainFrame;
class DialogHelpMap;
namespace platform {
class Document;
class HelpService;
class MultiDocTemplate;
class NamedMutex;
class PrinterSetup;
class RecentFileList;
class SingleInstance;
class View;
} // namespace platform

class CGuiApp : public platform::CmdTarget {
public:
    static constexpr const char* kUpdaterWord = "from_auto_check_update";

    // What start-up may leave out (tests): the desktop registration, the
    // splash and showing the main window.
    struct Settings {
        bool registerFileTypes = true;
        bool showMainWindow = true;
        QString registrationFolder; // empty: the user's data folder
    };

    CGuiApp();
    explicit CGuiApp(const Settings& settings);
    ~CGuiApp() override;
    CGuiApp(const CGuiApp&) = delete;
    CGuiApp& operator=(const CGuiApp&) = delete;

    static CGuiApp* Instance();

    // arguments without the program name. False ends start-up; ExitInstance
    // runs in every case. A second instance that handed its file over answers
    // false with IsHandedOver() true. A map engine that cannot start ends
    // start-up without a main window and without a message, answering true
    // with GetStartError() telling why.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // Whether the whole command line is the updater's word (any case).
    static bool IsUpdaterCommandLine(const QStringList& arguments);
    // The application title and the help contents page of the edition (run model).
    static QString EditionTitle(int runModel);
    static QString HelpContents(int runModel);
    const QString& GetTitle() const { return m_title; }
    bool IsStartedByUpdater() const { return m_startedByUpdater; }
    bool IsHandedOver() const { return m_handedOver; }
    const std::string& GetStartError() const { return m_startError; }

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    platform::MultiDocTemplate* GetMapTemplate() const { return m_template.get(); }
    platform::RecentFileList* GetRecentFileList() const { return m_recent.get(); }
    platform::HelpService* GetHelpService() const { return m_help.get(); }
    platform::SingleInstance* GetSingleInstance() const { return m_single.get(); }
    platform::PrinterSetup& GetPrinterSetup() const { return *m_printer; }

    // Opens a map file through the template; null on failure.
    platform::View* OpenMapFile(const QString& path);
    platform::Document* OpenDocumentFile(const QString& path);
    platform::Document* FindOpenMapDocument(const QString& path) const;
    // Recent files: only when recording and the adaptor accepts the path.
    void AddToRecentFileList(const QString& path);
    // Throws std::invalid_argument for an empty path or one of 260 characters or more.
    void RemoveFromRecentFileList(const QString& path);
    void SetRecordRecentFiles(bool on) { m_recordRecent = on; }

    // Print Setup: the printer dialog over the application's printer setting.
    void OnFilePrintSetup();

    // The file a second instance handed over.
    void OnOpenRequest(const QString& path);

private:
    void OpenCommandLineFile(const QString& file);
    void RegisterShellFileTypes();

    Settings m_settings;
    bool m_startedByUpdater = false;
    bool m_handedOver = false;
    bool m_recordRecent = true;
    bool m_logConfigured = false;
    std::string m_startError;
    QString m_title;
    std::unique_ptr<platform::NamedMutex> m_mutex;
    std::unique_ptr<platform::SingleInstance> m_single;
    std::unique_ptr<DialogHelpMap> m_helpMap;
    std::unique_ptr<platform::PrinterSetup> m_printer;
    std::unique_ptr<platform::HelpService> m_help;
    std::unique_ptr<platform::RecentFileList> m_recent;
    std::unique_ptr<platform::MultiDocTemplate> m_template;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
