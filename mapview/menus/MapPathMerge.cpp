#include "mapview/menus/MapPathMerge.h"

#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdDel.h"
#include "outside/graphics/CXCmdMultiple.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace graphics;

namespace mappathmerge {

namespace {

// A path as its devices in order with the texts of its two ends.
struct Walk {
    std::vector<CompId> hops;
    std::string firstText, lastText;

    Walk Reversed() const { return {{hops.rbegin(), hops.rend()}, lastText, firstText}; }
};

// The second walk after the first, when the first ends where the second starts.
std::optional<Walk> Joined(const Walk& a, const Walk& b)
{
    if (a.hops.back() != b.hops.front())
        return std::nullopt;
    Walk out{a.hops, a.firstText, b.lastText};
    out.hops.insert(out.hops.end(), b.hops.begin() + 1, b.hops.end());
    return out;
}

} // namespace

std::unique_ptr<CCompPathLink> Merged(const CCompPathLink& first, const CCompPathLink& second)
{
    const Walk a{first.GetLinkedComps(), first.GetSrcText(), first.GetDestText()};
    const Walk b{second.GetLinkedComps(), second.GetSrcText(), second.GetDestText()};
    if (a.hops.size() < 2 || b.hops.size() < 2)
        return nullptr;
    // The pairings in turn: the first's end on the second's start, both
    // ends, the first's start on the second's end, both starts; the first
    // that fits wins (two paths sharing both ends make a loop).
    std::optional<Walk> walk = Joined(a, b);
    if (!walk)
        walk = Joined(a, b.Reversed());
    if (!walk)
        walk = Joined(b, a);
    if (!walk)
        walk = Joined(a.Reversed(), b);
    if (!walk)
        return nullptr;
    auto path = std::make_unique<CCompPathLink>();
    path->SetName(first.GetName());
    path->SetVisible(first.IsVisible());
    path->SetColor(first.GetColor());
    path->SetWidth(first.GetWidth());
    path->SetLineStyle(first.GetLineStyle());
    path->SetArrowStyle(first.GetArrowStyle());
    path->SetLinkedComps(std::move(walk->hops));
    path->SetSrcText(walk->firstText);
    path->SetDestText(walk->lastText);
    return path;
}

CCompPathLink* Replace(CNetMap& map, CCompPathLink& first, CCompPathLink& second, CXCmdMultiple& group)
{
    std::unique_ptr<CCompPathLink> merged = Merged(first, second);
    const long firstAt = map.IndexOf(&first);
    const long secondAt = map.IndexOf(&second);
    if (!merged || firstAt < 0 || secondAt < 0 || &first == &second)
        return nullptr;
    auto del = std::make_unique<CXCmdDel>(&map);
    del->Init(&first);
    del->Init(&second);
    del->Do();
    group.AddCommand(std::move(del));
    // Both are off the map now: the first one's place moved down when the
    // second stood below it.
    const long at = secondAt < firstAt ? firstAt - 1 : firstAt;
    auto* added = static_cast<CCompPathLink*>(map.InsertComponent(std::move(merged), at));
    group.AddCommand(std::make_unique<CXCmdAddComp>(&map, added));
    return added;
}

} // namespace mappathmerge
