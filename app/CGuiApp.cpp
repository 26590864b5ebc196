/*
 * Brings the program up and takes it down around one CGuiApp object, which other code reaches
 * through Instance. InitInstance settles first whether this process may run at all, then builds
 * services in dependency order, so that the main frame finds settings, template and graphics ready
 * and the command-line file comes last. Files reach the program by the command line or from a
 * second instance; what is no workspace goes through OpenDocumentFile, which tries a report before
 * the map template. ExitInstance also copes with a start-up that ended early, since resetting an
 * empty pointer does nothing.
 */
#include "app/CGuiApp.h"

#include "app/AutoSaveTimer.h"
#include "app/CMainFrame.h"
#include "app/receiver/ContextHelperTools.h"
#include "app/CSplashWnd.h"
#include "app/MapsendHookup.h"
#include "app/ReportWindowHost.h"
#include "mapview/CTopologyDoc.h"
#include "mapview/MapDocTemplate.h"
#include "mapview/tips/MapTipManager.h"
#include "app/DialogHelpHook.h"
#include "app/DialogHelpMap.h"
#include "app/GuiCenterImpl.h"
#include "app/MapHostAdaptor.h"
#include "app/GuiRCCenterImpl.h"
#include "app/GuiRTCenterImpl.h"
#include "app/WorkspaceSeams.h"
#include "devicetools/commands/CContextHelper.h"
#include "devicetools/detector/CSkTipIpDlg.h"
#include "netlattice/Netlattice.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EditionNames.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/LogSetup.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXGuid2.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/confparse/QxParserUtil.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiRCCenter.h"
#include "outside/devicebridge/GuiRTCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/NodeFactory.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/GraphicsCenter.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/TextHelpers.h"
#include "platform/ui/FileTypeRegistration.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/PrinterSetup.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <log4cpp/Category.hh>

#include <iostream>
#include <random>
#include <stdexcept>

namespace {
// The object made last. Not owned here: the constructor sets it and the destructor clears it.
CGuiApp* g_app = nullptr;

log4cpp::Category& Gui()
{
    return log4cpp::Category::getInstance("gui");
}

// Writes one log line per finished start-up step, so the last such line in a log shows how far
// InitInstance came.
void Started(const char* step)
{
    Gui().info(std::string("CGuiApp::InitInstance, ") + step + " finished!");
}
} // namespace

CGuiApp::CGuiApp() : CGuiApp(Settings{}) {}

CGuiApp::CGuiApp(const Settings& settings)
    : m_settings(settings), m_helpMap(std::make_unique<DialogHelpMap>()),
      m_printer(std::make_unique<platform::PrinterSetup>())
{
    g_app = this;
    m_printer->Install();
    GetCommandMap().On(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

CGuiApp::~CGuiApp()
{
    // Cleared only while it still points here, so destroying an older object does not hide a newer
    // one.
    if (g_app == this)
        g_app = nullptr;
}

CGuiApp* CGuiApp::Instance()
{
    return g_app;
}

namespace {
// The application title and help contents of each edition (run models 2 and 3; every other is the first).
struct Edition {
    const char* title;
    const char* helpContents;
};
const Edition& EditionOf(int runModel)
{
    static const Edition editions[] = {{"Ferranox Deskhall", "index.html"},
                                       {"Ferranox Deskhall Solo Edition", "ferranox_sk_lite.html"},
                                       {"Ferranox Deskhall SK", "ferranox_sk.html"}};
    // Run model 2 picks index 1 and 3 picks index 2; a value such as 0 or 7 falls to index 0, so
    // no run model can index past the table.
    return editions[runModel == 2 ? 1 : runModel == 3 ? 2 : 0];
}
} // namespace

QString CGuiApp::EditionTitle(int runModel)
{
    return QString::fromLatin1(EditionOf(runModel).title);
}

QString CGuiApp::HelpContents(int runModel)
{
    return QString::fromLatin1(EditionOf(runModel).helpContents);
}

// The word must be the only argument. With a second argument beside it the command line counts as
// an ordinary start, and the frame offers no update check.
bool CGuiApp::IsUpdaterCommandLine(const QStringList& arguments)
{
    return arguments.size() == 1 && platform::iequals(arguments.front().toStdString(), kUpdaterWord);
}

bool CGuiApp::InitInstance(const QStringList& arguments)
{
    m_startedByUpdater = IsUpdaterCommandLine(arguments);
    // The updater's word is no file: it is never opened.
    const QString file = (m_startedByUpdater || arguments.isEmpty()) ? QString() : arguments.front();
    CSplashWnd::EnableSplash(!arguments.contains(QStringLiteral("-nologo")));

    // One instance: a second one hands its file to the first and ends.
    const int runModel = CGlobalSet::Instance()->GetRunModel();
    m_title = EditionTitle(runModel);
    const std::string mutexName = EditionNames::MainProgramMutexName(runModel);
    m_mutex = std::make_unique<platform::NamedMutex>(mutexName);
    m_single = std::make_unique<platform::SingleInstance>(QString::fromStdString(mutexName));
    // Three outcomes: owning the mutex makes this the first instance; a mutex that exists and a
    // successful hand-over end this process quietly; anything else, such as a first instance that
    // does not answer, shows the message. Both failures return before the splash, the settings or
    // the log are touched.
    if (!m_mutex->isOwned()) {
        if (m_mutex->alreadyExists() &&
            m_single->Start(file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath()) ==
                platform::SingleInstance::StartResult::HandedOver) {
            m_handedOver = true;
            return false;
        }
        platform::MessageBox(nullptr,
                             QStringLiteral("Ferranox Deskhall can only run one instance,\nplease check the Task Manager."),
                             QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    m_single->Start(QString());
    // Both signals end in OnOpenRequest; the empty path means "only come to the front".
    QObject::connect(m_single.get(), &platform::SingleInstance::openRequested,
                     [this](const QString& path) { OnOpenRequest(path); });
    QObject::connect(m_single.get(), &platform::SingleInstance::activateRequested,
                     [this] { OnOpenRequest(QString()); });

    m_recent = std::make_unique<platform::RecentFileList>();
    m_recent->SetFilter([](const QString& path) {
        return GuiCenter::Instance()->IsRecentFileCandidate(path.toStdString().c_str());
    });

    CSplashWnd::SetStatusText("Loading...");
    CSplashWnd::ShowSplash(nullptr);

    EventDispatcher::Instance();
    // The centres get their creator functions here, ahead of the template, the frame and the files
    // that come later in this method.
    GuiCenter::Instance()->SetCreator(&GuiCenterImpl::Create);
    GuiRCCenter::Instance()->SetCreator(&GuiRCCenterImpl::Create);
    GuiRTCenter::Instance()->SetCreator(&GuiRTCenterImpl::Create);
    CContextHelper::InstallLiveAccessReports();
    DeviceTools::Install(&ContextHelperTools::Instance());

    m_logConfigured = LogSetup::Configure();
    Started("log4cpp");

    m_helpMap->Load();
    m_help = std::make_unique<platform::HelpService>(
        QString::fromStdString(QXFileSystem::GetSystemResourceFolder() + "help/"));
    // The dialogs' own topics (their "helpId"), and the contents of the edition.
    m_help->Map().SetContextTopic(IDD_GENERIC_SETTING_PAGE, QStringLiteral("options.html"));
    m_help->Map().SetContextTopic(IDD_ABOUTBOX, QStringLiteral("about.html"));
    m_help->Map().SetContextTopic(IDD_VALIDATEMAPPANE_DLG, QStringLiteral("validatemap.html"));
    m_help->Map().SetContextTopic(IDR_MAINFRAME_PRO_SK, HelpContents(runModel));
    // Under a plain QCoreApplication the cast gives null and the help hook is left out.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->installEventFilter(new DialogHelpHook(*m_helpMap, *m_help, app)); // owned by the application
    Started("help");

    CGlobalSet::Instance();
    CSplashWnd::SetStatusText("Loading...");
    // A host id must be positive. The remainder is 0 to 254, so the id made here is 1 to 255: a
    // random 510 gives 1, a random 254 gives 255.
    if (QXGuid2::GetHostID() <= 0) {
        std::random_device random;
        QXGuid2::SetHostID(static_cast<int>(random() % 255) + 1);
    }
    // The order matters: the folder must exist before a file in it is named, and the name must be
    // set before Load reads it. The auto-save timer further down takes its period from these
    // settings.
    QXFileSystem::CreateUserFolder();
    CGlobalSet::Instance()->SetConfFileName(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    CGlobalSet::Instance()->Load();
    Started("settings");

    QxParserUtil::createParserResource();

    m_template = CreateMapDocTemplate(IDR_KELMAP_TYPE);
    // The template gets a plain pointer to the list. m_recent is declared before m_template and so
    // is destroyed after it; keep that order in the class.
    m_template->SetRecentFileList(m_recent.get());
    Started("document template");

    GuiBaselineCenter::Instance();
    Netlattice::Instance();
    WorkspaceSeams::Install();

    const std::string resources = QXFileSystem::GetSystemResourceFolder();
    if (!graphics::GraphicsCenter::Instance().Init(resources, false)) {
        // No message, as the framework would end it; the log and the
        // terminal say why, and the program's exit code is not a success.
        m_startError = "The map engine could not start: " + graphics::GraphicsCenter::Instance().GetError();
        Gui().error(m_startError);
        std::cerr << m_startError << std::endl;
        CSplashWnd::HideSplash();
        return true;
    }
    Started("graphics");

    CMainFrame::Options options;
    options.startedByUpdater = m_startedByUpdater;
    options.runModel = runModel;
    m_mainFrame = std::make_unique<CMainFrame>(options);
    // LoadFrame fails when the status bar or a toolbar cannot be built. The half-built frame is
    // dropped at once, so GetMainFrame answers null while ExitInstance runs.
    if (!m_mainFrame->LoadFrame()) {
        m_mainFrame.reset();
        return false;
    }
    m_template->SetMainFrame(m_mainFrame.get());
    m_mainFrame->SetNextCmdTarget(this);
    SetNextCmdTarget(m_template.get());
    ReportWindowHost::Install(m_mainFrame.get());
    MapHostAdaptor::Install(m_mainFrame.get());
    GuiRTCenterImpl::Install();
    Started("main frame");
    MapsendHookup::Start(*m_mainFrame);

    GuiMapCenter::Instance()->SetDocTemplate(m_template.get());
    CGlobalSet::Instance()->SetTypeCalMethod();

    // Comes after the frame was built, so a start that failed earlier registers nothing with the
    // desktop.
    if (m_settings.registerFileTypes)
        RegisterShellFileTypes();

    CSplashWnd::HideSplash();
    if (m_settings.showMainWindow) {
        // Without a window manager nothing maximises the window: it is given
        // the screen's available area itself.
        if (QScreen* screen = m_mainFrame->screen())
            m_mainFrame->setGeometry(screen->availableGeometry());
        m_mainFrame->showMaximized();
    }

    // The target must be set before Restart, which passes it into the new timer; a target set
    // later would reach only the next one.
    AutoSaveTimer::Instance().SetTarget(m_mainFrame->GetMessageTarget()->GetHandle());
    AutoSaveTimer::Instance().Restart();

    // Last, because opening a file uses the template, the frame and the centres set up above.
    OpenCommandLineFile(file);
    Started("command-line file");
    return true;
}

// OpenStartupFile decides the way: true means the file was taken as a workspace, whose panes and
// first map are then shown; false sends it on to OpenDocumentFile as a single document. An empty
// name does nothing.
void CGuiApp::OpenCommandLineFile(const QString& file)
{
    if (file.isEmpty())
        return;
    if (GuiBaselineCenter::Instance()->OpenStartupFile(file.toStdString())) {
        m_mainFrame->ShowWorkspacePanes();
        // The workspace's first map is shown; a workspace without one gets a new map window.
        if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline()) {
            const std::vector<CMapNode*> maps = baseline->GetMaps();
            // A first map that is listed but cannot be opened falls through to the new map window
            // as well, so an open workspace does not stay without one on this account.
            if (!maps.empty() && OpenMapFile(QString::fromStdString(maps.front()->GetFullName())))
                return;
            GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
        }
        return;
    }
    OpenDocumentFile(file);
}

void CGuiApp::OnFilePrintSetup()
{
    m_printer->DoPrintSetup(m_mainFrame.get());
}

void CGuiApp::OnOpenRequest(const QString& path)
{
    // A request that arrives before the frame is built, or after a start without one, is dropped.
    if (!m_mainFrame)
        return;
    // The running window comes to the front, then opens the file or says why not.
    if (m_mainFrame->isMinimized())
        m_mainFrame->showNormal();
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
    if (path.isEmpty())
        return;
    const std::string folder = path.toStdString();
    if (CBaseline::IsWorkspaceFolder(folder) ||
        QFileInfo(path).fileName() == QLatin1String(CBaseline::kDatabaseName)) {
        if (m_mainFrame->OpenPath(path))
            OpenCommandLineFile(QString()); // nothing more: the workspace is open
        return;
    }
    m_mainFrame->OpenPath(path);
}

void CGuiApp::RegisterShellFileTypes()
{
    const QString name = QStringLiteral("ferranox-mapstudio");
    const QString program = QCoreApplication::applicationFilePath();
    // An installed program came with its entry and type; a program in a
    // temporary folder gets none that would outlive the folder.
    if (platform::FileTypeRegistration::IsInstalledBeside(program, name)) {
        Gui().info("file type registration: installed with the program");
        return;
    }
    if (platform::FileTypeRegistration::LiesInTemporaryFolder(program)) {
        Gui().warn("file type registration: left out for a program in a temporary folder: " + program.toStdString());
        return;
    }
    platform::FileTypeRegistration registration(name, QStringLiteral("Ferranox Deskhall"), program);
    // With a folder of its own the registration writes there and leaves the desktop's caches
    // alone; the tests use this.
    if (!m_settings.registrationFolder.isEmpty()) {
        registration.SetDataFolder(m_settings.registrationFolder);
        registration.SetUpdateCaches(false);
    }
    registration.AddFileType({QStringLiteral("application/x-ferranox-xmap"), QStringLiteral("Kel-map"),
                              {QStringLiteral("*.xmap")}, QString()});
    // A failed registration is only logged; start-up goes on, since opening maps from within the
    // program does not depend on it.
    if (!registration.Register())
        Gui().warn("file type registration: " + registration.GetError().toStdString());
}

// The report window gets the path first and the map template only what it declines. Null for an
// empty path, or while there is no template, as before start-up has made it and after ExitInstance
// has reset it.
platform::Document* CGuiApp::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty() || !m_template)
        return nullptr;
    if (platform::Document* report = ReportWindowHost::OpenReportFile(m_mainFrame.get(), path))
        return report;
    return m_template->OpenDocumentFile(path);
}

platform::View* CGuiApp::OpenMapFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        platform::MessageBox(m_mainFrame.get(), QStringLiteral("'%1' doesn't exist.").arg(path), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return nullptr; // asking the template as well would only report the same failure twice
    }
    platform::Document* doc = OpenDocumentFile(path);
    if (!doc)
        return nullptr;
    // Only the last suffix is cut: "site.v2.xmap" gets the title "site.v2".
    doc->SetTitle(QFileInfo(path).completeBaseName());
    return doc->GetFirstView();
}

// Compares the path as it was given, without making it absolute, so a caller must pass the same
// spelling the document was opened with. Documents of the template that are no CTopologyDoc are
// passed over.
platform::Document* CGuiApp::FindOpenMapDocument(const QString& path) const
{
    if (!m_template)
        return nullptr;
    for (platform::Document* doc : m_template->GetDocuments()) {
        if (dynamic_cast<CTopologyDoc*>(doc) && doc->GetPathName() == path)
            return doc;
    }
    return nullptr;
}

void CGuiApp::AddToRecentFileList(const QString& path)
{
    if (m_recordRecent && m_recent)
        m_recent->Add(path);
}

void CGuiApp::RemoveFromRecentFileList(const QString& path)
{
    // While recording is off the method returns before the check, so a bad path throws only while
    // recording is on. A path of 259 characters passes, one of 260 throws.
    if (!m_recordRecent)
        return;
    if (path.isEmpty() || path.size() >= 260)
        throw std::invalid_argument("bad path");
    if (m_recent)
        m_recent->Remove(QFileInfo(path).absoluteFilePath());
}

// Takes the program down from the outside in: first what posts to or calls into the frame, then
// the frame, then its template, then the stores and factories beneath. Moving a step up can leave
// a later one working on something already destroyed.
int CGuiApp::ExitInstance()
{
    log4cpp::Category& log = Gui();
    // The timer posts to the main window, so it must stop before the frame goes.
    AutoSaveTimer::Instance().Stop();
    MapsendHookup::Stop();
    GuiRTCenterImpl::Remove();
    DeviceTools::Install(nullptr);
    // The frame goes with its window, before the application's own exit;
    // its close is over with it.
    m_mainFrame.reset();
    MapTipManager::Instance()->SetClosing(false);
    log.info("Enter CGuiApp::ExitInstance");
    // After the frame, whose command chain runs through this object to the template.
    m_template.reset();
    InterfaceTypeCfg::Destroy();
    CGlobalSet::Destroy();
    QxParserUtil::destroyParserResource();
    graphics::CSymbolManager::Destroy();
    // The seams go with the store they hand out.
    WorkspaceSeams::Remove();
    GuiBaselineCenter::Destroy();
    log.info("CGuiApp::ExitInstance QXParserUtil::OnClose finished");
    GuiMapCenter::Destroy();
    QXRoot::Destroy();
    // docbase keeps no node index, and there is no GDI+ to shut down.
    docbase::NodeFactoryRegistry::Instance().Cleanup();
    // The device kinds go once the workspace's records are gone.
    QXDeviceFactory::Destory();
    graphics::CSymbolManager::Destroy();
    CSkTipIpDlg::DestroyInstance();
    CSplashWnd::HideSplash();
    m_help.reset();
    // The instance lock goes near the very end: a new process cannot become the first instance
    // while this one is still closing its stores.
    m_single.reset();
    m_mutex.reset();
    // Last, because the steps above still write to the log; skipped when Configure did not succeed
    // or was not reached.
    if (m_logConfigured)
        LogSetup::Shutdown();
    return 0;
}
