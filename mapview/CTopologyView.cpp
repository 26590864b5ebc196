#include "mapview/CTopologyView.h"

#include "outside/devicebridge/CStencilWnd.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/topoview/CDropAssistantBase.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

CTopologyView::CTopologyView(QWidget* parent) : CTopologyBaseView(parent)
{
    setObjectName(QStringLiteral("CTopologyView"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

CTopologyView::~CTopologyView() = default;

CNetworkBase* CTopologyView::GetCurrentNetwork() const
{
    return QXRoot::Instance()->GetCurrentNetwork();
}

bool CTopologyView::DropStencilSymbol(const QMimeData* data, QPoint viewportPoint)
{
    const int id = CStencilWnd::SymbolIdFromMime(data);
    const graphics::CSymbol* symbol = id ? graphics::CSymbolManager::Instance()->FindSymbol(id) : nullptr;
    if (!symbol)
        return false;
    CDropAssistantBase assistant(this);
    return assistant.DropFromStencilBar(symbol, {viewportPoint.x(), viewportPoint.y()}) != nullptr;
}

void CTopologyView::dragEnterEvent(QDragEnterEvent* event)
{
    if (CStencilWnd::SymbolIdFromMime(event->mimeData()) != 0)
        event->acceptProposedAction();
    else
        CTopologyBaseView::dragEnterEvent(event);
}

void CTopologyView::dragMoveEvent(QDragMoveEvent* event)
{
    if (CStencilWnd::SymbolIdFromMime(event->mimeData()) != 0)
        event->acceptProposedAction();
    else
        CTopologyBaseView::dragMoveEvent(event);
}

void CTopologyView::dropEvent(QDropEvent* event)
{
    if (CStencilWnd::SymbolIdFromMime(event->mimeData()) == 0) {
        CTopologyBaseView::dropEvent(event);
        return;
    }
    if (DropStencilSymbol(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}
