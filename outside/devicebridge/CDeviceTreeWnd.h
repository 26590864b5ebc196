#pragma once
// The device-tree pane window: a tree view that shows the program's object
// browser's model. The window hands its view to the browser (IObjectBrowser::
// Initialize) and forwards the view's notifications to it. Without a browser
// it lists the open workspace's devices in a list model of its own and
// follows the workspace events. Owned by its Qt parent (the docking pane) or, without one, by the
// baseline centre.
#include "outside/basekit/EventSubscriber.h"

#include <QWidget>

class IObjectBrowser;
class QStandardItemModel;
class QTreeView;

class CDeviceTreeWnd : public QWidget, public EventSubscriber {
    Q_OBJECT
public:
    CDeviceTreeWnd(IObjectBrowser* browser, QWidget* parent = nullptr);
    ~CDeviceTreeWnd() override;

    QTreeView* GetTree() const { return m_tree; }
    IObjectBrowser* GetBrowser() const { return m_browser; }
    // Lists the devices again (the browser's Refill, or the own list).
    void Refresh();
    // The browser is gone: the tree no longer forwards to it.
    void DetachBrowser();

    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

private:
    void FillOwnList();

    IObjectBrowser* m_browser;
    QTreeView* m_tree; // child
    QStandardItemModel* m_ownList = nullptr; // child; the list without a browser
};
