// The main frame's close: questions first, then the clean-up in its fixed
// order with one log line per step, then the hand-over to the updater.
#include "app/CMainFrame.h"

#include "app/CQXChkUpdNotifierImpl.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/Document.h"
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
    if (g_launcher) {
        g_launcher(program);
        return;
    }
    platform::Process process;
    platform::ProcessOptions options;
    options.hidden = true;
    options.detached = true;
    process.start(program, {"update"}, options);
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
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ferranox"),
                      QCoreApplication::applicationName());
    profile.setValue(QStringLiteral("Layout"), m_panes->GetLayout());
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
    CGlobalSet::Instance()->Cleanup();
    Step("LatCanBeClean");
    GuiDesignCenter::Instance()->Cleanup();
    Step("GuiDesignCenter::OnClose");
    if (hadWorkspace)
        SaveDockingLayout();
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    m_panes->DestroyPane(ID_DESIGNNOTE_PANE);
    EventDispatcher::Instance()->DoBefore(2561, 163, this, nullptr);
    Step("Dispatch Close Event");
    hide();

    std::string programFolder;
    if (m_options.startedByUpdater && m_updateChecker) {
        m_updateChecker->Close(); // waits for the worker, within the facade's limit
        programFolder = m_updateChecker->programFolder;
        m_updateChecker.reset();
        m_updateNotifier.reset();
    }
    InterfaceTypeCfg::Instance()->Cleanup();
    Step("InterfaceTypeCfg::OnClose");
    GuiDeviceCenter::Instance()->Cleanup();
    Step("GuiDeviceCenter::OnClose");
    Step("GlobalNetworkInfo::OnClose");
    Step("CSymbolManager::OnClose");
    Step("Netlattice::OnClose");
    GuiBaselineCenter::Instance()->Cleanup();
    Step("GuiBaselineCenter::Instance()->OnClose");
    m_timers->KillTimer(kBusyTimer);
    m_timers->KillTimer(kMinuteTimer);
    Step("KillTimer");
    // The node factories are cleaned up once, at the application's exit.

    if (m_options.startedByUpdater && g_installNow && !programFolder.empty())
        StartUpdater(programFolder + "updater");
    return true;
}
