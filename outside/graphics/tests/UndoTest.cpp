/*
 * Drives the edit control and the undo commands on a map with two linked devices, partly by
 * building commands directly and partly by replaying mouse events. A change is made first and its
 * command filed afterwards, as already done; Undo and Redo then move it between the two lists.
 * Components taken off the map stay alive in their command, so the pointers held by the tests
 * remain usable as long as that command exists. Mouse points are view pixels, and the control's
 * type and tool must be set before the button goes down.
 */
#include "MapFixtures.h"

#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdChangedSize.h"
#include "outside/graphics/CXCmdDel.h"
#include "outside/graphics/CXCmdExtendNeighbor.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/graphics/IEditContainer.h"

#include <gtest/gtest.h>

using namespace graphics;
using namespace graphics::test;

namespace {

struct NullContainer : IEditContainer {
    void InvalidRect(const GRect&) override { ++invalidations; }
    void InvalidateAll() override { ++invalidations; }
    int invalidations = 0;
};

// Names of the devices on the map, in order, for compact comparisons.
std::string Devices(const CNetMap& map)
{
    // Entries are name:icon size, as in "R1:1,R2:1" for the fixture's map; the cast skips labels
    // and links.
    std::string out;
    for (std::size_t i = 0; i < map.GetCompCount(); ++i)
        if (auto* d = dynamic_cast<CCompDevice*>(map.GetComp(i)))
            out += (out.empty() ? "" : ",") + d->GetDevNmgrID() + ":" + std::to_string(d->GetIconSize());
    return out;
}

// Members are destroyed in reverse order, so edit and its undo list go before the container and
// the map they refer to. Keep map and container declared ahead of edit. The component pointers own
// nothing.
struct UndoFixture : ::testing::Test {
    void SetUp() override
    {
        r1 = AddDevice(map, "R1", 100, 100);
        r2 = AddDevice(map, "R2", 400, 100);
        // Two devices and their two labels come first, so the link has index 4, which a test below
        // relies on.
        link = AddLink(map, r1, r2);
        edit.SetNetMap(&map, &container);
    }
    CNetMap map;
    NullContainer container;
    CMapEditCtrl edit;
    CCompDevice* r1 = nullptr;
    CCompDevice* r2 = nullptr;
    CCompLink* link = nullptr;
};

} // namespace

TEST_F(UndoFixture, OneGroupMixingAddDeleteAndSizeUndoesAndRedoesAsOneStep)
{
    const std::size_t before = map.GetCompCount();
    auto group = std::make_unique<CXCmdMultiple>();
    CCompDevice* r3 = AddDevice(map, "R3", 700, 100);
    // R3 and its label are on the map already; each add command only records that, so that undo
    // can take them off.
    group->AddCommand(edit.CreateAddCmd(r3));
    group->AddCommand(edit.CreateAddCmd(CMapCompFinder(&map).FindLabel(r3->GetId())));

    auto size = std::make_unique<CXCmdChangedSize>(&map);
    // Init is given the size to go back to and SetNewSize the one to apply; both must come before
    // Do.
    size->Init(r2, r2->GetIconSize());
    size->SetNewSize(ICON_LARGE);
    size->Do();
    group->AddCommand(std::move(size));

    auto del = std::make_unique<CXCmdDel>(&map);
    del->Init(r1); // takes its link and label with it
    del->Do();
    group->AddCommand(std::move(del));
    edit.AddMultiCmdToUndoList(std::move(group));

    // R1 is deleted, R2 has grown from size 1 to 2, and R3 is new.
    EXPECT_EQ(Devices(map), "R2:2,R3:1");
    // The link is off the map but held by the delete command, so reading its id is still valid.
    EXPECT_EQ(map.FindComp(link->GetId()), nullptr);
    EXPECT_EQ(r2->GetRect().Width(), IconEdgeForSize(ICON_LARGE));

    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(Devices(map), "R1:1,R2:1");
    EXPECT_EQ(map.GetCompCount(), before);
    EXPECT_EQ(map.GetComp(4), link); // back at its place in the paint order
    // The link's end has to agree with R2's restored rectangle, and the hit test has to find the
    // link at its middle again.
    EXPECT_EQ(link->GetPoints().back(), r2->GetRect().Center());
    EXPECT_EQ(map.HitTest({250, 100}, 1.0), link);

    ASSERT_TRUE(edit.Redo());
    EXPECT_EQ(Devices(map), "R2:2,R3:1");
    EXPECT_EQ(map.HitTest({100, 100}, 1.0), nullptr);
    EXPECT_TRUE(edit.Undo());
    // The four commands of the group, two adds, a size change and a delete, went back with one
    // undo, so nothing is left to undo.
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_TRUE(edit.CanRedo());
}

TEST_F(UndoFixture, EmptyGroupsAreNotStepsAndANewStepDropsRedo)
{
    // Neither an empty group nor a null one may become a step, or the user would have an undo that
    // changes nothing.
    edit.AddMultiCmdToUndoList(std::make_unique<CXCmdMultiple>());
    edit.AddMultiCmdToUndoList(nullptr);
    EXPECT_FALSE(edit.CanUndo());

    edit.SetObjectSelect(r1);
    ASSERT_TRUE(edit.DelSelect(nullptr)); // files its own step
    EXPECT_EQ(edit.GetUndoCount(), 1u);
    // The selection must be dropped with the delete, as it would otherwise name a component that
    // is off the map.
    EXPECT_EQ(edit.GetCurrentSelect(), nullptr);
    edit.Undo();
    EXPECT_EQ(edit.GetRedoCount(), 1u);
    edit.SetObjectSelect(r2);
    edit.DelSelect(nullptr);
    // The undone delete of R1 was waiting for redo; deleting R2 is a new step and discards it. R1
    // is back on the map by then, hence the single device below.
    EXPECT_EQ(edit.GetRedoCount(), 0u);
    EXPECT_EQ(Devices(map), "R1:1");
}

TEST_F(UndoFixture, ExtendNeighborIsEmptyUntilItsGroupHoldsSomething)
{
    CXCmdExtendNeighbor ext(&map, nullptr);
    EXPECT_TRUE(ext.IsEmpty());
    CCompDevice* r3 = AddDevice(map, "R3", 100, 400);
    // Commands added to the inner group are run by the outer command's Undo and Do.
    ext.GetGroup()->AddCommand(edit.CreateAddCmd(r3));
    EXPECT_FALSE(ext.IsEmpty());
    ext.Undo();
    EXPECT_EQ(CMapCompFinder(&map).FindDevice("R3"), nullptr);
    ext.Do();
    // The pointer is the same as before, so Do puts back the object itself and does not build a
    // new one.
    EXPECT_EQ(CMapCompFinder(&map).FindDevice("R3"), r3);
}

TEST_F(UndoFixture, DeletedComponentsStayOwnedAcrossDestruction)
{
    // A done delete and an undone add each hold their component off the map;
    // destroying the list frees them once (run under a leak checker).
    edit.SetObjectSelect(r1);
    edit.DelSelect(nullptr);
    auto g = std::make_unique<CXCmdMultiple>();
    CCompDevice* r3 = AddDevice(map, "R3", 100, 400);
    g->AddCommand(edit.CreateAddCmd(r3));
    edit.AddMultiCmdToUndoList(std::move(g));
    // This takes back only the add of R3. The undo list now holds the delete that owns R1, and the
    // redo list the add that owns R3.
    edit.Undo();
    EXPECT_EQ(Devices(map), "R2:1");
    // Clearing drops the commands without undoing them, so the map stays as it is. r1 and r3 must
    // not be used after this.
    edit.ClearUndo();
    EXPECT_EQ(Devices(map), "R2:1");
}

TEST_F(UndoFixture, MouseDragMovesTheSelectionAsOneUndoStep)
{
    edit.OnLButtonDown(0, {100, 100});
    EXPECT_EQ(edit.GetCurrentSelect(), r1);
    edit.OnMouseMove(0, {130, 150});
    // The result is the whole way from (100, 100) to (150, 200); the stop at (130, 150) neither
    // adds to it nor leaves an undo step.
    edit.OnLButtonUp(0, {150, 200});
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{150, 200}));
    EXPECT_EQ(link->GetPoints().front(), (GPoint{150, 200}));
    edit.Undo();
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{100, 100}));
    EXPECT_EQ(link->GetPoints().front(), (GPoint{100, 100}));

    // At 200 % the same drag in view pixels moves half as far on the map.
    map.SetZoom(2.0);
    // View point (200, 200) is R1's centre (100, 100) on the map, and 100 pixels to the right are
    // 50 map units. No mouse move is needed; the release completes the drag.
    edit.OnLButtonDown(0, {200, 200});
    edit.OnLButtonUp(0, {300, 200});
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{150, 100}));
}

TEST_F(UndoFixture, TypesGovernWhatTheMouseDoes)
{
    // Read-only: selects, never moves.
    edit.SetType(CBaseEditControl::TYPE_READONLY);
    edit.OnLButtonDown(0, {100, 100});
    edit.OnLButtonUp(0, {300, 300});
    EXPECT_EQ(edit.GetCurrentSelect(), r1);
    EXPECT_EQ(r1->GetRect().Center(), (GPoint{100, 100}));
    // R1 is selected, yet the read-only type refuses to delete it and files no step.
    EXPECT_FALSE(edit.DelSelect(nullptr));
    EXPECT_FALSE(edit.CanUndo());

    // Locked map: editing selects but does not move.
    edit.SetType(CBaseEditControl::TYPE_EDITING);
    // The lock belongs to the map, so it holds back moves even while the control's type is
    // editing.
    map.SetLock(true);
    edit.OnLButtonDown(0, {400, 100});
    edit.OnLButtonUp(0, {500, 100});
    EXPECT_EQ(r2->GetRect().Center(), (GPoint{400, 100}));
    map.SetLock(false);

    // Placing a symbol adds it with one undo step and returns to editing.
    edit.SetType(CBaseEditControl::TYPE_PLACING);
    edit.SetActiveSymbol(1002, 1002);
    // A press and release at one point is enough: the symbol is centred there and becomes the
    // selection, from which the test picks it up.
    edit.OnLButtonDown(0, {700, 500});
    edit.OnLButtonUp(0, {700, 500});
    EXPECT_EQ(edit.GetType(), CBaseEditControl::TYPE_EDITING);
    auto* placed = dynamic_cast<CCompDevice*>(edit.GetCurrentSelect());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetSymbolId(), 1002);
    EXPECT_EQ(placed->GetRect().Center(), (GPoint{700, 500}));

    // Drawing a link from R1 to R2 with the context pen.
    edit.ModifyContext(3, LINE_DASH, MakeRGB(255, 0, 0), -1, -1);
    // Minus one keeps a value: this call changes the arrow alone, and width 3 and the dashes stay.
    // The fill colour was passed as -1 both times and keeps its initial 0xffffff.
    edit.ModifyContext(-1, -1, -1, -1, ARROW_END);
    EXPECT_EQ(edit.GetContext().width, 3);
    EXPECT_EQ(edit.GetContext().style, LINE_DASH);
    EXPECT_EQ(edit.GetContext().fillColor, 0xffffffu);
    // Placing the symbol switched the control back to editing, so the type has to be set again
    // before the link tool is used.
    edit.SetType(CBaseEditControl::TYPE_PLACING);
    edit.SetDrawType(TYPE_LINK);
    // The drag starts on the device just placed at (700, 500) and ends on R2 at (400, 100), so the
    // link is found from the placed device.
    edit.OnLButtonDown(0, {700, 500});
    edit.OnLButtonUp(0, {400, 100});
    EXPECT_EQ(map.GetLinksOf(placed->GetId()).size(), 1u);
    const CCompLink* drawn = map.GetLinksOf(placed->GetId()).front();
    EXPECT_EQ(drawn->GetWidth(), 3);
    EXPECT_EQ(drawn->GetArrowStyle(), ARROW_END);
    EXPECT_EQ(drawn->GetColor(), MakeRGB(255, 0, 0));
    // The symbol and the link make two steps; the read-only and the locked drags filed none.
    EXPECT_EQ(edit.GetUndoCount(), 2u);
    edit.Undo();
    edit.Undo();
    EXPECT_EQ(Devices(map), "R1:1,R2:1");
}

TEST_F(UndoFixture, RubberBandSelectsWhatLiesInside)
{
    // Nothing lies at (20, 20), so the press starts a band instead of a drag. The band ends at x
    // 300: R1, from 60 to 140, is inside, while the link runs on to 400 and is left out.
    edit.OnLButtonDown(0, {20, 20});
    edit.OnMouseMove(0, {300, 200});
    EXPECT_FALSE(edit.GetTrackRect().IsEmpty());
    edit.OnLButtonUp(0, {300, 200});
    EXPECT_TRUE(edit.IsSelected(r1));
    EXPECT_FALSE(edit.IsSelected(r2));
    EXPECT_EQ(edit.GetSelectCount(), 2); // R1 and its label
}

TEST_F(UndoFixture, ShapeToolsDrawTheirShapesAndALineBetweenDevicesBecomesALink)
{
    // A row pairs a tool number with the shape it should draw. Tools 5 and 72 share the ellipse
    // and differ in fill; 1 and 13 share the line and differ in the arrow.
    struct Case {
        int tool;
        int type;
        bool filled;
        int arrow;
    };
    const Case cases[] = {
        {3, TYPE_RECTANGLE, false, ARROW_NONE}, {5, TYPE_ELLIPSE, false, ARROW_NONE},
        {71, TYPE_FILLED_RECT, true, ARROW_NONE}, {72, TYPE_ELLIPSE, true, ARROW_NONE},
        {1, TYPE_LINE, false, ARROW_NONE}, {13, TYPE_LINE, false, ARROW_END},
    };
    for (const Case& c : cases) {
        // Each finished shape returns the control to editing, so the tool is chosen anew for every
        // row; choosing it also switches to placing.
        ASSERT_TRUE(edit.SetCurShapeType(c.tool));
        EXPECT_EQ(edit.GetType(), CBaseEditControl::TYPE_PLACING);
        // No device lies at either end of this drag, so the line tools give plain lines here; from
        // device to device they give links.
        edit.OnLButtonDown(0, {600, 400});
        edit.OnLButtonUp(0, {700, 480});
        auto* shape = dynamic_cast<CCompShape*>(edit.GetCurrentSelect());
        ASSERT_NE(shape, nullptr) << c.tool;
        EXPECT_EQ(shape->GetType(), c.type) << c.tool;
        EXPECT_EQ(shape->IsFilled(), c.filled) << c.tool;
        EXPECT_EQ(shape->GetArrowStyle(), c.arrow) << c.tool;
        EXPECT_EQ(edit.GetType(), CBaseEditControl::TYPE_EDITING);
    }
    EXPECT_FALSE(edit.SetCurShapeType(999));

    // The text tool makes a text; the arrow line from R1 to R2 a link with an arrow.
    edit.SetCurShapeType(70);
    edit.OnLButtonDown(0, {600, 600});
    edit.OnLButtonUp(0, {700, 640});
    EXPECT_NE(dynamic_cast<CCompText*>(edit.GetCurrentSelect()), nullptr);
    // The fixture already has a link at R1, so the new one is checked against this count.
    const std::size_t before = map.GetLinksOf(r1->GetId()).size();
    edit.SetCurShapeType(13);
    edit.OnLButtonDown(0, {100, 100});
    edit.OnLButtonUp(0, {400, 100});
    const auto links = map.GetLinksOf(r1->GetId());
    ASSERT_EQ(links.size(), before + 1);
    EXPECT_EQ(links.back()->GetToId(), r2->GetId());
    EXPECT_EQ(links.back()->GetArrowStyle(), ARROW_END);
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(map.GetLinksOf(r1->GetId()).size(), before);
}
