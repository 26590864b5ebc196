// The view answers the base view's workspace questions from the open
// workspace's network model: device types, neighbours, auto-link and the
// comparison of the validate command.
#include "MapWindowSupport.h"

#include "mapview/CTopologyView.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

#include <gtest/gtest.h>

using namespace graphics;
using namespace mapview::test;

namespace {

// Checks that CTopologyView answers questions about devices and links from the open workspace.
// ModelFixture builds a small network model, installs it as the global instance and gives the view
// a map with R1, R2 and ZZ, the last of which the model doesn't know. Its tests ask the view
// directly or act on the selection, and then look at the map. The final test uses a real sample
// workspace and map window instead, and follows the context state as the selection, the map type
// and the workspace change.
struct ModelFixture : ::testing::Test {
    void SetUp() override
    {
        RouterInfo* r1 = model.addRouter("R1");
        RouterInfo* r2 = model.addRouter("R2");
        model.addRouter("FW", DeviceTypeCode::kFirewall);
        model.addSwitch("SW1");
        AnInterfaceInfo* a = model.addInterface(*r1, "Gi0/1");
        AnInterfaceInfo* b = model.addInterface(*r2, "Gi0/2");
        // The record holds the numbers of both interfaces and is stored on each of them, so the
        // link can be found from R1 as well as from R2.
        const InterfaceConnection c{true, 5, "", {a->getNumber(), b->getNumber()}};
        a->connections().push_back(c);
        b->connections().push_back(c);
        GlobalNetworkInfo::setInstance(&model);
        for (const char* name : {"R1", "R2", "ZZ"}) {
            // The size of the list before the insert sets the position: x is 100, 300 and 500 for
            // the three devices.
            CCompDevice* d = map.AddDeviceComponent(RectAround({100 + int(devices.size()) * 200, 100}, 40, 40), 1000);
            d->SetDevNmgrID(name);
            devices.push_back(d);
        }
        // The view is given a pointer to the fixture's own map. The map is declared before the
        // view and so is destroyed after it.
        view.SetNetMap(&map);
    }
    // Runs before the members are destroyed, so the global pointer never refers to a dead model.
    void TearDown() override { GlobalNetworkInfo::setInstance(nullptr); }
    GlobalNetworkInfo model;
    CNetMap map;
    CTopologyView view;
    std::vector<CCompDevice*> devices;
};

} // namespace

TEST_F(ModelFixture, TypesAndNeighboursComeFromTheModel)
{
    EXPECT_EQ(view.GetCurrentGNI(), &model);
    EXPECT_EQ(view.GetWorkspaceDeviceType("R1"), 1000);
    EXPECT_EQ(view.GetWorkspaceDeviceType("FW"), 1002);
    EXPECT_EQ(view.GetWorkspaceDeviceType("SW1"), 1009);
    // An unknown name gives -1, which is not one of the type codes above.
    EXPECT_EQ(view.GetWorkspaceDeviceType("ZZ"), -1);
    // An empty interface name asks for neighbours over all interfaces. R1 has no Gi0/9, so naming
    // it in the next check gives an empty list.
    EXPECT_EQ(view.GetWorkspaceNeighbors("R1", 0, ""), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(view.GetWorkspaceNeighbors("R1", 0, "Gi0/9"), (std::vector<std::string>{}));
    EXPECT_TRUE(view.AreDevicesConnected(*devices[0], *devices[1]));
    EXPECT_FALSE(view.AreDevicesConnected(*devices[0], *devices[2]));
}

TEST_F(ModelFixture, AutoLinkAndValidateUseTheModel)
{
    CMapEditCtrl* edit = view.GetMapEditCtrl();
    // Adding keeps the devices selected before, so all three end up selected.
    for (CCompDevice* d : devices)
        edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
    // Three devices make three pairs, but the model connects only R1 and R2, so one link is made.
    EXPECT_EQ(view.AutoLinkSelected(nullptr, 1), 1);
    ASSERT_EQ(map.GetLinksOf(devices[0]->GetId()).size(), 1u);
    EXPECT_EQ(map.GetLinksOf(devices[0]->GetId())[0]->GetToId(), devices[1]->GetId());
    // ZZ is not in the workspace: the comparison marks it changed.
    view.KelMapValidate();
    EXPECT_TRUE(devices[2]->IsCheckFailed());
    EXPECT_FALSE(devices[0]->IsCheckFailed());
}

TEST_F(MapWindowFixture, TheContextStateOfTheSelection)
{
    SampleWorkspace ws;
    // The workspace is opened before the map, since the states checked below depend on one being
    // open.
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CNetMap* map = view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    const CMapCompFinder finder(map);
    ASSERT_NE(view->GetCurrentGNI(), nullptr);

    EXPECT_EQ(view->GetContextState(), 1); // nothing selected on a layer-3 map
    map->SetMapType(2);
    EXPECT_EQ(view->GetContextState(), 2);
    map->SetMapType(1);
    // Without SELECT_ADD the call replaces the selection, so exactly one device is selected. The
    // next call adds a second one.
    edit->SetObjectSelect(finder.FindDevice("core-r1"));
    EXPECT_EQ(view->GetContextState(), 3);
    edit->SetObjectSelect(finder.FindDevice("core-r2"), CBaseEditControl::SELECT_ADD);
    EXPECT_EQ(view->GetContextState(), 0); // two selected

    CCompDevice* unknown = map->AddDeviceComponent(RectAround({1500, 1500}, 40, 40), 1000, 1000);
    unknown->SetDevNmgrID("not-in-workspace");
    // A single device that the workspace doesn't know gives 0, the same as two selected ones.
    edit->SetObjectSelect(unknown);
    EXPECT_EQ(view->GetContextState(), 0);
    CCompDevice* cloud = map->AddDeviceComponent(RectAround({1700, 1500}, 40, 40), 1024, 1024);
    edit->SetObjectSelect(cloud);
    // This component also has no entry in the workspace, yet it gets a state of its own because of
    // its type, 1024.
    EXPECT_EQ(view->GetContextState(), 8);
    auto path = std::make_unique<CCompPathLink>();
    path->SetLinkedComps({finder.FindDevice("core-r1")->GetId(), finder.FindDevice("core-r2")->GetId()});
    // The map takes ownership of the path. The returned pointer is kept only to select it.
    CCompBase* p = map->AddNewComponent(std::move(path));
    edit->SetObjectSelect(p);
    EXPECT_EQ(view->GetContextState(), 4);
    map->SetMapType(2);
    // The path is still selected, so only the map type has changed, and the state goes from 4 to
    // 5.
    EXPECT_EQ(view->GetContextState(), 5);
    QXRoot::Instance()->CloseCurrentBaseline(false);
    // Selection and map type are as before, so closing the workspace alone turns 5 into 0.
    EXPECT_EQ(view->GetContextState(), 0); // no workspace
}
