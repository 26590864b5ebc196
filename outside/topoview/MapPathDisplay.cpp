/*
 * Turns lists of device hops into path components on the map of a view. ShowPath does the drawing;
 * the other two functions call it, one to count the paths drawn and one to move the view to the
 * start of the path.
 */
#include "outside/topoview/MapPathDisplay.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CTopologyBaseView.h"

using namespace graphics;

CCompPathLink* ShowPath(const MapPath& path, int kind, int, CTopologyBaseView* view, CXCmdMultiple* group, int)
{
    if (!view || !view->GetNetMap())
        return nullptr;
    CNetMap* map = view->GetNetMap();
    const CMapCompFinder finder(map);
    std::vector<CompId> ids;
    // Hops missing from the map are left out, and repeats in a row collapse: A, A, B gives A, B,
    // while A, B, A keeps its three entries.
    for (const MapPathHop& hop : path.hops)
        if (CCompDevice* d = finder.FindDevice(hop.device); d && (ids.empty() || ids.back() != d->GetId()))
            ids.push_back(d->GetId());
    if (ids.size() < 2)
        return nullptr;
    auto comp = std::make_unique<CCompPathLink>();
    comp->SetLinkedComps(std::move(ids));
    comp->SetSrcText(path.srcText);
    comp->SetDestText(path.destText);
    comp->SetColor(MakeRGB(255, 0, 0));
    comp->SetWidth(3);
    comp->SetArrowStyle(ARROW_END);
    comp->SetName("path" + std::to_string(kind));
    // The map takes ownership here, so the undo command and the caller get a plain pointer.
    auto* added = static_cast<CCompPathLink*>(map->AddNewComponent(std::move(comp)));
    if (group)
        group->AddCommand(std::make_unique<CXCmdAddComp>(map, added));
    view->InvalidateAll();
    return added;
}

int ShowPaths(const std::vector<MapPath>& paths, CTopologyBaseView* view, CXCmdMultiple* group)
{
    int drawn = 0;
    for (const MapPath& p : paths)
        if (ShowPath(p, p.kind, 0, view, group, 0))
            ++drawn;
    return drawn;
}

bool ShowRoutingPath(const MapPath& path, void*, CTopologyBaseView* view, CXCmdMultiple* group, bool, void*)
{
    CCompPathLink* shown = ShowPath(path, path.kind, 0, view, group, 0);
    if (!shown)
        return false;
    // A non-null result means that the view and its map exist and that at least two components are
    // linked, so front() is valid.
    view->CenterComp(view->GetNetMap()->FindComp(shown->GetLinkedComps().front()));
    return true;
}
