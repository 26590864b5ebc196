/*
 * Ties the map views to the main frame through two shared hooks and a timer. The constructor
 * installs a file-drop handler and a toolbar command callback, both reaching the frame through
 * this object, and the destructor clears the handler and destroys the toolbars. In between, the
 * timer keeps the context toolbar in step with the active topology view. Placing imported devices
 * is a separate path: file names are matched against the network model, and the matches go either
 * through a group picker or straight onto a map of type 1.
 */
#include "app/MapWindowsGlue.h"

#include "app/CMainFrame.h"
#include "mapview/CTopologyView.h"
#include "mapview/drop/CDropAssistant.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/toolbars/ContextToolbarManager.h"

#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/ui/IdleCmdUpdater.h"

#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

MapWindowsGlue::MapWindowsGlue(CMainFrame* frame, platform::IdleCmdUpdater* updater) : QObject(frame), m_frame(frame)
{
    // OnDropData expects mime data, so the plain paths are wrapped as local-file URLs. The mime
    // object lives on the stack and is valid only during the call.
    CDropAssistant::SetFileDropHandler([this](const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        m_frame->OnDropData(&data);
    });
    ContextToolbarManager::Instance().CreateToolbars(frame, [this](UINT id) {
        if (platform::CmdTarget* start = m_frame->GetCommandStart())
            start->RouteCommand(id);
    });
    // This must follow CreateToolbars, which makes the bars looked up here. A spec with context
    // type 0 stands for the default bar.
    if (updater)
        for (const auto& spec : ContextToolbarManager::kBars)
            if (QToolBar* bar = spec.contextType ? ContextToolbarManager::Instance().GetBar(spec.contextType)
                                                 : ContextToolbarManager::Instance().GetDefaultBar())
                updater->AddWidget(bar);
    m_idle = new QTimer(this);
    m_idle->setInterval(200);
    connect(m_idle, &QTimer::timeout, this, &MapWindowsGlue::UpdateContextToolbar);
    m_idle->start();
}

MapWindowsGlue::~MapWindowsGlue()
{
    // The installed handler captured this object; left in place, a later drop would call through a
    // dead pointer.
    CDropAssistant::SetFileDropHandler({});
    ContextToolbarManager::Instance().DestroyToolbars();
}

void MapWindowsGlue::UpdateContextToolbar()
{
    ContextToolbarManager& bars = ContextToolbarManager::Instance();
    CTopologyView* view = m_frame->isVisible() ? m_frame->GetActiveTopologyView() : nullptr;
    if (!view || !view->isVisible()) {
        bars.SetContext(0);
        return;
    }
    // The bar sits in the view's top-right corner.
    const QPoint corner = view->viewport()->mapToGlobal(QPoint(view->viewport()->width() - 8, 48));
    // In a viewport 800 pixels wide the anchor is the local point (792, 48), converted to screen
    // coordinates.
    bars.SetAnchor(corner.x(), corner.y());
    bars.SetContext(view->GetContextState());
}

int MapWindowsGlue::PlaceImportedDevices(const std::vector<std::string>& files)
{
    // The imported devices are the ones named after their files (a file
    // named after its device's host name).
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();
    std::vector<std::string> names;
    for (const std::string& f : files) {
        // Only the last suffix is cut, so "core.site1.cfg" gives "core.site1" and dots inside a
        // host name survive.
        const std::string name = QFileInfo(QString::fromStdString(f)).completeBaseName().toStdString();
        if (model && model->getDevice(name, false))
            names.push_back(name);
    }
    if (names.empty())
        return 0;
    if (IShellBrowser* browser = m_frame->GetObjectBrowser())
        browser->SelectDeviceItem(names.front());
    CTopologyView* view = m_frame->GetActiveTopologyView();
    // The limit itself still counts as small: with a limit of 50, 50 devices are placed directly
    // and 51 open the picker. The count returned is of devices found, even when the picker is
    // cancelled.
    if (static_cast<int>(names.size()) > placement::ReadLayoutLimit()) {
        std::vector<std::vector<std::string>> lists, other;
        bool colours = false;
        if (GuiDeviceCenter::Instance()->PickDeviceGroups(lists, colours, view, "Map Device Group", 1, other, 0,
                                                          true) &&
            view)
            placement::DiagramDeviceGroups(view, lists, false);
        return static_cast<int>(names.size());
    }
    if (!view || !view->GetNetMap() || view->GetNetMap()->GetMapType() != 1)
        view = dynamic_cast<CTopologyView*>(GuiMapCenter::Instance()->NewMapWindow(1, 0));
    if (view)
        placement::AddDevicesByHostname(view, names, false, false);
    return static_cast<int>(names.size());
}
