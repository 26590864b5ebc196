#pragma once
// Keeps the one pop-up map window at a time: a new one takes the place and
// size of the one before, and the pop-up closes when the workspace closes
// (event 266/163). The manager points at the window, which owns itself.
#include "mapview/popup/CMinMapWnd.h"

#include "outside/basekit/EventSubscriber.h"

#include <QPointer>

#include <memory>

class CMinMapWndManager;

class CMinMapWndManagerSubscriber : public EventSubscriber {
public:
    explicit CMinMapWndManagerSubscriber(CMinMapWndManager* manager) : m_manager(manager) {}
    bool IsDoable(int, int, void*, void*, LPARAM) override { return true; }
    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

private:
    CMinMapWndManager* m_manager;
};

class CMinMapWndManager {
public:
    static constexpr int kWorkspaceEvent = 266;
    static constexpr int kWorkspaceClosing = 163;

    static CMinMapWndManager* Instance();
    ~CMinMapWndManager();

    // The window pops up beside parent (the main window). Null path: nothing.
    // False when the file makes no map; no pop-up is left then.
    bool Open(const char* mapFile, QWidget* parent);
    void CloseAll();
    CMinMapWnd* GetCurrent() const { return m_current.data(); }
    // Called by the window as it goes.
    void Forget(const CMinMapWnd* wnd);

private:
    CMinMapWndManager();

    std::unique_ptr<CMinMapWndManagerSubscriber> m_subscriber;
    QPointer<CMinMapWnd> m_current;
};
