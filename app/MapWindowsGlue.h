#pragma once
// The main frame's side of the map windows: files dropped on a map view come
// to the frame's drop handling, configuration files dropped on the frame are
// imported and their devices placed on a map, and the context toolbar over
// the active map view follows the view at every idle turn. The main frame
// owns it; it installs its hooks on construction and removes them on
// destruction.
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class CMainFrame;
namespace platform { class IdleCmdUpdater; }
class QTimer;

class MapWindowsGlue : public QObject {
    Q_OBJECT
public:
    // The context toolbars join the idle update of the frame's commands.
    MapWindowsGlue(CMainFrame* frame, platform::IdleCmdUpdater* updater);
    ~MapWindowsGlue() override;

    // Places the devices of configuration files just imported into the
    // workspace on the active layer-3 map (a new one when there is none);
    // above the layout limit the device groups are picked instead. The
    // number of devices found.
    int PlaceImportedDevices(const std::vector<std::string>& files);
    // Feeds the context toolbar from the active map view.
    void UpdateContextToolbar();

private:
    CMainFrame* m_frame;
    QTimer* m_idle = nullptr; // child
};
