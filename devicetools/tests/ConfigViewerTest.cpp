/*
 * Opens configuration files in the viewer and in the comparison view, and works them partly
 * through real key presses and partly through their methods. Files come from the sample workspace
 * or are written beside it for one case, and the UI script answers the questions and keeps the
 * boxes. The tests follow a file from finding its path through showing, filtering and saving it to
 * comparing it with another. Views stay open after a call returns, so each test that opens one
 * also has to get rid of it.
 */
#include "devicetools/viewer/CShowDeviceConfigFileDlg.h"
#include "devicetools/viewer/ConfigCompareView.h"
#include "devicetools/viewer/ConfigHighlighter.h"
#include "devicetools/viewer/DeviceConfigFileOpener.h"
#include "DeviceToolsSupport.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

using namespace devicetools_test;

namespace {

// Every viewer a test opened goes with it.
struct ViewerGuard {
    // Qt carries out deleteLater only when an event loop gets to it, and these tests run none at
    // the end. Sending the deferred deletions by hand makes the viewers go now, not during a later
    // test. The tests declare the guard first, so it is destroyed last.
    ~ViewerGuard() { CShowFileContentDlg::DestroyAllModalessDlg(); QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Writes a file of exactly the given size that starts with a hostname line, as far as the size
// leaves room for it.
std::string Sized(const OpenWorkspace& ws, const std::string& name, std::size_t bytes)
{
    const std::string path = ws.file(name);
    std::string text = "hostname core-r1\n";
    // Overshoots by up to a line and is then cut. For 100 bytes the text grows 17, 57, 97, 137 and
    // resize brings it back to 100.
    while (text.size() < bytes)
        text += "! a line of remarks to fill the file up\n";
    text.resize(bytes);
    // Binary mode keeps each line end at one byte on Windows too, so the size on disk is the size
    // asked for.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(ConfigViewer, OpensTheWorkspaceFileHighlightedAndFindsText)
{
    ViewerGuard guard;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    EXPECT_TRUE(DeviceConfigFileOpener("core-r1", 0, nullptr).ShowConfigFile(0, nullptr));
    // Found through its path again, and the cast checks that it is the device viewer and not just
    // the plain file viewer.
    auto* viewer = qobject_cast<CShowDeviceConfigFileDlg*>(
        CShowFileContentDlg::FindModalessDlg(QString::fromStdString(ws.config("core-r1"))));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->windowTitle().startsWith("Device Configuration(core-r1 Modified at "));
    EXPECT_EQ(viewer->GetStatusText().toStdString(), "File Path: " + ws.config("core-r1"));
    EXPECT_EQ(viewer->GetLocationCombo()->itemText(0), "in Workspace");
    EXPECT_EQ(viewer->GetLocationCombo()->itemText(viewer->GetLocationCombo()->count() - 1), "Browse Config File");
    EXPECT_FALSE(viewer->GetCopyAction()->isVisible()); // the workspace file and no map

    // The highlighter colours what the parser reads.
    using R = ConfigHighlighter::Role;
    // RoleAt takes a line and a zero-based column. Column 12 of the interface line lies inside the
    // name, which starts at 10. In the remark, column 12 lies inside an address, yet the comment
    // role wins. A column without a role gives -1, hence the comparison as int.
    EXPECT_EQ(ConfigHighlighter::RoleAt("interface GigabitEthernet0/1", 0), int(R::Section));
    EXPECT_EQ(ConfigHighlighter::RoleAt("interface GigabitEthernet0/1", 12), int(R::Interface));
    EXPECT_EQ(ConfigHighlighter::RoleAt(" ip address 10.0.0.1 255.255.255.0", 13), int(R::Address));
    EXPECT_EQ(ConfigHighlighter::RoleAt("! a remark 10.0.0.1", 12), int(R::Comment));
    EXPECT_EQ(ConfigHighlighter::RoleAt(" no shutdown", 1), int(R::Negation));
    EXPECT_EQ(ConfigHighlighter::RoleAt(" plain words", 3), -1);
    // Blocks count from 0, so this is the second line.
    const QTextBlock first = viewer->GetEditor()->document()->findBlockByNumber(1);
    EXPECT_FALSE(first.layout()->formats().isEmpty()); // "version ..." line got its colour

    // The user types a word into the find box and presses Enter.
    QTest::keyClicks(viewer->GetFindEdit(), "HOSTNAME");
    // The capitals typed here select the lower-case word, so the find box ignores case.
    QTest::keyClick(viewer->GetFindEdit(), Qt::Key_Return);
    EXPECT_EQ(viewer->GetEditor()->textCursor().selectedText(), "hostname");
    const QImage shot = viewer->grab().toImage();
    // The picture is kept in the test output folder, which has to exist or the save fails.
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(FERRANOX_TEST_OUTPUT) + "/config-viewer.png")));
    EXPECT_GT(shot.width(), 100);
    EXPECT_FALSE(viewer->Find("no such words here"));

    // A second request for the path brings the same viewer forward, at the row asked for.
    EXPECT_EQ(ShowDeviceConfigFile("core-r1", false, ws.config("core-r1"), true, 0, 0, 4, "CORE"), viewer);
    // Rows are asked for from 1 while blocks count from 0: row 4 is block 3. "CORE" is then found
    // on it as "core".
    EXPECT_EQ(viewer->GetEditor()->textCursor().blockNumber(), 3);
    EXPECT_EQ(viewer->GetEditor()->textCursor().selectedText(), "core");
}

TEST(ConfigViewer, FilteringShowsOnePieceReadOnlyUntilAll)
{
    ViewerGuard guard;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string path = ws.WriteConfig("acl.config", "core-r1",
                                            "router ospf 1\n network 10.0.0.0 0.255.255.255 area 0\n!\n"
                                            "access-list 10 permit 10.1.1.0 0.0.0.255\naccess-list 10 deny any\n");
    CShowDeviceConfigFileDlg* viewer = ShowDeviceConfigFile("core-r1", false, path, true, 0, 0, 0, nullptr);
    ASSERT_NE(viewer, nullptr);
    QComboBox* filter = viewer->GetFilterCombo();
    EXPECT_EQ(filter->itemText(0), "--- All ---");
    const int ospf = filter->findText("* router ospf 1");
    const int acl = filter->findText("+ access-list 10 permit 10.1.1.0 0.0.0.255");
    // findText gives -1 for a missing entry and 0 is the entry for the whole file, so both have to
    // be at least 1 before they are used.
    ASSERT_GE(ospf, 1);
    ASSERT_GE(acl, 1);
    // The user picks the protocol in the filter box.
    filter->setFocus();
    // One key press per entry, starting from entry 0, so the choice goes through the box's own
    // signals as it would for a user.
    for (int i = 0; i < ospf; ++i)
        QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(filter->currentIndex(), ospf);
    // The piece ends before the "!" line that closes the section.
    EXPECT_EQ(viewer->GetEditor()->toPlainText(), "router ospf 1\n network 10.0.0.0 0.255.255.255 area 0");
    EXPECT_TRUE(viewer->GetEditor()->isReadOnly());
    viewer->ChooseFilter(acl);
    // Both lines of list 10 appear under the label of the first one. The choice was made while the
    // OSPF piece was on screen, so pieces are cut from the full text and not from what is shown.
    EXPECT_EQ(viewer->GetEditor()->toPlainText(),
              "access-list 10 permit 10.1.1.0 0.0.0.255\naccess-list 10 deny any");
    viewer->ChooseFilter(0);
    // Entry 0 brings back the whole text and editing with it.
    EXPECT_FALSE(viewer->GetEditor()->isReadOnly());
    EXPECT_TRUE(viewer->GetEditor()->toPlainText().startsWith("!\nhostname core-r1"));
}

TEST(ConfigViewer, SavingAnotherFileKeepsItsHostAndTheWorkspaceFileGoesThroughTheModel)
{
    ViewerGuard guard;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string copy = ws.WriteConfig("copy.config", "core-r1");
    CShowDeviceConfigFileDlg* viewer = ShowDeviceConfigFile("core-r1", false, copy, true, 0, 0, 0, nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetCopyAction()->text(), "Copy to Workspace");
    viewer->GetEditor()->setPlainText("hostname intruder\n");
    // The host in the text differs from that of the file, so the save is refused and the file on
    // disk stays as it was.
    EXPECT_FALSE(viewer->Save());
    EXPECT_TRUE(script.Boxes().back().text.startsWith("Device name in the new configuration file is not equal"));
    EXPECT_EQ(ReadAll(copy).find("intruder"), std::string::npos);

    // An empty path means the workspace's own file for the device.
    CShowDeviceConfigFileDlg* ws1 = ShowDeviceConfigFile("core-r1", false, "", true, 0, 0, 0, nullptr);
    ASSERT_NE(ws1, nullptr);
    ws1->GetEditor()->appendPlainText("! edited here");
    // Here the host is unchanged, so the edit is written and the modified mark is cleared.
    EXPECT_TRUE(ws1->Save());
    EXPECT_NE(ReadAll(ws.config("core-r1")).find("! edited here"), std::string::npos);
    EXPECT_FALSE(ws1->IsModified());

    // Copy to Workspace replaces the workspace file with the other one.
    EXPECT_TRUE(viewer->CopyFile());
    EXPECT_EQ(script.Boxes().back().text, "The Workspace configuration is successfully updated.");
    EXPECT_EQ(ReadAll(ws.config("core-r1")), ReadAll(copy));
}

TEST(ConfigViewer, LargeFilesAskFirstAndBinaryFilesAreRefused)
{
    ViewerGuard guard;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    // The limit is 3 << 20, that is 3145728 bytes. A file of just that size already raises the
    // question, and one byte less opens without it.
    const std::string big = Sized(ws, "big.config", 3u << 20);
    const std::string under = Sized(ws, "under.config", (3u << 20) - 1);
    {
        // The script has a scope of its own so that the boxes of the second half are counted from
        // zero.
        platform::UiScript script;
        script.PushAnswer(platform::IDNO);
        // After No there is no viewer, and the caller gets null.
        EXPECT_EQ(ShowDeviceConfigFile("core-r1", false, big, true, 0, 0, 0, nullptr), nullptr);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, "The file size is larger than three MB, continue?");
        EXPECT_EQ(script.Boxes()[0].caption, "Ferranox Deskhall");
        EXPECT_NE(ShowDeviceConfigFile("core-r1", false, under, true, 0, 0, 0, nullptr), nullptr);
        EXPECT_EQ(script.Boxes().size(), 1u);
    }
    platform::UiScript script;
    const std::string binary = ws.file("image.bin");
    // The length is passed explicitly because a string built from the literal alone would end at
    // its first zero byte and leave the plain text "hostname x".
    std::ofstream(binary, std::ios::binary) << std::string("hostname x\0\x01\x02", 14);
    EXPECT_EQ(ShowDeviceConfigFile("core-r1", false, binary, true, 0, 0, 0, nullptr), nullptr);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_TRUE(script.Boxes()[0].text.startsWith("The file is not a text file"));
    EXPECT_EQ(ShowDeviceConfigFile("core-r1", false, ws.file("missing.config"), true, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(script.Boxes().back().text, "The configuration file does not exist.");
}

TEST(ConfigCompare, AlignsTwoSampleConfigurationsAndMarksTheChanges)
{
    const QStringList left = {"hostname r1", "interface Fa0/1", " ip address 10.0.0.1 255.0.0.0", "!", "end"};
    const QStringList right = {"hostname r1", "interface Fa0/1", " ip address 10.0.0.2 255.0.0.0", " no shutdown",
                               "!", "end"};
    const auto rows = ConfigCompareView::Align(left, right);
    std::vector<std::pair<int, int>> pairs;
    for (const auto& r : rows)
        pairs.emplace_back(r.left, r.right);
    // A side without a partner is -1. The changed address line is not paired: its new form and the
    // inserted line come first as rows of the right side, then the old form as a row of the left.
    // Equal lines meet again at "!", 3 against 4.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {-1, 2}, {-1, 3}, {2, -1}, {3, 4}, {4, 5}}));

    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    auto* view = new ConfigCompareView(QString::fromStdString(ws.config("core-r1")), "in Workspace",
                                       QString::fromStdString(ws.config("core-r2")), "in Copy", nullptr);
    EXPECT_GT(view->GetChangedRowCount(), 0);
    // Missing lines are padded, so both panes have the same number of rows and stay level.
    EXPECT_EQ(view->GetLeftPane()->document()->blockCount(), view->GetRightPane()->document()->blockCount());
    auto* same = new ConfigCompareView(QString::fromStdString(ws.config("core-r1")), "",
                                       QString::fromStdString(ws.config("core-r1")), "", nullptr);
    EXPECT_EQ(same->GetChangedRowCount(), 0);
    // The views were made without a parent, so the test has to delete them.
    delete view;
    delete same;
}

TEST(ConfigOpener, MapCopyOrWorkspaceFileAndTheWorkspaceAsADataSet)
{
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    std::string path;
    EXPECT_TRUE(DeviceConfigFileOpener("core-r1", 1000, nullptr).GetConfigFilePath(path));
    EXPECT_EQ(path, ws.config("core-r1"));
    // A device that is not in the workspace and an empty name both give false rather than a path.
    EXPECT_FALSE(DeviceConfigFileOpener("nobody", 1000, nullptr).GetConfigFilePath(path));
    EXPECT_FALSE(DeviceConfigFileOpener("", 1000, nullptr).GetConfigFilePath(path));
    EXPECT_FALSE(DeviceConfigFileOpener("nobody", 1000, nullptr).ShowConfigFile(0, nullptr));
    EXPECT_EQ(script.Boxes().back().text, "The configuration file does not exist.");

    bool isWorkspace = false;
    const std::string root = QXRoot::Instance()->GetCurrentBaseline()->GetFileSystem().GetConfigRootFolder();
    // A data set given as the workspace's configuration folder means the workspace itself. The
    // upper-case spelling shows that case is ignored here, and the result still has the file's own
    // spelling.
    EXPECT_EQ(DeviceConfigFileOpener("core-r1", 1000, nullptr).FileOfDataSet(QString::fromStdString(root).toUpper().toStdString(), isWorkspace),
              ws.config("core-r1"));
    EXPECT_TRUE(isWorkspace);
    EXPECT_EQ(DeviceConfigFileOpener("nobody", 1000, nullptr).FileOfDataSet(root, isWorkspace), "");
    // Any other name, here "Monday", is taken as a folder under Live, where the file ends in .cfg
    // and not in .config.
    EXPECT_EQ(DeviceConfigFileOpener("core-r1", 1000, nullptr).FileOfDataSet("Monday", isWorkspace),
              ws.folder() + "/Live/Monday/Config/core-r1.cfg");
    EXPECT_FALSE(isWorkspace);

    // A live file not yet retrieved: the question, and No leaves it.
    script.PushAnswer(platform::IDNO);
    // With No the call ends in false.
    EXPECT_FALSE(DeviceConfigFileOpener("core-r1", 1000, nullptr).ShowLiveConfigFile());
    EXPECT_EQ(script.Boxes().back().text,
              "The live configuration  was not retrieved yet.\nDo you want to retrieve it now?");
}

TEST(ConfigOpener, ComparingTwoDataSetsRetrievesAMissingFileOnlyOnYes)
{
    Recorders recorders;
    platform::UiScript script;
    OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    const std::string live = ws.folder() + "/Live/Monday/Config/core-r1.cfg";
    // The folder is made without the file, so that "Monday" can be chosen in the dialog while its
    // configuration is still missing.
    std::filesystem::create_directories(ws.folder() + "/Live/Monday/Config");
    // The user keeps the workspace as the first side and takes "Monday" as the second.
    auto pick = [](QDialog& dialog) {
        auto* second = dialog.findChild<QComboBox*>("second");
        second->setCurrentIndex(second->findText("Monday"));
        return platform::IDOK;
    };
    // Dialog action and answer are queued in the order in which the call will need them, and anew
    // for each call.
    script.PushDialogAction(pick);
    script.PushAnswer(platform::IDNO);
    EXPECT_FALSE(DeviceConfigFileOpener("core-r1", 1000, nullptr).CompareDataSets(nullptr));
    EXPECT_EQ(script.Boxes().back().text, "This configuration file does not exist, do you want to retrieve it?");
    EXPECT_TRUE(Log().empty());

    script.PushDialogAction(pick);
    script.PushAnswer(platform::IDYES);
    // The recorder logs the retrieval but writes no file, so even after Yes there is nothing to
    // compare and the result is false.
    EXPECT_FALSE(DeviceConfigFileOpener("core-r1", 1000, nullptr).CompareDataSets(nullptr)); // still missing now
    EXPECT_EQ(Log(), (std::vector<std::string>{"RetrieveLiveConfig(core-r1,1000)[4,Monday]"}));

    std::ofstream(live) << ReadAll(ws.config("core-r1")) << "interface Vlan9\n";
    script.PushDialogAction(pick);
    // No answer is queued this time because the file now exists and the question does not come.
    EXPECT_TRUE(DeviceConfigFileOpener("core-r1", 1000, nullptr).CompareDataSets(nullptr));
    ConfigCompareView* view = nullptr;
    // The view is not returned by the call, so it is looked up among the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ConfigCompareView*>(w))
            view = v;
    ASSERT_NE(view, nullptr);
    // The live file is the workspace file with one line added at the end, hence one changed row.
    EXPECT_EQ(view->GetChangedRowCount(), 1);
    delete view;
}
