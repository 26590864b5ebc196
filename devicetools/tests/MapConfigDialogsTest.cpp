/*
 * Checks the dialogs that clear, import, regenerate and compare device configuration files, and
 * the check list used by the clear dialog. MapWithCopies builds a map whose copies differ from the
 * workspace files by one marker line. The clear, import and regenerate tests change check marks or
 * push answers, call accept, and then look at the files on disk to see what was copied or removed.
 * The compare test needs only a workspace, and the list test needs neither.
 */
#include "devicetools/dialogs/CClearMapCfgDlg.h"
#include "devicetools/dialogs/CCompareDeviceConfigFileDlg.h"
#include "devicetools/dialogs/CCopyCfgtoWSDlg.h"
#include "devicetools/dialogs/CDlgCfgUpdatetoMap.h"
#include "devicetools/dialogs/CStateListCtrl.h"
#include "DeviceToolsSupport.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace devicetools_test;
using namespace graphics;

namespace {

// A map of three devices of the sample workspace, kept in a map file of the temporary folder;
// core-r1 and edge-r2 have copies in the map's configuration folder.
class MapWithCopies {
public:
    // Needs an opened workspace that outlives this object, because the map file path lies in its
    // folder and the copies are made from its configuration files.
    explicit MapWithCopies(const OpenWorkspace& ws) : m_file(ws.file("net.xmap"))
    {
        for (const char* name : {"core-r1", "core-r2", "edge-r2"}) {
            CCompDevice* d = map.AddDeviceComponent(GRect{10, 10, 50, 50}, 1000);
            d->SetName(name);
        }
        view.SetNetMap(&map);
        view.SetMapFilePath(CMapInternalFilePath(m_file));
        // The folder has to exist first: an output stream creates a file but not its directory,
        // and would fail without a word.
        std::filesystem::create_directories(MapUtil::GetMapConfigPath(m_file));
        // The added last line tells a copy from its workspace file, so a test can see from the
        // text which way a file went.
        for (const char* name : {"core-r1", "edge-r2"})
            std::ofstream(copy(name)) << ReadAll(ws.config(name)) << "! map copy\n";
    }
    std::string copy(const std::string& name) const { return MapUtil::GetMapConfigPathOfDevice(m_file, name); }

    // Declared before the view, so it is destroyed after the view that was given its address.
    CNetMap map;
    CTopologyBaseView view;

private:
    std::string m_file;
};

std::vector<std::string> Names(const CStateListCtrl* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.push_back(list->topLevelItem(i)->text(0).toStdString());
    return names;
}

std::vector<int> Checked(const CStateListCtrl& list)
{
    return list.CheckedRows();
}

} // namespace

TEST(StateList, ShiftClickChecksTheRangeFromTheAnchor)
{
    CStateListCtrl list;
    // Constructing an item with the list as parent appends it, and the list then owns it.
    for (int i = 0; i < 6; ++i)
        (new QTreeWidgetItem(&list, {QString::number(i)}))->setCheckState(0, Qt::Unchecked);
    list.topLevelItem(0)->setCheckState(0, Qt::Checked);
    // No plain click yet: row 0 is the anchor; the rows after it up to the clicked one follow it.
    EXPECT_TRUE(list.HandleClick(2, true));
    // Rows 1 and 2 took over the checked state of row 0, the anchor.
    EXPECT_EQ(Checked(list), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(list.HandleClick(5, false)); // a plain click passes and moves the anchor
    EXPECT_EQ(list.GetAnchor(), 5);
    EXPECT_TRUE(list.HandleClick(3, true));   // above: from the clicked row to the one before the anchor
    // Rows 3 and 4 took the unchecked state of row 5, so the result looks the same as before. The
    // shift click also moved the anchor, to row 3.
    EXPECT_EQ(Checked(list), (std::vector<int>{0, 1, 2}));
    list.topLevelItem(3)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(list.HandleClick(3, true)); // on the anchor itself: no change, still swallowed
    EXPECT_EQ(Checked(list), (std::vector<int>{0, 1, 2, 3}));
    // A click on no row is left to the normal handling.
    EXPECT_FALSE(list.HandleClick(-1, true));
    list.SetLocked(true);
    // A locked list swallows even a plain click, and the anchor stays at row 3.
    EXPECT_TRUE(list.HandleClick(4, false));
    EXPECT_EQ(list.GetAnchor(), 3);
}

TEST(MapConfigDialogs, ClearRemovesTheCheckedCopiesAndLocksTheMap)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    MapWithCopies m(ws);
    CClearMapCfgDlg dialog(&m.view, nullptr);
    // core-r2 is on the map but has no copy there, so it is not offered for clearing.
    EXPECT_EQ(Names(dialog.GetList()), (std::vector<std::string>{"core-r1", "edge-r2"}));
    // The select-all flag starts set: the first press unchecks every row.
    QTest::mouseClick(dialog.GetToggleButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetToggleButton()->text(), "Select All");
    EXPECT_TRUE(dialog.GetList()->CheckedRows().empty());
    dialog.accept();
    EXPECT_EQ(script.Boxes().back().text, "Please select some devices to clear!");
    // Row 1 is edge-r2, the only row checked from here on.
    dialog.GetList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Answering No leaves the file in place, and the same dialog can be accepted again with the
    // row still checked.
    script.PushAnswer(platform::IDNO);
    dialog.accept();
    EXPECT_TRUE(MapConfigFiles::Exists(m.copy("edge-r2")));
    script.PushAnswer(platform::IDYES);
    dialog.accept();
    EXPECT_FALSE(MapConfigFiles::Exists(m.copy("edge-r2")));
    EXPECT_TRUE(MapConfigFiles::Exists(m.copy("core-r1")));
    // The row of the removed copy is gone from the list, while the unchecked device keeps both its
    // row and its file.
    EXPECT_EQ(Names(dialog.GetList()), (std::vector<std::string>{"core-r1"}));
    EXPECT_TRUE(m.map.IsLock());
    EXPECT_EQ(script.Boxes().back().text,
              "The selected configuration files attached to the current map have been removed successfully.");
}

TEST(MapConfigDialogs, CopyImportsTheCheckedCopiesIntoTheWorkspace)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    MapWithCopies m(ws);
    CCopyCfgtoWSDlg dialog(&m.view, nullptr);
    ASSERT_EQ(dialog.GetList()->topLevelItemCount(), 2);
    EXPECT_NE(dialog.GetList()->topLevelItem(0)->text(2), "Not in workspace");
    // Rows start out checked, so unchecking edge-r2 leaves core-r1 as the only one to import.
    dialog.GetList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The marker line has reached the workspace file of core-r1, but not that of the unchecked
    // edge-r2.
    EXPECT_NE(ReadAll(ws.config("core-r1")).find("! map copy"), std::string::npos);
    EXPECT_EQ(ReadAll(ws.config("edge-r2")).find("! map copy"), std::string::npos);
}

TEST(MapConfigDialogs, RegenerateCopiesWorkspaceFilesOverTheMapCopies)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    MapWithCopies m(ws);
    CCompDevice* extra = m.map.AddDeviceComponent(GRect{90, 90, 130, 130}, 1000);
    extra->SetName("not-in-workspace");
    CDlgCfgUpdatetoMap dialog(&m.view, nullptr);
    // Unlike the clear dialog, this one lists devices without a copy too: the three of the fixture
    // and the one added here.
    ASSERT_EQ(dialog.GetList()->topLevelItemCount(), 4);
    // Column 1 tells about the workspace file and column 2 about the map copy; row 1 is core-r2,
    // which has only the former.
    EXPECT_EQ(dialog.GetList()->topLevelItem(1)->text(2), "Not in map");
    EXPECT_EQ(dialog.GetList()->topLevelItem(3)->text(1), "Not in workspace");
    script.PushAnswer(platform::IDYES);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Equal text means that the marker line was overwritten. core-r2 had no copy before and gets
    // one.
    EXPECT_EQ(ReadAll(m.copy("core-r1")), ReadAll(ws.config("core-r1")));
    EXPECT_EQ(ReadAll(m.copy("core-r2")), ReadAll(ws.config("core-r2")));
    // With no workspace file to copy from, no map copy is made, and the dialog still ends as
    // accepted.
    EXPECT_FALSE(MapConfigFiles::Exists(m.copy("not-in-workspace")));
}

TEST(MapConfigDialogs, CompareOffersTheWorkspaceAndBrowsedFilesOfTheDevice)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    CCompareDeviceConfigFileDlg dialog;
    dialog.SetPreferredPath(QString::fromStdString(ws.config("CORE-R1")).toUpper());
    dialog.SetDeviceName("core-r1");
    EXPECT_EQ(dialog.windowTitle(), "Compare Configuration File(core-r1)");
    ASSERT_EQ(dialog.GetEntries().size(), 2u);
    EXPECT_EQ(dialog.GetFirstCombo()->currentText(), "in Workspace");
    EXPECT_EQ(dialog.GetSecondCombo()->currentIndex(), 0);
    // Both sides still stand on the workspace entry, so the comparison ends with a message about
    // equal files.
    dialog.accept();
    EXPECT_EQ(script.Boxes().back().text, "The configuration 1 is same with the configuration 2.");

    // A file of another device is refused. The next one is accepted although its file name does
    // not mention the device, so the file name is not what decides.
    EXPECT_FALSE(dialog.AcceptBrowsed(1, QString::fromStdString(ws.config("edge-r2"))));
    EXPECT_TRUE(dialog.AcceptBrowsed(1, QString::fromStdString(ws.WriteConfig("mine.config", "core-r1"))));

    const auto workspace = CCompareDeviceConfigFileDlg::SideArguments(dialog.GetEntries()[0], "-dl");
    ASSERT_EQ(workspace.size(), 3);
    EXPECT_EQ(workspace[1], "-dl");
    EXPECT_TRUE(workspace[2].startsWith("in Workspace        20")) << workspace[2].toStdString();
    // A browsed file yields its path alone, without the switch and the label that a workspace
    // entry carries.
    EXPECT_EQ(CCompareDeviceConfigFileDlg::SideArguments({"Browse Config File", "/x.config", 1}, "-dr"),
              QStringList{"/x.config"});
}
