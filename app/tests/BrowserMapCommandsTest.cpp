// The object browser's commands that reach the maps and the device list: a
// multi-selection put on a new map or into the device list, and the path
// ends chosen in the tree, placed on the layer-3 map and joined by a path.
#include "app/tests/BrowserFixture.h"

#include "app/receiver/ContextHelperTools.h"
#include "mapview/CTopologyView.h"
#include "mapview/MapDocTemplate.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/UiScript.h"

#include <algorithm>

namespace {

// Runs the browser commands that end on a map or in the device list, and reads the result from the
// map's components or the list. SetUp gives the map center a document template before the
// workspace opens, because the commands create maps through it. The tests select nodes in the
// tree, choose a menu entry or send the command directly, and then look devices up by name on the
// open map. The map center and the device list are shared by all tests, so both have to be emptied
// again.
struct MapCommandsFixture : BrowserFixture {
    std::unique_ptr<platform::MultiDocTemplate> maps;
    void SetUp() override
    {
        BrowserFixture::SetUp();
        maps = CreateMapDocTemplate(IDR_KELMAP_TYPE);
        maps->SetMainFrame(frame.get());
        GuiMapCenter::Instance()->SetDocTemplate(maps.get());
        Open();
    }
    void TearDown() override
    {
        // The order matters: the maps close while the frame and the template still exist, then the
        // center lets go of its pointer. The base TearDown destroys the frame, and the template
        // goes last.
        GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
        GuiMapCenter::Instance()->SetDocTemplate(nullptr);
        BrowserFixture::TearDown();
        maps.reset();
    }
    static std::vector<CTopologyBaseView*> Maps() { return GuiMapCenter::Instance()->GetOpenMapViews(); }
    static graphics::CCompDevice* OnMap(CTopologyBaseView* view, const char* name)
    {
        return graphics::CMapCompFinder(view->GetNetMap()).FindDevice(name);
    }
    static std::vector<std::string> MapDevices(CTopologyBaseView* view)
    {
        std::vector<std::string> names;
        const graphics::CNetMap& map = *view->GetNetMap();
        // The walk starts with null and ends when null comes back. A device is listed by its
        // GetDevNmgrID, or by its name where that is empty.
        for (graphics::CCompDevice* d = map.GetNextDevice(nullptr); d; d = map.GetNextDevice(d))
            names.push_back(d->GetDevNmgrID().empty() ? d->GetName() : d->GetDevNmgrID());
        return names;
    }
    void ChooseEnd(const char* device, UINT id)
    {
        // The command id says nothing about the device, so the click has to select it first.
        Click(Device(device));
        browser()->ExecuteCommand(id);
    }
};

} // namespace

TEST_F(MapCommandsFixture, MapPutsTheSelectedDevicesOnANewMapAndSkipsTheirInterfaces)
{
    const QModelIndex router = Device("core-r1");
    // The interfaces are children of the router, and expanding it makes sure they are there for
    // Child to find.
    tree()->expand(router);
    // Select only adds to the selection, so whatever was selected before has to go first.
    tree()->clearSelection();
    // Three nodes are selected, one of them an interface of core-r1, yet only the two devices may
    // reach the map.
    Select({router, Child(router, 1), Device("fw1")});
    const QStringList offered = RightClickAndChoose(Device("fw1"), "Map");
    EXPECT_EQ(offered, (QStringList{"Map", "Remove from Workspace", "Add to Device Group"}));
    ASSERT_EQ(Maps().size(), 1u);
    std::vector<std::string> names = MapDevices(Maps().front());
    // Sorted because the order of the devices on the map is not what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"core-r1", "fw1"}));
}

TEST_F(MapCommandsFixture, TheMultiSelectionStaysMarkedWhileItsMenuIsOpen)
{
    tree()->clearSelection();
    Select({Device("core-r1"), Device("fw1")});
    // Reads the background of the item, looking the device up anew on each call.
    const auto marked = [this](const char* name) { return Device(name).data(Qt::BackgroundRole).isValid(); };
    std::vector<bool> whileOpen;
    // The empty entry closes the menu without a choice, after the function has read the marks. The
    // unselected core-r2 shows that not every item is marked.
    const QStringList offered = RightClickAndChoose(Device("fw1"), "", [&] {
        whileOpen = {marked("core-r1"), marked("fw1"), marked("core-r2")};
    });
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(whileOpen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(marked("core-r1"));
    EXPECT_FALSE(marked("fw1"));
}

TEST_F(MapCommandsFixture, AddToDeviceGroupListsTheSelectedDevicesOnce)
{
    GuiDeviceCenter* devices = GuiDeviceCenter::Instance();
    tree()->clearSelection();
    // Router is a category node and not a device. It is selected to show that it does no harm to
    // the devices beside it.
    Select({Device("core-r2"), Device("access-sw1"), Top("Router")});
    RightClickAndChoose(Device("core-r2"), "Add to Device Group");
    // The second run must not list the devices again, which is why the counts below are exactly 1.
    RightClickAndChoose(Device("core-r2"), "Add to Device Group");
    std::vector<std::string> listed;
    for (const DeviceListItem& item : devices->GetDeviceList())
        listed.push_back(item.name);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "core-r2"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "access-sw1"), 1);
    // One device through its own menu, which the program's device tools run.
    struct ToolsInstalled {
        // The tools are installed only for the rest of this test; the destructor takes them out
        // again even when an assertion leaves the function early.
        ToolsInstalled() { DeviceTools::Install(&ContextHelperTools::Instance()); }
        ~ToolsInstalled() { DeviceTools::Install(nullptr); }
    } tools;
    // With nothing else selected, the right-click opens the menu of the single device instead of
    // that of a multi-selection.
    tree()->clearSelection();
    RightClickAndChoose(Device("fw1"), "Add to Device Group");
    listed.clear();
    for (const DeviceListItem& item : devices->GetDeviceList())
        listed.push_back(item.name);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "fw1"), 1);
    // The device list belongs to a singleton and would carry these entries into later tests. Each
    // is named with its own sub type, for example 1009 for access-sw1.
    devices->RemoveFromDeviceList({{"core-r2", 1000}, {"access-sw1", 1009}, {"fw1", 1002}});
    EXPECT_TRUE(Maps().empty());
}

TEST_F(MapCommandsFixture, PathEndsArePlacedOnALayer3MapAndJoinedByThePath)
{
    // A source alone: placed with its mark on a new layer-3 map.
    ChooseEnd("edge-r2", ID_DIAGRAM_DEVICE_FROM_HERE);
    ASSERT_EQ(Maps().size(), 1u);
    CTopologyBaseView* view = Maps().front();
    EXPECT_EQ(view->GetNetMap()->GetMapType(), 1);
    // An assertion that ends the test, since the next line uses the pointer.
    ASSERT_NE(OnMap(view, "edge-r2"), nullptr);
    EXPECT_EQ(OnMap(view, "edge-r2")->GetPathEndMark(), 1);

    // Another source takes the mark from the first; the same again keeps it.
    ChooseEnd("core-r1", ID_DIAGRAM_DEVICE_FROM_HERE);
    // The device stays on the map; only its mark goes from 1 to 0.
    EXPECT_EQ(OnMap(view, "edge-r2")->GetPathEndMark(), 0);
    EXPECT_EQ(OnMap(view, "core-r1")->GetPathEndMark(), 1);
    ChooseEnd("core-r1", ID_DIAGRAM_DEVICE_FROM_HERE);
    EXPECT_EQ(OnMap(view, "core-r1")->GetPathEndMark(), 1);

    // The destination: both ends selected, the marks gone, the path drawn.
    platform::UiScript script; // a path search that finds nothing says so
    // Counted before the destination is chosen, because that command itself adds to the map.
    const std::size_t before = view->GetNetMap()->GetCompCount();
    // The id after the source command is the one for the destination.
    ChooseEnd("core-r2", ID_DIAGRAM_DEVICE_FROM_HERE + 1);
    EXPECT_EQ(Maps().size(), 1u);
    ASSERT_NE(OnMap(view, "core-r2"), nullptr);
    EXPECT_EQ(OnMap(view, "core-r1")->GetPathEndMark(), 0);
    EXPECT_EQ(OnMap(view, "core-r2")->GetPathEndMark(), 0);
    // The path is shown and the chosen end stays selected.
    graphics::CMapEditCtrl* edit = view->GetMapEditCtrl();
    // The whole selection is collected and searched, so other selected components beside core-r2
    // don't matter.
    std::vector<graphics::CCompBase*> selected;
    for (int i = 0; i < edit->GetSelectCount(); ++i)
        selected.push_back(edit->GetSelect(i));
    EXPECT_NE(std::find(selected.begin(), selected.end(), OnMap(view, "core-r2")), selected.end());
    // The streamed text is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front().text.toStdString();
    EXPECT_GT(view->GetNetMap()->GetCompCount(), before);
}
