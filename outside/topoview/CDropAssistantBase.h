#pragma once
// The base of the objects that put dropped things on a map view: it keeps
// the view, its map and edit control (none owned) and places a stencil symbol.
#include "outside/graphics/GraphicsTypes.h"

namespace graphics {
class CNetMap;
class CMapEditCtrl;
class CCompDevice;
struct CSymbol;
} // namespace graphics
class CTopologyBaseView;

class CDropAssistantBase {
public:
    explicit CDropAssistantBase(CTopologyBaseView* view);
    virtual ~CDropAssistantBase();

    CTopologyBaseView* GetView() const { return m_view; }
    graphics::CNetMap* GetMap() const { return m_map; }
    graphics::CMapEditCtrl* GetEditCtrl() const { return m_edit; }

    // Places the symbol centred at the point (a client point), as one undo
    // step. Null without a symbol, a map, or on a read-only map.
    graphics::CCompDevice* DropFromStencilBar(const graphics::CSymbol* symbol, graphics::GPoint clientPoint);

private:
    CTopologyBaseView* m_view;
    graphics::CNetMap* m_map;
    graphics::CMapEditCtrl* m_edit;
};
