#pragma once
// The main frame as the map windows' host: its docking panes, arming the
// active map view with a device symbol, the application's recent-file list,
// and its zoom box for the tooltip manager.
// A child of the main frame, made once by Install; it is the map windows'
// host from then until the frame goes. GUI thread only.
#include "mapview/MapHost.h"

#include <QObject>
#include <QPointer>

class CMainFrame;
class CPropertyBar;

class MapHostAdaptor : public QObject, public IMapHost {
    Q_OBJECT
public:
    static MapHostAdaptor* Install(CMainFrame* mainFrame);
    ~MapHostAdaptor() override;

    void ShowDockingPane(UINT paneId, bool show) override;
    void SelectDrawingSymbol(int symbolId) override;
    void RemoveFromRecentFileList(const QString& path) override;
    // The map as a whole, or one of its objects, in the frame's property
    // pane; cleared when its view goes.
    void ShowMapProperty(CTopologyView* view, bool activate) override;
    void ShowComponentProperty(CTopologyView* view, const graphics::CCompBase* component, bool activate) override;
    void ClearProperty(CTopologyView* view) override;
    // A pane is selected while it shows (the front tab of its group).
    bool IsPaneSelected(UINT paneId) const override;
    void FloatDockingPane(UINT paneId, const QRect& screenRect) override;
    void LocateDevice(const std::string& name) override;
    void RemoveDeviceGroupItem(const std::string& name) override;

private:
    explicit MapHostAdaptor(CMainFrame* mainFrame);
    CPropertyBar* PropertyBar();
    CMainFrame* m_frame; // the parent
    // The pane a map was shown in; a view that closes while the frame is
    // going reaches it only through this pointer, which the pane's end clears.
    QPointer<CPropertyBar> m_propertyBar;
};
