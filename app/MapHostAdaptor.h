#pragma once
// The main frame as the map windows' host: its docking panes, arming the
// active map view with a device symbol, the application's recent-file list,
// and its zoom box for the tooltip manager.
// A child of the main frame, made once by Install; it is the map windows'
// host from then until the frame goes. GUI thread only.
#include "mapview/MapHost.h"

#include <QObject>

class CMainFrame;

class MapHostAdaptor : public QObject, public IMapHost {
    Q_OBJECT
public:
    static MapHostAdaptor* Install(CMainFrame* mainFrame);
    ~MapHostAdaptor() override;

    void ShowDockingPane(UINT paneId, bool show) override;
    void SelectDrawingSymbol(int symbolId) override;
    void RemoveFromRecentFileList(const QString& path) override;
    // The program has no property pane yet: nothing to show or clear.
    void ShowMapProperty(CTopologyView*) override {}
    void ClearProperty(CTopologyView*) override {}

private:
    explicit MapHostAdaptor(CMainFrame* mainFrame);
    CMainFrame* m_frame; // the parent
};
