#pragma once
// The device-tree pane window: a tree view that shows the program's object
// browser's model. The window hands its view to the browser (IObjectBrowser::
// Initialize) and forwards the view's notifications to it. Without a browser
// it lists the open workspace's devices in a list model of its own and
// follows the workspace events. While the browser is in search mode (its
// search tree is the active one) a click, double-click, right-click or drag
// in this tree ends it first, and so does the message kLeaveSearch. Owned by its Qt parent (the docking pane) or, without one, by the
// baseline centre.
#include "outside/basekit/EventSubscriber.h"
#include "outside/basekit/IMessageWindow.h"

#include <QWidget>

class IObjectBrowser;
class QStandardItemModel;
class QTreeView;

class CDeviceTreeWnd : public QWidget, public EventSubscriber, public IMessageWindow {
    Q_OBJECT
public:
    // Ends the browser's search mode; answers 1 when it was on.
    static constexpr UINT kLeaveSearch = 1794; // WM_USER + 770

    CDeviceTreeWnd(IObjectBrowser* browser, QWidget* parent = nullptr);
    ~CDeviceTreeWnd() override;

    QTreeView* GetTree() const { return m_tree; }
    IObjectBrowser* GetBrowser() const { return m_browser; }
    // Lists the devices again (the browser's Refill, or the own list).
    void Refresh();
    // The browser is gone: the tree no longer forwards to it.
    void DetachBrowser();

    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

    // --- IMessageWindow ---
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsWindow() const override { return true; }

private:
    void FillOwnList();
    // The browser, out of search mode: this tree is the one the user works in.
    IObjectBrowser* Browser();

    IObjectBrowser* m_browser;
    QTreeView* m_tree; // child
    QStandardItemModel* m_ownList = nullptr; // child; the list without a browser
};
