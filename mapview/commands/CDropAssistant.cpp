/*
 * Turns a symbol dragged from the stencil into a device on the map: the id in the drag data is
 * looked up, and the base assistant places the symbol at the drop point.
 */
#include "mapview/commands/CDropAssistant.h"

#include "mapview/CTopologyView.h"

#include "outside/devicebridge/CStencilWnd.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/topoview/CDropAssistantBase.h"

bool CDropAssistant::CanDrop(const QMimeData* data)
{
    return data && CStencilWnd::SymbolIdFromMime(data) != 0;
}

bool CDropAssistant::DropData(const QMimeData* data, int, QPoint viewportPoint)
{
    if (!m_view || !CanDrop(data))
        return false;
    const int id = CStencilWnd::SymbolIdFromMime(data);
    const graphics::CSymbol* symbol = graphics::CSymbolManager::Instance()->FindSymbol(id);
    // An id may be present yet unknown to the symbol manager.
    if (!symbol)
        return false;
    CDropAssistantBase assistant(m_view);
    return assistant.DropFromStencilBar(symbol, {viewportPoint.x(), viewportPoint.y()}) != nullptr;
}
