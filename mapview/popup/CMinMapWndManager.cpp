/*
 * Holds a single weak pointer to the current pop-up. Open closes the old window and reuses its
 * rectangle for the new one, each window calls Forget from its destructor, and the subscriber
 * calls CloseAll when the workspace closes.
 */
#include "mapview/popup/CMinMapWndManager.h"

#include "mapview/embedded/CExTopView.h"

#include "outside/basekit/EventDispatcher.h"

void CMinMapWndManagerSubscriber::OnAfterEvent(int kind, int subKind, void*, void*, LPARAM)
{
    if (kind == CMinMapWndManager::kWorkspaceEvent && subKind == CMinMapWndManager::kWorkspaceClosing)
        m_manager->CloseAll();
}

CMinMapWndManager* CMinMapWndManager::Instance()
{
    static CMinMapWndManager manager;
    return &manager;
}

CMinMapWndManager::CMinMapWndManager() : m_subscriber(std::make_unique<CMinMapWndManagerSubscriber>(this))
{
    for (int kind : {1281, 266, 267})
        EventDispatcher::Instance()->Register(kind, m_subscriber.get());
}

CMinMapWndManager::~CMinMapWndManager()
{
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
}

bool CMinMapWndManager::Open(const char* mapFile, QWidget* parent)
{
    if (!mapFile)
        return false;
    // The corners are inclusive, so the first pop-up is 736 by 416.
    QRect rect(QPoint(60, 50), QPoint(796 - 1, 466 - 1));
    if (CMinMapWnd* old = m_current.data()) {
        rect = old->geometry();
        old->hide();
        old->close();
        m_current.clear();
    }
    // Until release() a failed Create deletes the window here.
    auto wnd = std::make_unique<CMinMapWnd>(parent);
    if (!wnd->Create(rect, QString::fromLocal8Bit(mapFile)))
        return false;
    m_current = wnd.release(); // deletes itself when closed
    m_current->GetView()->SetButtonVisible(false);
    m_current->show();
    m_current->raise();
    m_current->activateWindow();
    return true;
}

void CMinMapWndManager::CloseAll()
{
    delete m_current.data(); // its destructor forgets it
    m_current.clear();
}

void CMinMapWndManager::Forget(const CMinMapWnd* wnd)
{
    // A window closed by Open is deleted later, when m_current may already point to its successor;
    // the comparison keeps that one.
    if (m_current.data() == wnd)
        m_current.clear();
}
