// The validate-map pane on a map of the sample workspace: the verdict rows,
// the row menu, the compare arguments, the lock, and a view that goes away;
// and the element difference dialog it opens.
#include "mapview/dialogs/CMapElementDeffDlg.h"
#include "mapview/panes/CValidateMapPaneDlg.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CMapInternalFilePath.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Checks the validate-map pane against a sample workspace and a layer-3 map whose devices are each
// set up for a different verdict. The element verdict comes from comparing the map with
// WorkspaceTable, and the configuration verdict from comparing the map's copy of a config file
// with the workspace's. SetUp writes those copies, places the devices and runs the comparison, and
// only then do tests attach a pane and refresh it. Two plain tests cover the file comparison and
// the row menu rules without a window. The last one opens the element difference dialog on the
// same map.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the folders on the way, since a map's config folder need not exist yet. The stream is a
// temporary that closes at the end of its statement, so the file is complete on return.
void WriteAll(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The workspace as the map compares with it: a table of devices.
struct WorkspaceTable : graphics::IMapWorkspace {
    std::map<std::string, graphics::MapWorkspaceDevice> devices;
    // An empty optional means that the workspace has no such device, which the comparison must
    // tell apart from a device that differs.
    std::optional<graphics::MapWorkspaceDevice> FindDevice(const std::string& name) const override
    {
        const auto it = devices.find(name);
        return it == devices.end() ? std::nullopt : std::optional(it->second);
    }
};

class ValidatePane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder())) << QXRoot::Instance()->GetLastError();
        tmpl = platform::MultiDocTemplate::Create<CTopologyBaseDoc, platform::ChildFrame, CTopologyBaseView>(118);
        tmpl->SetMainFrame(&frame);
        GuiMapCenter::Instance()->SetDocTemplate(tmpl.get());
        view = GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
        mapFile = ws.folder() + "/Topology/campus.xmap";
        // The map copies of the configurations are located from this path, so the view and MapCopy
        // must use the same mapFile.
        view->SetMapFilePath(CMapInternalFilePath(mapFile));
        int x = 80;
        // The type given here is compared with the one in the workspace table below, so a
        // difference between the two is what makes an element changed.
        for (const auto& [name, type] : std::vector<std::pair<std::string, int>>{
                 {"core-r1", 1000}, {"core-r2", 1000}, {"edge-r2", 1000}, {"ghost", 1000}, {"pc1", 1004}}) {
            view->GetNetMap()->AddDeviceComponent(graphics::RectAround({x, 100}, 40, 40), 1000, type)->SetDevNmgrID(name);
            x += 100;
        }
        const std::string config = ws.folder() + "/Config/";
        WriteAll(MapCopy("core-r1"), ReadAll(config + "core-r1.config"));       // same
        // One extra line is enough to make core-r2's configuration differ, while core-r1's copy is
        // identical.
        WriteAll(MapCopy("core-r2"), ReadAll(config + "core-r2.config") + "!\n"); // one more line
        WriteAll(MapCopy("ghost"), "hostname ghost\n");                          // not in the workspace
        // edge-r2 has no copy in the map.

        workspace.devices["core-r1"] = {1000, false, {}};
        // The map has core-r2 as type 1000 and the table says 1004, so its element verdict is
        // Changed. The name ghost is never entered in the table, which makes it Changed too.
        workspace.devices["core-r2"] = {1004, false, {}};
        workspace.devices["edge-r2"] = {1000, false, {}};
        workspace.devices["pc1"] = {1004, false, {}};
        // Has to come after the devices and the table are filled, because it compares what is
        // there at the time of the call.
        view->GetNetMap()->CompareAllDevicesBetweenMapAndWorkspace(workspace);
    }
    void TearDown() override
    {
        // The launcher is static and may hold a lambda that refers to a test's local variables, so
        // it must not survive the test.
        CValidateMapPaneDlg::SetCompareLauncher(nullptr);
        // Maps are closed while the template and the workspace are still there. Taking either away
        // first would leave open windows without what they were opened with.
        GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
        GuiMapCenter::Instance()->SetDocTemplate(nullptr);
        QXRoot::Instance()->CloseCurrentBaseline(false);
        QApplication::processEvents();
    }
    std::string MapCopy(const std::string& name) const { return MapUtil::GetMapConfigPathOfDevice(mapFile, name); }
    // Turns the report into device name, element verdict and configuration verdict. Being a map,
    // it ignores the row order, and two rows with the same name would collapse into one.
    static std::map<std::string, std::pair<std::string, std::string>> Rows(const QTreeWidget& report)
    {
        std::map<std::string, std::pair<std::string, std::string>> rows;
        for (int i = 0; i < report.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = report.topLevelItem(i);
            rows[row->text(0).toStdString()] = {row->text(1).toStdString(), row->text(2).toStdString()};
        }
        return rows;
    }
    // Matches the whole text of column 0, so core-r2 can't be taken for a longer name. Gives null
    // when there is no such row.
    QTreeWidgetItem* Row(CValidateMapPaneDlg& pane, const char* name)
    {
        const auto found = pane.GetReport()->findItems(QString::fromLatin1(name), Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Declared first, so the sample workspace is destroyed last, after the frame and the template
    // that worked with it.
    SampleWorkspace ws;
    platform::MainFrameBase frame;
    std::unique_ptr<platform::MultiDocTemplate> tmpl;
    CTopologyBaseView* view = nullptr;
    std::string mapFile;
    WorkspaceTable workspace;
};

using Verdicts = std::map<std::string, std::pair<std::string, std::string>>;

} // namespace

TEST_F(ValidatePane, RowsGiveTheElementAndConfigurationVerdicts)
{
    CValidateMapPaneDlg pane;
    pane.AttachView(view);
    pane.Refresh(false);
    // Compares the whole table, so an extra or missing device fails as well. The two verdicts are
    // independent: edge-r2 is unchanged as an element though the map has no copy of its
    // configuration, and pc1, of type 1004, has no configuration to compare.
    EXPECT_EQ(Rows(*pane.GetReport()), (Verdicts{
                                           {"core-r1", {"Unchanged", "Unchanged"}},
                                           {"core-r2", {"Changed", "Changed"}},
                                           {"edge-r2", {"Unchanged", "Not in Map"}},
                                           {"ghost", {"Changed", "Not in Workspace"}},
                                           {"pc1", {"Unchanged", "N/A"}},
                                       }));
    // A device that left the map gets no row.
    (void)view->GetNetMap()->DetachComponent(graphics::CMapCompFinder(view->GetNetMap()).FindDevice("pc1"));
    // The second refresh must build the rows from the devices now on the map and not keep the old
    // row for pc1.
    pane.Refresh(false);
    EXPECT_EQ(Rows(*pane.GetReport()).count("pc1"), 0u);
}

TEST(ValidatePaneFiles, TheConfigurationVerdictReadsBothFilesLineByLine)
{
    // The process id in the folder name keeps test runs at the same time from writing to each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("validate-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Writes a file in the test's folder and returns its path, so each case can name its files by
    // variable.
    const auto file = [&](const char* name, const std::string& text) {
        const std::string path = (dir / name).string();
        WriteAll(path, text);
        return path;
    };
    // The file noend lacks the last newline but still reads as the lines x and y, so it counts as
    // equal to a. The file short ends after x, which must count as a change even though each line
    // it has matches.
    const std::string a = file("a", "x\ny\n"), same = file("same", "x\ny\n"), shorter = file("short", "x\n"),
                      noEnd = file("noend", "x\ny"), other = file("other", "x\nz\n");
    // This path is never written. The cases treat it just like an empty path: the file is not
    // there on that side.
    const std::string none = (dir / "missing").string();
    struct Case {
        std::string map, workspace;
        const char* verdict;
    } cases[] = {
        {a, same, "Unchanged"},     {a, noEnd, "Unchanged"},         {a, shorter, "Changed"},
        {a, other, "Changed"},      {"", a, "Not in Map"},           {none, a, "Not in Map"},
        {a, "", "Not in Workspace"}, {"", "", "Not in Map & Workspace"}, {none, none, "Not in Map & Workspace"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CValidateMapPaneDlg::CompareConfigFiles(c.map, c.workspace), c.verdict) << c.map << " | " << c.workspace;
    fs::remove_all(dir);
}

TEST(ValidatePaneMenu, RowCommandsFollowTheVerdicts)
{
    using P = CValidateMapPaneDlg;
    // Viewing a side needs a file on that side, and comparing needs both. So Not in Map allows
    // only the workspace view, and N/A allows none of the three. The difference command ignores
    // the configuration and follows the element verdict alone.
    struct Case {
        const char* config;
        const char* element;
        bool workspace, map, compare, difference;
    } cases[] = {
        {"Changed", "Changed", true, true, true, true},
        {"Unchanged", "Unchanged", true, true, true, false},
        {"Not in Map", "Changed", true, false, false, true},
        {"Not in Workspace", "Unchanged", false, true, false, false},
        {"Not in Map & Workspace", "Unchanged", false, false, false, false},
        {"N/A", "Changed", false, false, false, true},
    };
    for (const Case& c : cases) {
        // Adds the configuration verdict to a failure message, since the loop would not otherwise
        // tell which case failed.
        SCOPED_TRACE(c.config);
        EXPECT_EQ(P::IsRowCommandEnabled(P::kViewWorkspace, c.config, c.element), c.workspace);
        EXPECT_EQ(P::IsRowCommandEnabled(P::kViewMap, c.config, c.element), c.map);
        EXPECT_EQ(P::IsRowCommandEnabled(P::kCompare, c.config, c.element), c.compare);
        EXPECT_EQ(P::IsRowCommandEnabled(P::kElementDifference, c.config, c.element), c.difference);
    }
}

TEST_F(ValidatePane, CompareStartsWithTheTwoFilesAndTheirLabelsAsSeparateArguments)
{
    std::vector<std::vector<std::string>> started;
    // Takes the place of starting a real compare program and keeps the arguments it would have
    // had. Returning true reports a successful start.
    CValidateMapPaneDlg::SetCompareLauncher([&](const CValidateMapPaneDlg::CompareRequest& r) {
        started.push_back(r.Arguments());
        return true;
    });
    CValidateMapPaneDlg pane;
    pane.AttachView(view);
    pane.Refresh(false);
    // This device has a file on both sides, which the compare command needs.
    QTreeWidgetItem* row = Row(pane, "core-r2");
    ASSERT_NE(row, nullptr);
    const std::unique_ptr<QMenu> menu = pane.MakeRowMenu(*row);
    // The menu has five entries, and the compare command is expected at index 2. A new entry
    // placed before it would shift the index used below.
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Compare Configurations"));
    EXPECT_TRUE(menu->actions()[2]->isEnabled());
    // Runs the command directly, so no menu has to be shown and clicked.
    pane.RunRowCommand(CValidateMapPaneDlg::kCompare, *row);

    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string>& args = started[0];
    // Six separate arguments: each file, then the switch for its label, then the label. The labels
    // contain spaces, so joining them into one command line would need quoting.
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], ws.folder() + "/Config/core-r2.config");
    EXPECT_EQ(args[1], "-dl");
    // Calling rfind with position 0 is a prefix test. The label is followed by a time whose year
    // begins with 20, and the rest is left open because it varies.
    EXPECT_EQ(args[2].rfind("in Workspace        20", 0), 0u) << args[2];
    EXPECT_EQ(args[3], MapCopy("core-r2"));
    EXPECT_EQ(args[4], "-dr");
    EXPECT_EQ(args[5].rfind("in campus.xmap        20", 0), 0u) << args[5];
    // The text after the eight spaces must be as long as a full date and time, 19 characters,
    // which catches a shortened stamp without fixing its value.
    EXPECT_EQ(args[5].size(), std::string("in campus.xmap        2026-01-01 00:00:00").size());
}

TEST_F(ValidatePane, LockTogglesTwiceBackAndMarksTheMapModified)
{
    CValidateMapPaneDlg pane;
    pane.AttachView(view);
    // SetUp has already changed the map, so the flag is cleared to make sure that only the lock
    // can set it again.
    view->GetDocument()->SetModifiedFlag(false);
    // The starting state is read and not assumed, so the test holds for a map that starts locked
    // or unlocked.
    const bool was = view->GetNetMap()->IsLock();
    pane.GetLockButton()->click();
    EXPECT_EQ(view->GetNetMap()->IsLock(), !was);
    EXPECT_EQ(pane.GetLockState(), !was);
    pane.RunMenuCommand(CValidateMapPaneDlg::kToggleLock);
    EXPECT_EQ(view->GetNetMap()->IsLock(), was);
    // The lock is back where it began, yet the document still counts as modified: toggling marks
    // it and does not compare with the first state.
    EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(ValidatePane, AViewThatGoesAwayLeavesThePaneUnbound)
{
    CValidateMapPaneDlg pane;
    pane.AttachView(view);
    // Fills the report first, so the empty report at the end shows that the rows were removed.
    pane.Refresh(false);
    // Deletes the view behind the pane's back. The pane must notice by itself, as nothing calls it
    // to detach.
    delete view; // the map window goes, and its view with it
    view = nullptr;
    ASSERT_TRUE(pane.GetView() == nullptr);
    pane.GetLockButton()->click(); // reads no map
    // A refresh without a view must clear the rows that the first refresh made, and must not read
    // the deleted map.
    pane.Refresh(true);
    EXPECT_EQ(pane.GetReport()->topLevelItemCount(), 0);
}

TEST_F(ValidatePane, TheElementDifferenceDialogGroupsTheDifferencesOfTheDevice)
{
    // SetUp gave core-r1 no neighbours. Now the table lists two while the map has no links at all,
    // so both become differences. The type stays 1000 and adds no group of its own.
    workspace.devices["core-r1"] = {1000, true, {"core-r2", "edge-r3"}};
    // The earlier comparison used the old entry, so it must run again before the dialog is opened.
    view->GetNetMap()->CompareAllDevicesBetweenMapAndWorkspace(workspace);
    CMapElementDeffDlg dialog(view, "core-r1");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Element Difference (core-r1)"));
    const QTreeWidget* report = dialog.GetReport();
    ASSERT_EQ(report->columnCount(), 4);
    EXPECT_EQ(report->headerItem()->text(3), QStringLiteral("In Workspace"));
    ASSERT_EQ(report->topLevelItemCount(), 1);
    const QTreeWidgetItem* links = report->topLevelItem(0);
    EXPECT_EQ(links->text(0), QStringLiteral("Link"));
    // One child for each neighbour missing on the map, core-r2 and edge-r3, under the single Link
    // group.
    ASSERT_EQ(links->childCount(), 2);
    EXPECT_EQ(links->child(0)->text(1), QStringLiteral("core-r2"));
    EXPECT_EQ(links->child(0)->text(3), QStringLiteral("Yes"));

    // The name holds a format sign on purpose. It must appear unchanged in the title, which would
    // fail if the name were used as a format string. A device not on the map gives an empty report
    // that keeps its four columns.
    CMapElementDeffDlg unknown(view, "nobody %s");
    EXPECT_EQ(unknown.windowTitle(), QStringLiteral("Map Element Difference (nobody %s)"));
    EXPECT_EQ(unknown.GetReport()->topLevelItemCount(), 0);
    EXPECT_EQ(unknown.GetReport()->columnCount(), 4);
}
