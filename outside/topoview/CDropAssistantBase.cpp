/*
 * Places a stencil symbol as a new device on a view's map and records it for undo. The device is
 * added first, then the map size adjustment and the add command go to the undo list as one group,
 * and last the device is selected and the view redrawn.
 */
#include "outside/topoview/CDropAssistantBase.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CTopologyBaseView.h"

using namespace graphics;

// A null view leaves the map and edit control null, so a drop returns before it uses the view.
CDropAssistantBase::CDropAssistantBase(CTopologyBaseView* view)
    : m_view(view), m_map(view ? view->GetNetMap() : nullptr), m_edit(view ? view->GetMapEditCtrl() : nullptr)
{
}

CDropAssistantBase::~CDropAssistantBase() = default;

CCompDevice* CDropAssistantBase::DropFromStencilBar(const CSymbol* symbol, GPoint clientPoint)
{
    if (!symbol || !m_map || !m_edit || m_edit->IsReadOnly())
        return nullptr;
    const GPoint doc = m_view->ClientToDoc(QPoint(clientPoint.x, clientPoint.y));
    const double z = m_map->GetZoom();
    // Document coordinates include the zoom: 300 at zoom 1.5 is 200 on the map.
    const GPoint at{int(doc.x / z), int(doc.y / z)};
    CCompDevice* d = m_map->AddDeviceComponent(RectAround(at, 40, 40), symbol->id, symbol->deviceType);
    if (!d)
        return nullptr;
    auto group = std::make_unique<CXCmdMultiple>();
    m_edit->AdjustMapSize(group.get(), d);
    group->AddCommand(m_edit->CreateAddCmd(d));
    m_edit->AddMultiCmdToUndoList(std::move(group));
    m_edit->SetObjectSelect(d);
    m_view->InvalidateAll();
    return d;
}
