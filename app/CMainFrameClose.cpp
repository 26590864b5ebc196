// The main frame's close: questions first, then the clean-up in its fixed
// order with one log line per step, then the hand-over to the updater.
#include "app/CMainFrame.h"
#include "app/WorkspaceSeams.h"

#include "app/CQXChkUpdNotifierImpl.h"
#include "app/startpage/AdvertisementFetcher.h"
#include "facetpack/ResourceIds.h"
#include "mapview/tips/MapTipManager.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/Document.h"
#include "outside/docbase/NodeFactory.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "platform/core/Process.h"
#include "platform/ui/MessageBox.h"
#include "update/QXChkUpdFacade.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>

#include <atomic>
#include <log4cpp/Category.hh>

namespace {
std::atomic<bool> g_installNow{false};
CMainFrame::UpdaterLauncher g_launcher;

void Step(const char* step)
{
    log4cpp::Category::getInstance("gui").info(std::string("CMainFrame::OnClose, ") + step + " finished!");
}

void StartUpdater(const std::string& program)
{
    const std::vector<std::string> arguments{"update"};
    if (g_launcher) {
        g_launcher(program, arguments);
        return;
    }
    // Hidden, on its own, with an argument list: no shell reads the path.
    platform::Process process;
    platform::ProcessOptions options;
    options.hidden = true;
    options.detached = true;
    if (!process.start(program, arguments, options))
        log4cpp::Category::getInstance("gui").warn("The updater could not be started: " + process.error());
}
} // namespace

void CMainFrame::SetInstallNow(bool on)
{
    g_installNow = on;
}

bool CMainFrame::GetInstallNow()
{
    return g_installNow;
}

void CMainFrame::SetUpdaterLauncher(UpdaterLauncher launcher)
{
    g_launcher = std::move(launcher);
}

void CMainFrame::SaveDockingLayout()
{
    SaveDockingLayout(m_panes->GetLayout());
}

void CMainFrame::SaveDockingLayout(const QByteArray& layout)
{
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ferranox"),
                      QCoreApplication::applicationName());
    profile.setValue(QString::fromLatin1(kLayoutKey), layout);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_closed || OnClose())
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::OnClose()
{
    log4cpp::Category& log = log4cpp::Category::getInstance("gui");
    log.info("Enter CMainFrame::OnClose");
    // The layout the user sees now: closing the workspace closes its panes.
    const QByteArray layout = m_panes->GetLayout();

    // Questions first: a refused close must leave everything as it was.
    docbase::Node* node = QXRoot::Instance()->GetCurrentNode();
    const bool hadWorkspace = node != nullptr;
    if (hadWorkspace && QXRoot::Instance()->IsModified()) {
        const int answer = platform::MessageBox(this, QStringLiteral("Do you want to save the current workspace?"),
                                                QStringLiteral("Ferranox Deskhall"),
                                                platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES) {
            auto* document = dynamic_cast<docbase::Document*>(node);
            if (!document || !document->Save()) {
                platform::MessageBox(this, QStringLiteral("The workspace could not be saved."), QString(),
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION);
                SetInstallNow(false);
                return false;
            }
            Step("CProject Save");
        }
    }
    if (!GuiMapCenter::Instance()->CloseMaps(0)) {
        SetInstallNow(false);
        return false;
    }
    if (hadWorkspace) {
        Step("CGlobalSet::OnClose");
        if (!QXRoot::Instance()->CloseCurrentBaseline(false)) {
            SetInstallNow(false);
            return false;
        }
    }

    // From here on the close goes through.
    m_closed = true;
    MapTipManager::Instance()->SetClosing(true);
    m_adFetcher->Stop();
    CGlobalSet::Instance()->Cleanup();
    Step("LatCanBeClean");
    GuiDesignCenter::Instance()->Cleanup();
    Step("GuiDesignCenter::OnClose");
    if (hadWorkspace)
        SaveDockingLayout(layout);
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    m_panes->DestroyPane(ID_DESIGNNOTE_PANE);
    EventDispatcher::Instance()->DoBefore(2561, 163, this, nullptr);
    Step("Dispatch Close Event");
    hide();

    std::string programFolder;
    if (m_options.startedByUpdater && m_updateChecker) {
        programFolder = m_updateChecker->programFolder;
        if (m_updateChecker->Close()) {
            m_updateChecker.reset();
            m_updateNotifier.reset();
        } else {
            // The worker did not end within the limit. Freeing the checker would
            // wait for it without one, so checker and notifier are left to the
            // worker until the process ends; Close has made sure that the
            // notifier is never called again.
            log.warn("CMainFrame::OnClose, the update check is left running");
            (void)m_updateChecker.release();
            (void)m_updateNotifier.release();
        }
    }
    InterfaceTypeCfg::Instance()->Cleanup();
    Step("InterfaceTypeCfg::OnClose");
    GuiDeviceCenter::Instance()->Cleanup();
    Step("GuiDeviceCenter::OnClose");
    Step("GlobalNetworkInfo::OnClose");
    graphics::CSymbolManager::Instance()->Cleanup();
    Step("CSymbolManager::OnClose");
    if (!WorkspaceSeams::CleanupStore())
        log.warn("CMainFrame::OnClose, the store's access data could not be saved");
    Step("Netlattice::OnClose");
    GuiBaselineCenter::Instance()->Cleanup();
    Step("GuiBaselineCenter::Instance()->OnClose");
    m_timers->KillTimer(kBusyTimer);
    m_timers->KillTimer(kMinuteTimer);
    Step("KillTimer");
    // Once more at the application's exit: a second clean-up finds none.
    docbase::NodeFactoryRegistry::Instance().Cleanup();

    if (m_options.startedByUpdater && g_installNow && !programFolder.empty())
        StartUpdater(programFolder + "updater");
    return true;
}
