// Merge Path of the map's context menu, chosen as a user does: two drawn
// paths selected, a right click on one of them, then the item. Paths that
// share an end device become one (in one undo step); others are left as they
// are, and the user is told why.
#include "MapWindowSupport.h"

#include "facetpack/ResourceIds.h"
#include "mapview/menus/MapClipboard.h"
#include "mapview/menus/MapContextMenu.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "platform/ui/UiScript.h"

#include <QContextMenuEvent>

using namespace mapview::test;
using namespace graphics;

namespace {

constexpr const char* kNoSharedEnd = "The two paths do not share an end device, so they cannot be merged.";

struct MergeFixture : MapWindowFixture {
    void SetUp() override
    {
        MapWindowFixture::SetUp();
        doc = qobject_cast<CTopologyDoc*>(docTemplate->NewDocument());
        QApplication::processEvents();
        view = ViewOf(doc);
        ASSERT_NE(view, nullptr);
        map = view->GetNetMap();
        // Four unlinked devices on the corners of a square.
        for (const GPoint at : {GPoint{100, 100}, GPoint{400, 100}, GPoint{400, 400}, GPoint{100, 400}}) {
            CCompDevice* d = map->AddDeviceComponent(RectAround(at, 20, 20), 1000, 1000);
            ASSERT_NE(d, nullptr);
            devices.push_back(d->GetId());
        }
    }
    // A path through the devices (by their numbers 0 to 3) with the texts of its ends.
    CCompPathLink* AddPath(const std::vector<int>& through, const std::string& tag)
    {
        auto path = std::make_unique<CCompPathLink>();
        std::vector<CompId> ids;
        for (const int i : through)
            ids.push_back(devices[std::size_t(i)]);
        path->SetLinkedComps(std::move(ids));
        path->SetSrcText(tag + "-src");
        path->SetDestText(tag + "-dest");
        return static_cast<CCompPathLink*>(map->AddNewComponent(std::move(path)));
    }
    std::vector<int> Through(const CCompPathLink& path) const
    {
        std::vector<int> out;
        for (const CompId id : path.GetLinkedComps())
            out.push_back(int(std::find(devices.begin(), devices.end(), id) - devices.begin()));
        return out;
    }
    // Selects the two paths in order and right-clicks the second one between
    // its first two devices; false when the menu offers no Merge Path.
    bool MergeByMenu(CCompPathLink* first, CCompPathLink* second)
    {
        CMapEditCtrl* edit = view->GetMapEditCtrl();
        edit->SetObjectSelect(first, CBaseEditControl::SELECT_ONLY);
        edit->SetObjectSelect(second, CBaseEditControl::SELECT_ADD);
        const std::vector<GPoint>& pts = second->GetPoints();
        const GPoint mid = pts.size() >= 2 ? GPoint{(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2}
                                           : second->GetRect().Center();
        UINT found = 0;
        MapContextMenu::SetChooserForTest(
            [&](const MenuItems& items) { return found = menumodel::FindCommand(items, "Merge Path"); });
        const QPoint at = ToClient(view, {mid.x, mid.y});
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
        MapContextMenu::SetChooserForTest({});
        return found != 0;
    }
    void Unmodify()
    {
        doc->SetModifiedFlag(false);
        map->SetModified(false);
    }
    // Takes the paths off the map for the next case, with the steps that name them.
    void Clear()
    {
        view->GetMapEditCtrl()->SelectClear();
        view->GetMapEditCtrl()->ClearUndo();
        for (CCompPathLink* p : Paths())
            map->DetachComponent(p);
    }
    std::vector<CCompPathLink*> Paths() const
    {
        std::vector<CCompPathLink*> out;
        for (std::size_t i = 0; i < map->GetCompCount(); ++i)
            if (auto* p = dynamic_cast<CCompPathLink*>(map->GetComp(i)))
                out.push_back(p);
        return out;
    }

    CTopologyDoc* doc = nullptr;
    CTopologyView* view = nullptr;
    CNetMap* map = nullptr;
    std::vector<CompId> devices;
};

} // namespace

TEST_F(MergeFixture, PathsSharingAnEndBecomeOneJoinedThere)
{
    const struct {
        const char* name;
        std::vector<int> first, second, merged;
        const char *src, *dest;
    } cases[] = {
        {"first's end, second's start", {0, 1, 2}, {2, 3}, {0, 1, 2, 3}, "a-src", "b-dest"},
        {"both ends", {0, 1, 2}, {3, 2}, {0, 1, 2, 3}, "a-src", "b-src"},
        {"first's start, second's end", {1, 2, 3}, {0, 1}, {0, 1, 2, 3}, "b-src", "a-dest"},
        {"both starts", {1, 2, 3}, {1, 0}, {3, 2, 1, 0}, "a-dest", "b-dest"},
        {"a loop back to the start", {0, 1, 2}, {2, 3, 0}, {0, 1, 2, 3, 0}, "a-src", "b-dest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCompPathLink* a = AddPath(c.first, "a");
        a->SetColor(MakeRGB(0, 128, 255));
        a->SetWidth(4);
        a->SetLineStyle(LINE_DASH);
        a->SetArrowStyle(ARROW_BOTH);
        a->SetName("path8");
        CCompPathLink* b = AddPath(c.second, "b");
        b->SetColor(MakeRGB(255, 0, 0));
        b->SetWidth(2);
        const std::size_t before = map->GetCompCount();
        const long firstAt = map->IndexOf(a);
        Unmodify();

        ASSERT_TRUE(MergeByMenu(a, b));
        ASSERT_EQ(Paths().size(), 1u);
        CCompPathLink* merged = Paths().front();
        EXPECT_EQ(map->GetCompCount(), before - 1);
        EXPECT_EQ(map->IndexOf(merged), firstAt);
        EXPECT_EQ(Through(*merged), c.merged);
        EXPECT_EQ(merged->GetSrcText(), c.src);
        EXPECT_EQ(merged->GetDestText(), c.dest);
        EXPECT_EQ(merged->GetColor(), MakeRGB(0, 128, 255));
        EXPECT_EQ(merged->GetWidth(), 4);
        EXPECT_EQ(merged->GetLineStyle(), LINE_DASH);
        EXPECT_EQ(merged->GetArrowStyle(), ARROW_BOTH);
        EXPECT_EQ(merged->GetName(), "path8");
        // Drawn through its devices' centres, from end to end.
        ASSERT_EQ(merged->GetPoints().size(), c.merged.size());
        EXPECT_EQ(merged->GetPoints().front(), map->FindComp(devices[std::size_t(c.merged.front())])->GetRect().Center());
        EXPECT_EQ(view->GetMapEditCtrl()->GetSelection(), std::vector<CCompBase*>{merged});
        EXPECT_TRUE(doc->IsModified());
        Clear();
    }
}

TEST_F(MergeFixture, UndoBringsBackTheTwoPathsAndRedoTheMergedOne)
{
    CCompPathLink* a = AddPath({0, 1}, "a");
    CCompPathLink* b = AddPath({1, 2, 3}, "b");
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const std::size_t steps = edit->GetUndoCount();
    ASSERT_NE(map->AddDeviceComponent(RectAround({250, 250}, 20, 20), 1000, 1000), nullptr); // above both
    // The later path selected first: the merged one takes its place in the stacking order.
    const long firstAt = map->IndexOf(b);
    ASSERT_TRUE(MergeByMenu(b, a));
    EXPECT_EQ(edit->GetUndoCount(), steps + 1);
    ASSERT_EQ(Paths().size(), 1u);
    CCompPathLink* merged = Paths().front();
    EXPECT_EQ(map->IndexOf(merged), firstAt - 1);
    EXPECT_EQ(merged->GetSrcText(), "a-src");

    view->OnFileUndo();
    EXPECT_EQ(Paths(), (std::vector<CCompPathLink*>{a, b}));
    EXPECT_EQ(Through(*a), (std::vector<int>{0, 1}));
    EXPECT_EQ(Through(*b), (std::vector<int>{1, 2, 3}));

    view->OnFileRedo();
    EXPECT_EQ(Paths(), std::vector<CCompPathLink*>{merged});
    EXPECT_EQ(Through(*merged), (std::vector<int>{0, 1, 2, 3}));
    // The devices a path runs through know it again after the redo.
    EXPECT_EQ(map->GetLinksOf(devices[2]), std::vector<CCompLink*>{merged});
}

TEST_F(MergeFixture, PathsWithoutASharedEndStayAsTheyAreAndTheUserIsTold)
{
    const struct {
        const char* name;
        std::vector<int> first, second;
    } cases[] = {
        {"no device in common", {0, 1}, {2, 3}},
        {"shared inside only", {0, 1, 2}, {3, 1}},
        {"a path of one device", {1}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCompPathLink* a = AddPath(c.first, "a");
        CCompPathLink* b = AddPath(c.second, "b");
        const std::size_t before = map->GetCompCount();
        const std::size_t steps = view->GetMapEditCtrl()->GetUndoCount();
        Unmodify();
        platform::UiScript script;

        ASSERT_TRUE(MergeByMenu(a, b));
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes().front().text, QString::fromLatin1(kNoSharedEnd));
        EXPECT_EQ(map->GetCompCount(), before);
        EXPECT_EQ(Paths(), (std::vector<CCompPathLink*>{a, b}));
        EXPECT_EQ(Through(*a), c.first);
        EXPECT_EQ(view->GetMapEditCtrl()->GetUndoCount(), steps);
        EXPECT_FALSE(doc->IsModified());
        Clear();
    }
}

// Drawn paths are not copied: Edit > Copy or Cut of a path alone says so and
// leaves the clipboard and the map as they were.
TEST_F(MergeFixture, CopyOrCutOfAPathAloneSaysNothingCanBeCopied)
{
    CCompPathLink* path = AddPath({0, 1, 2}, "p");
    ASSERT_NE(path, nullptr);
    const std::size_t before = map->GetCompCount();
    for (const UINT command : {ID_EDIT_COPY, ID_EDIT_CUT}) {
        mapclipboard::SetClipboardText("kept");
        view->GetMapEditCtrl()->SetObjectSelect(path, CBaseEditControl::SELECT_ONLY);
        platform::UiScript script;
        ASSERT_TRUE(view->RouteCommand(command)) << command;
        ASSERT_EQ(script.Boxes().size(), 1u) << command;
        EXPECT_TRUE(script.Boxes().front().text.contains("can be copied")) << script.Boxes().front().text.toStdString();
        EXPECT_EQ(mapclipboard::ClipboardText(), "kept") << command;
        EXPECT_EQ(map->GetCompCount(), before) << command;
    }
}
