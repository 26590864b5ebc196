// The open workspace's network model as the libraries see it: the path
// search and the route comparers read the sample workspace, and a
// configuration file changed on disk changes what they read.
#include "app/WorkspaceSeams.h"
#include "app/browser/WorkspaceDeviceEdits.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "mapview/tips/MapTipManager.h"
#include "netlattice/GraphPath.h"
#include "netlattice/Netlattice.h"
#include "outside/datasteward/GNIGraphPath.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netmodel/GniAccess.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "resultdiff/CAnalysisProcess.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/IAnalysisResultBase.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct Found {
    std::string routers;   // the routers of the first path, in order
    std::string ends;      // the first path's source and destination addresses
    int paths = 0;
};

Found FirstPath(const std::string& from, const std::string& to)
{
    std::vector<SimPath*> out;
    GraphPath::CalcGraphPaths2(from, to, out, 1, {}, {});
    Found f;
    f.paths = static_cast<int>(out.size());
    if (!out.empty()) {
        for (const PathElement& e : out.front()->elements()) {
            if (e.type != 2 && e.type != 2002)
                continue;
            if (f.routers.empty() || f.routers.substr(f.routers.rfind(' ') + 1) != e.name)
                f.routers += (f.routers.empty() ? "" : " ") + e.name;
        }
        f.ends = out.front()->getSrcIp() + " " + out.front()->getDestIp();
    }
    for (SimPath* p : out)
        delete p;
    return f;
}

// Runs the event loop until the condition holds or the time is up.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

struct SeamsFixture : ::testing::Test {
    SampleWorkspace ws;
    void SetUp() override
    {
        // The store's table definitions, as the installation's system folder has them.
        const std::string resource = ws.temp().path() + "/home/system/resource";
        std::filesystem::create_directories(resource);
        std::filesystem::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                                   resource + "/netlattice.def");
        WorkspaceSeams::Install();
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    }
    void TearDown() override
    {
        QXRoot::Instance()->CloseCurrentBaseline(false);
        WorkspaceSeams::Remove();
    }
};

} // namespace

TEST_F(SeamsFixture, PathSearchAndComparersReadTheOpenWorkspace)
{
    // edge-r2 reaches core-r1 over its serial line, the core routers meet
    // on their /30, and core-r2 reaches edge-r3 over its serial line.
    const Found f = FirstPath("edge-r2", "edge-r3");
    ASSERT_EQ(f.paths, 1);
    EXPECT_EQ(f.routers, "edge-r2 core-r1 core-r2 edge-r3");
    EXPECT_EQ(f.ends, "10.0.12.2 10.0.13.2");

    // The device tools' search gives the same way as routing paths.
    std::vector<RoutingPath*> routing;
    ASSERT_EQ(datasteward::GNIGraphPath::CalcGraphPaths(GlobalNetworkInfo::instance(), "edge-r2", "edge-r3",
                                                        routing, 1, {}, {}),
              1);
    std::unique_ptr<RoutingPath> first(routing.front());
    EXPECT_EQ(first->getStartDevice(), "edge-r2");
    EXPECT_EQ(first->getSrcIp(), "10.0.12.2");
    EXPECT_EQ(first->getDestIp(), "10.0.13.2");
    const auto& hops = first->getHops();
    ASSERT_EQ(hops.size(), 3u);
    const RoutingHop& out = hops.find("edge-r2")->second;
    EXPECT_EQ(out.outInterface, "Serial0/0/0");
    EXPECT_EQ(out.nextDevice, "core-r1");
    EXPECT_EQ(out.nextHopAddr, "10.0.12.1");
    EXPECT_EQ(hops.find("core-r1")->second.nextDevice, "core-r2");
    const RoutingHop& last = hops.find("core-r2")->second;
    EXPECT_EQ(last.outInterface, "Serial0/0/0");
    EXPECT_EQ(last.nextDevice, "edge-r3");
    EXPECT_EQ(last.nextHopAddr, "10.0.13.2");

    GniInterface owner;
    ASSERT_NE(GetCurrentGNI(), nullptr);
    ASSERT_TRUE(GetCurrentGNI()->getInterface("10.0.13.1", owner));
    EXPECT_EQ(owner.device, "core-r2");
    EXPECT_EQ(owner.name, "Serial0/0/0");

    // The object store's router records follow the workspace's devices.
    Netlattice* store = Netlattice::Instance();
    ASSERT_NE(store->FindRouter("core-r1", true), nullptr);
    EXPECT_STREQ(store->FindRouter("core-r1", true)->FileName, "core-r1.config");
    EXPECT_NE(store->FindL2Switch("access-sw1"), nullptr);

    QXRoot::Instance()->CloseCurrentBaseline(false);
    EXPECT_EQ(IPathModel::instance(), nullptr);
    EXPECT_EQ(GetCurrentGNI(), nullptr);
    EXPECT_EQ(store->GetGlobalNetworkInfo(), nullptr);
}

TEST_F(SeamsFixture, ConfigurationChangedOnDiskChangesTheNextSearch)
{
    ASSERT_EQ(FirstPath("edge-r2", "edge-r3").paths, 1);
    const unsigned long long before = IPathModel::instance()->revision();

    // core-r2 loses its serial line to edge-r3: no way is left.
    const std::string file = ws.folder() + "/Config/core-r2.config";
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string line = " ip address 10.0.13.1 255.255.255.252";
    ASSERT_NE(text.find(line), std::string::npos);
    text.replace(text.find(line), line.size(), " ip address 10.0.14.1 255.255.255.252");
    std::ofstream(file) << text;

    ASSERT_TRUE(WaitFor([&] { return IPathModel::instance() && IPathModel::instance()->revision() != before; },
                        5000));
    EXPECT_EQ(FirstPath("edge-r2", "edge-r3").paths, 0);
    GniInterface owner;
    EXPECT_TRUE(GetCurrentGNI()->getInterface("10.0.14.1", owner));
}

// A configuration imported into the open workspace reaches every reader.
TEST_F(SeamsFixture, ImportedConfigurationReachesTheReaders)
{
    const std::string file = ws.temp().path() + "/lab.cfg";
    std::ofstream(file) << "hostname lab-r9\ninterface GigabitEthernet0/0\n ip address 10.0.100.4 255.255.255.248\n";
    ConfigImportReport report;
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().ImportConfigFiles({file}, report));
    GniInterface owner;
    ASSERT_TRUE(GetCurrentGNI()->getInterface("10.0.100.4", owner));
    EXPECT_EQ(owner.device, "lab-r9");
    // On the LAN of the core routers: one hop from core-r1.
    const Found f = FirstPath("lab-r9", "core-r1");
    ASSERT_EQ(f.paths, 1);
    EXPECT_EQ(f.routers, "lab-r9 core-r1");
    EXPECT_NE(Netlattice::Instance()->FindRouter("lab-r9", true), nullptr);
}

// An end system stored with the workspace sits on the core routers' LAN:
// the model knows its interfaces, and searches and look-ups reach it.
TEST_F(SeamsFixture, EndSystemOnTheCoreLanIsReachedFromTheRouters)
{
    EndSystem web;
    web.name = "web-1";
    web.interfaces = {{"eth0", "10.0.100.5", "255.255.255.248", "00AABBCCDDEE"}};
    web.routes = {{"0.0.0.0", "0.0.0.0", "10.0.100.1"}};
    web.snmpRo = "s3cret";
    web.manageIp = "10.0.100.5";
    std::string error;
    ASSERT_GT(QXRoot::Instance()->GetCurrentBaseline()->GetEndSystems()->Save(web, error), 0) << error;
    ASSERT_EQ(FirstPath("edge-r2", "web-1").paths, 0) << "not in the model before it is built";
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork());

    const auto* host = dynamic_cast<const EndhostServer*>(GlobalNetworkInfo::instance()->getDevice("web-1", false));
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->getInterfaces().size(), 1u);
    EXPECT_EQ(host->getInterfaces()[0].name, "eth0");
    EXPECT_EQ(host->getInterfaces()[0].mac, "00AABBCCDDEE");
    ASSERT_EQ(host->getStaticRoutes().size(), 1u);
    EXPECT_EQ(IpAddress(host->getStaticRoutes()[0].gateway).textForm(), "10.0.100.1");
    EXPECT_EQ(host->getSnmpReadCommunity(), "s3cret");
    EXPECT_EQ(host->getManageAddress(), "10.0.100.5");
    EXPECT_EQ(host->getConnectedLans(), std::vector<std::string>{"LAN 10.0.100.0/29"});

    const Found to = FirstPath("edge-r2", "web-1");
    ASSERT_EQ(to.paths, 1);
    EXPECT_EQ(to.routers, "edge-r2 core-r1");
    const Found from = FirstPath("web-1", "edge-r3");
    ASSERT_EQ(from.paths, 1);
    EXPECT_EQ(from.routers, "core-r2 edge-r3");
    std::vector<RoutingPath*> routing;
    ASSERT_EQ(datasteward::GNIGraphPath::CalcGraphPaths(GlobalNetworkInfo::instance(), "edge-r2", "web-1",
                                                        routing, 1, {}, {}),
              1);
    std::unique_ptr<RoutingPath> first(routing.front());
    EXPECT_EQ(first->getStartDevice(), "edge-r2");
    EXPECT_EQ(first->getHops().find("core-r1")->second.nextDevice, "web-1");

    EXPECT_EQ(WorkspaceConfigOps::FindDeviceByAddress("10.0.100.5"), "web-1");
    EXPECT_EQ(WorkspaceConfigOps::FindDeviceByAddress("10.0.100.1"), "core-r1");
}

// The device tools change the workspace's model (a device removed, one
// renamed): every reader sees the model that is now the workspace's.
TEST_F(SeamsFixture, DeviceToolChangesReachTheReaders)
{
    ASSERT_EQ(FirstPath("edge-r2", "edge-r3").paths, 1);
    std::string error;
    ASSERT_TRUE(workspaceedits::RenameDevice("edge-r3", "edge-r3b", error)) << error;
    const Found f = FirstPath("edge-r2", "edge-r3b");
    ASSERT_EQ(f.paths, 1);
    EXPECT_EQ(f.routers, "edge-r2 core-r1 core-r2 edge-r3b");
    EXPECT_NE(Netlattice::Instance()->FindRouter("edge-r3b", true), nullptr);

    ASSERT_TRUE(WorkspaceConfigOps::Instance()->DeleteDevices({"core-r2"}, error)) << error;
    EXPECT_EQ(GlobalNetworkInfo::instance(), QXRoot::Instance()->GetCurrentNetwork()->GetGNI());
    EXPECT_EQ(FirstPath("edge-r2", "edge-r3b").paths, 0);
    GniInterface owner;
    ASSERT_NE(GetCurrentGNI(), nullptr);
    EXPECT_FALSE(GetCurrentGNI()->getInterface("10.0.13.1", owner));
}

// Route comparers name next hops after the devices of the open workspace:
// the auto-groups of two data sets of the sample are found.
TEST_F(SeamsFixture, AutoGroupsOfTwoDataSetsOfTheSample)
{
    auto write = [this](const std::string& dataSet, const std::string& device, const std::string& text) {
        const std::string folder = ws.folder() + "/Live/" + dataSet + "/RouteTable/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + device + ".rt") << text;
    };
    // core-r1 reaches edge-r2's LANs over the serial line and edge-r3's over
    // core-r2; in "cur" edge-r3's second LAN goes over the shared LAN instead.
    write("base", "core-r1",
          "10.0.12.0/30 3 - Serial0/0/0\n172.16.2.0/24 1 10.0.12.2 Serial0/0/0\n"
          "172.16.3.0/24 1 10.0.0.2 GigabitEthernet0/0\n172.16.13.0/24 1 10.0.0.2 GigabitEthernet0/0\n");
    write("cur", "core-r1",
          "10.0.12.0/30 3 - Serial0/0/0\n172.16.2.0/24 1 10.0.12.2 Serial0/0/0\n"
          "172.16.3.0/24 1 10.0.0.2 GigabitEthernet0/0\n172.16.13.0/24 1 10.0.100.3 GigabitEthernet0/2\n");
    for (const char* ds : {"base", "cur"})
        write(ds, "edge-r2", "172.16.2.0/24 3 - GigabitEthernet0/0\n0.0.0.0/0 1 10.0.12.1 Serial0/0/0\n");

    CTaskElement element;
    element.devices = {{"core-r1", 1}, {"edge-r2", 1}};
    element.compareAutoGroups = true;
    CAnalysisProcess process;
    bool volatile stop = false;
    process.Initialize(&element, "base", "cur", &stop);
    const std::string results = ws.temp().path() + "/r";
    process.Analyze(1, (results + "1.xml").c_str());   // reads the tables; the groups follow
    process.Analyze(11, (results + "11.xml").c_str());
    ASSERT_FALSE(process.currentGroups.empty());
    ASSERT_FALSE(process.baseGroups.empty());
    IAnalysisResultBase* groups = process.GetResult(11);
    ASSERT_NE(groups, nullptr);
    EXPECT_GT(groups->GetRowCount(), 0);
}

// A device's map tip shows the access settings of the open workspace's record.
TEST_F(SeamsFixture, DeviceTipsShowTheWorkspacesAccessSettings)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    ConfDeviceInfo* record = baseline->GetNetwork()->GetDevices().Find("core-r1");
    ASSERT_NE(record, nullptr);
    DeviceSetting* setting = record->getDeviceSetting(nullptr);
    ASSERT_NE(setting, nullptr);
    setting->setManageIp("10.9.9.1");
    setting->setVendor("Cisco");
    setting->setModel("2911");
    EXPECT_EQ(MapTipManager::Instance()->DeviceText("core-r1"), "Management IP: 10.9.9.1\r\nModel: Cisco 2911");
    EXPECT_EQ(MapTipManager::Instance()->GetAccessFacts("core-r1").type, setting->getType());
    EXPECT_FALSE(MapTipManager::Instance()->GetAccessFacts("no-such-device").found);

    QXRoot::Instance()->CloseCurrentBaseline(false);
    EXPECT_FALSE(MapTipManager::Instance()->GetAccessFacts("core-r1").found);
    EXPECT_EQ(MapTipManager::Instance()->DeviceText("core-r1"), "");
}
