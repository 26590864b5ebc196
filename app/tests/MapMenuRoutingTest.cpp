// Every item that the map's context menus offer on the sample workspace's
// map, as a layer-3 and as a layer-2 map, reaches a handler along the view's command routing (view, command
// targets, document, frame, main window): nothing on offer is dead.
#include "app/tests/ShellTestSupport.h"
#include "mapview/CTopologyView.h"
#include "mapview/menus/MapContextMenu.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MessageBox.h"

#include <QTest>
#include <QContextMenuEvent>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace graphics;

namespace {

void CollectItems(const MenuItems& items, std::map<UINT, std::string>& out)
{
    for (const MenuItem& item : items) {
        CollectItems(item.sub, out);
        if (item.id && !item.separator && item.enabled)
            out.emplace(item.id, item.text);
    }
}

// The program with the sample workspace open and its map in a window.
struct SampleMapProgram : RunningProgram {
    void SetUp() override
    {
        RunningProgram::SetUp();
        folder = MakeSampleWorkspace(temp, "site");
        fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", folder + "/Topology/sample.xmap");
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(folder));
        view = dynamic_cast<CTopologyView*>(GuiMapCenter::Instance()->OpenMapFile(folder + "/Topology/sample.xmap"));
        ASSERT_NE(view, nullptr);
    }
    std::string folder;
    CTopologyView* view = nullptr;
};

} // namespace

TEST_F(SampleMapProgram, EveryItemOfTheMapsMenusReachesAHandler)
{
    CNetMap& map = *view->GetNetMap();
    // Drawn objects besides the sample's devices, labels and links.
    for (const int type : {TYPE_FRAME, TYPE_FILLED_RECT}) {
        auto shape = std::make_unique<CCompShape>(type);
        shape->SetRect(GRect{900, 900, 960, 940});
        map.AddNewComponent(std::move(shape));
    }
    // A device known by its address only.
    ASSERT_NE(view->AddUnknownDevice("10.1.2.3", GPoint{900, 100}), nullptr);
    std::vector<CCompBase*> objects;
    for (std::size_t i = 0; i < map.GetCompCount(); ++i)
        objects.push_back(map.GetComp(i));

    std::map<UINT, std::string> offered;
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const auto menuFor = [&](std::vector<CCompBase*> selection) {
        edit->SelectClear();
        for (CCompBase* c : selection)
            edit->SetObjectSelect(c, CBaseEditControl::SELECT_ADD);
        MapContextMenu menu;
        menu.SetView(view);
        CollectItems(menu.Build(), offered);
    };
    menuFor({});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        menuFor({objects[i]});
        for (std::size_t j = i + 1; j < objects.size(); ++j)
            menuFor({objects[i], objects[j]});
    }
    // The same objects on a layer-2 map.
    map.SetMapType(2);
    for (CCompBase* object : objects)
        menuFor({object});
    map.SetMapType(1);
    ASSERT_GT(offered.size(), 25u);
    // The extend sub-menu, the layer-2 items and the unknown device's are among them.
    for (const UINT id : {32920u, 32921u, 32922u, 33109u, 33895u, 33740u, 33729u, 33116u, 33059u, 33872u})
        EXPECT_EQ(offered.count(id), 1u) << id;
    for (const auto& [id, text] : offered)
        EXPECT_NE(view->FindCommandHandler(id), nullptr) << id << " " << text;
}


TEST_F(SampleMapProgram, ARightClickedDeviceOfTheSampleMapExtendsItsWanNeighborsAndLeavesTheWorkspace)
{
    CNetMap& map = *view->GetNetMap();
    const CMapCompFinder finder(&map);
    const auto linked = [&](const char* a, const char* b) {
        const auto n = map.GetDirectNeighbors(finder.FindDevice(a));
        return finder.FindDevice(b) && std::find(n.begin(), n.end(), finder.FindDevice(b)) != n.end();
    };
    // edge-r2 leaves the map; core-r1's serial link leads back to it.
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    edit->SelectClear();
    edit->SetObjectSelect(finder.FindDevice("edge-r2"), CBaseEditControl::SELECT_ADD);
    view->OnDelete();
    ASSERT_EQ(finder.FindDevice("edge-r2"), nullptr);
    edit->SelectClear();

    std::string wanted;
    std::vector<std::string> offered;
    MapContextMenu::SetChooserForTest([&](const MenuItems& items) {
        offered.push_back(wanted);
        return menumodel::FindCommand(items, wanted);
    });
    const auto rightClick = [&](const char* device, const char* item) {
        wanted = item;
        const GRect r = finder.FindDevice(device)->GetRect();
        const double z = map.GetZoom();
        const QPoint at = view->DocToClient({int(r.Center().x * z), int(r.Center().y * z)});
        // The press, then the context-menu event the window system sends with it.
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    };
    rightClick("core-r1", "Extend WAN Neighbors");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(linked("core-r1", "edge-r2"));

    // Whatever the removal asks is answered yes.
    script.PushAnswer(platform::IDYES);
    rightClick("edge-r3", "Remove from Workspace");
    MapContextMenu::SetChooserForTest({});
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetGNI()->getDevice("edge-r3", false), nullptr);
    EXPECT_FALSE(fs::exists(folder + "/Config/edge-r3.config"));
}
