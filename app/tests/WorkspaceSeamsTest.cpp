// The open workspace's network model as the libraries see it: the path
// search and the route comparers read the sample workspace, and a
// configuration file changed on disk changes what they read.
#include "app/WorkspaceSeams.h"
#include "netlattice/GraphPath.h"
#include "netlattice/Netlattice.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netmodel/GniAccess.h"
#include "platform/core/testsupport/SampleWorkspace.h"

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
