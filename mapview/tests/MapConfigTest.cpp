// The map's configuration commands and the stamps of configuration files.
#include "MapWindowSupport.h"

#include "mapview/MapConfigStamps.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/topoview/MapUtil.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/CmdUI.h"

#include <QRegularExpression>

#include <filesystem>
#include <fstream>

using namespace mapview::test;

// Runs the map's lock command and checks the text that stands for a configuration file's time and
// for a duplex mode. The first two tests open a copy of the sample map and work through its view,
// while the last one calls a plain function and needs no window. The stamp test is a chain of
// states: no view, a view without the file, the file written, then the workspace closed and
// opened. Each expectation there relies on what the lines before it left on disk or open, so their
// order matters.
TEST_F(MapWindowFixture, LockingTwiceRestoresTheMapAndMarksItEachTime)
{
    CTopologyDoc* doc = OpenSampleCopy();
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    graphics::CNetMap* map = view->GetNetMap();
    const bool was = map->IsLock();
    for (int i = 0; i < 2; ++i) {
        // Both marks are reset on each pass; otherwise the second pass would succeed on what the
        // first one left behind.
        doc->SetModifiedFlag(false);
        map->ClearChangeMark();
        ASSERT_TRUE(view->RouteCommand(ID_MAP_BAR_CONFIG_LOCK));
        EXPECT_EQ(map->IsLock(), i == 0 ? !was : was);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(map->GetChangeMark(), 1);
        platform::CmdUI ui(ID_MAP_BAR_CONFIG_LOCK);
        ui.DoUpdate(*view, true);
        // The fallback of -1 matches neither 1 nor 0, so a command that sets no check state fails
        // here instead of passing as unchecked.
        EXPECT_EQ(ui.Check().value_or(-1), map->IsLock() ? 1 : 0);
    }
    // Showing the check failures turns the marks on; clearing them off.
    view->RouteCommand(ID_NETMAP_SHOWCHECKFAIL);
    EXPECT_TRUE(map->IsShowCheckFail());
    view->RouteCommand(ID_VALIDATEMAP_CLEAR);
    EXPECT_FALSE(map->IsShowCheckFail());
}

TEST_F(MapWindowFixture, StampsOfTheMapsAndTheWorkspacesFiles)
{
    // Only the shape is checked, as in 2001-02-03 04:05:06, because the time itself depends on
    // when the file was written.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    EXPECT_EQ(GetMapConfigFileTime("core-r1", nullptr), "Not in map");
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetMapConfigFileTime("core-r1", view), "Not in map");
    EXPECT_EQ(GetMapConfigFileTime("../escape", view), "Not in map"); // no path for it
    const std::string file = MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), "core-r1");
    ASSERT_FALSE(file.empty());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its time is read.
    std::ofstream(file) << "hostname core-r1\n";
    EXPECT_TRUE(stamp.match(QString::fromStdString(GetMapConfigFileTime("core-r1", view))).hasMatch());

    EXPECT_EQ(GetWorkspaceConfigFileTime("core-r1"), "Not in workspace");
    SampleWorkspace ws;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    EXPECT_TRUE(stamp.match(QString::fromStdString(GetWorkspaceConfigFileTime("core-r1"))).hasMatch());
    EXPECT_EQ(GetWorkspaceConfigFileTime("no-such-device"), "Not in workspace");
    // Closed while ws still exists, so the shared root is not left with a baseline whose
    // SampleWorkspace object has gone.
    QXRoot::Instance()->CloseCurrentBaseline(false);
}

TEST(MapConfig, DuplexNames)
{
    // The values 3 and -1 lie just outside the named range 0 to 2 and fall back to the name of 0.
    const std::pair<int, const char*> cases[] = {{0, "Auto"}, {1, "Half"}, {2, "Full"}, {3, "Auto"}, {-1, "Auto"}};
    for (const auto& [value, name] : cases)
        EXPECT_EQ(DuplexModeName(value), name) << value;
}
