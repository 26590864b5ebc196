// A user's way through the program: a workspace made from a folder of
// configuration files, a map made, saved, closed and opened again from the
// recent files; auto-save; and input that is no map or workspace.
#include "app/AutoSaveTimer.h"
#include "app/CAboutDlg.h"
#include "app/CGuiApp.h"
#include "app/DialogHelpMap.h"
#include "app/receiver/ReceiverRequests.h"
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/HelpWindow.h"
#include "app/CMainFrame.h"
#include "app/panes/CPropertyBar.h"
#include "outside/widgetlib/CPropertyGrid.h"
#include "mapview/CTopologyView.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/devicebridge/CElementProperty.h"
#include "outside/graphics/CNetMap.h"
#include "app/GuiCenterImpl.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/SingleInstance.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QLocalSocket>
#include <QMimeData>
#include <QtEndian>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// A folder holding two of the sample configuration files.
std::string FolderOfTwoConfigs(const platform::testsupport::TempFolder& temp)
{
    // The folder's name matters: it becomes the workspace's name in the window title.
    const std::string folder = temp.file("newsite");
    fs::create_directories(folder);
    // The files lie directly in the folder, not in a Config folder below it, so making the
    // workspace has to copy them there.
    for (const char* name : {"core-r1.config", "access-sw1.config"})
        fs::copy_file(std::string(FERRANOX_SOURCE_DIR "/samples/workspace/Config/") + name, folder + "/" + name);
    return folder;
}

std::size_t OpenMapCount()
{
    return GuiMapCenter::Instance()->GetOpenMapViews().size();
}

struct RunningApp : RunningProgram {
    // A new map saved as path through the menus.
    void NewMapSavedAs(const std::string& path)
    {
        // A failed assertion inside ChooseMenu leaves only that function, so callers check the
        // outcome themselves, by the open map count or the saved file.
        ChooseMenu(*frame, ID_MAP_NEW);
        // Queued before the command, because the chooser opens and is answered while ChooseMenu is
        // still running.
        PickInNextChooser(script, path);
        ChooseMenu(*frame, ID_MAP_SAVEAS);
    }
    // The sample workspace open with its map in a view.
    CTopologyView* OpenSampleWorkspaceMap()
    {
        // This makes an empty Topology folder. The map is copied into it before the workspace is
        // opened.
        const std::string folder = MakeSampleWorkspace(temp, "site");
        fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", folder + "/Topology/sample.xmap");
        if (!QXRoot::Instance()->OpenBaseline(folder))
            return nullptr;
        // Null when the workspace or the map does not open, and also when the view is of another
        // kind, so each caller checks the result.
        return dynamic_cast<CTopologyView*>(GuiMapCenter::Instance()->OpenMapFile(folder + "/Topology/sample.xmap"));
    }
};
} // namespace

TEST_F(RunningApp, WorkspaceFromFolderThenMapMadeSavedClosedAndReopenedFromRecentFiles)
{
    // The local reference hides the member pointer of the same name. Without this-> the
    // initialiser would refer to the reference itself.
    CMainFrame& frame = *this->frame;
    EXPECT_EQ(frame.GetStatusText(), QStringLiteral("Ready"));
    // The test's files lie in the temporary folder, which the recent files leave out.
    GuiCenterImpl::Instance()->SetTempFolder(temp.file("no-such-folder"));

    const std::string folder = FolderOfTwoConfigs(temp);
    PickInNextChooser(script, folder);
    ChooseMenu(frame, ID_NEW_BASELINE);
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // If no workspace was made, the last message box usually tells why, so its text goes into the
    // failure message.
    ASSERT_NE(baseline, nullptr) << (script.Boxes().empty() ? "" : script.Boxes().back().text.toStdString());
    EXPECT_EQ(baseline->GetNetwork()->GetDevices().GetCount(), 2);
    EXPECT_TRUE(fs::exists(folder + "/Config/core-r1.config"));
    EXPECT_TRUE(fs::exists(folder + "/core-r1.config")) << "the user's files stay where they were";
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Workspace - newsite"));

    const std::string map = folder + "/Topology/first.xmap";
    NewMapSavedAs(map);
    ASSERT_EQ(OpenMapCount(), 1u);
    ASSERT_TRUE(fs::exists(map));

    ChooseMenu(frame, ID_FILE_CLOSE);
    // The closed view is deleted later, from the event loop, so the count is waited for and not
    // read at once.
    EXPECT_TRUE(WaitFor([] { return OpenMapCount() == 0; }));

    // The recent files of the File menu bring it back.
    QMenu* recent = frame.GetRecentFilesMenu();
    ASSERT_NE(recent, nullptr);
    // The menu is never opened here, so the signal that comes before showing it is sent by hand to
    // bring its entries up to date.
    emit recent->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* a : recent->actions())
        if (a->text().contains(QLatin1String("first.xmap")))
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // Opening from the recent files is finished when trigger returns, so no wait is needed, unlike
    // after closing.
    ASSERT_EQ(OpenMapCount(), 1u);
    EXPECT_EQ(frame.GetActiveDocument()->GetPathName(), QString::fromStdString(map));

    // This command closes the whole workspace, whereas ID_FILE_CLOSE above closed only the map.
    ChooseMenu(frame, ID_FILE_CLOSE_CURRENT);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Ferranox Deskhall"));
    // The object is shared by the whole process and outlives this test, so the usual temporary
    // folder is put back for the tests that follow.
    GuiCenterImpl::Instance()->SetTempFolder(QDir::tempPath().toStdString());
}

TEST_F(RunningApp, DroppedDeviceFilesOfAnyNameAreImportedAndTheRefusedOnesNamed)
{
    CMainFrame& frame = *this->frame;
    const std::string folder = FolderOfTwoConfigs(temp);
    PickInNextChooser(script, folder);
    ChooseMenu(frame, ID_NEW_BASELINE);
    ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);

    // A backup tool's name for a router's configuration, and a file that is none.
    const std::string backup = temp.file("core-r2-backup.cfg");
    fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Config/core-r2.config", backup);
    const std::string notes = temp.file("notes.txt");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // file is dropped.
    std::ofstream(notes) << "call the provider on Monday\n";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(backup)), QUrl::fromLocalFile(QString::fromStdString(notes))});
    const std::size_t boxes = script.Boxes().size();
    // The drop counts as handled although one of its two files is refused.
    EXPECT_TRUE(frame.OnDropData(&data));
    ASSERT_GT(script.Boxes().size(), boxes);
    // The first box after the drop carries the report. Others may follow it, so it is taken by its
    // index and not as the last one.
    const QString told = script.Boxes()[boxes].text;
    EXPECT_TRUE(told.contains(QLatin1String("1 configuration files were imported"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("notes.txt"))) << told.toStdString();
    // The imported copy has the device's name and the .config ending, not the name of the dropped
    // file.
    EXPECT_TRUE(fs::exists(folder + "/Config/core-r2.config"));
    // Two devices from the folder and one from the drop; the refused file adds none.
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline()->GetNetwork()->GetDevices().GetCount(), 3);

    // A file put in the configuration folder by hand is not read: opening says so.
    fs::copy_file(backup, folder + "/Config/old-router.cfg");
    ChooseMenu(frame, ID_FILE_CLOSE_CURRENT);
    ASSERT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    QMimeData open;
    // Dropping a folder that is a workspace opens it, where dropped files are imported into the
    // open one.
    open.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
    const std::size_t before = script.Boxes().size();
    EXPECT_TRUE(frame.OnDropData(&open));
    ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    ASSERT_EQ(script.Boxes().size(), before + 1);
    EXPECT_TRUE(script.Boxes().back().text.contains(QLatin1String("old-router.cfg"))) << script.Boxes().back().text.toStdString();
}

TEST_F(RunningApp, AMapsPropertiesShowInThePaneUntilItsViewCloses)
{
    CMainFrame& frame = *this->frame;
    ChooseMenu(frame, ID_MAP_NEW);
    ASSERT_EQ(OpenMapCount(), 1u);
    CTopologyView* view = frame.GetActiveTopologyView();
    ASSERT_NE(view, nullptr);
    CPropertyBar* bar = frame.GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    // Empties the pane first, so that the rows counted below can only come from the command.
    bar->ClearProperty(nullptr);
    ASSERT_EQ(bar->GetGrid()->topLevelItemCount(), 0);

    // Sent to the view directly, without the menu or its enabled state.
    EXPECT_TRUE(view->RouteCommand(ID_PROPERTY_WINDOW));
    EXPECT_GT(bar->GetGrid()->topLevelItemCount(), 0);
    EXPECT_TRUE(bar->IsMapHelp());

    ChooseMenu(frame, ID_FILE_CLOSE);
    EXPECT_TRUE(WaitFor([] { return OpenMapCount() == 0; }));
    // A separate wait, because the pane may be emptied later than the view leaves the list of open
    // maps.
    EXPECT_TRUE(WaitFor([&] { return bar->GetGrid()->topLevelItemCount() == 0; }));
}

TEST_F(RunningApp, ClickingOnAWorkspaceMapOrItsPropertiesButtonShowsTheDeviceOrTheMapInThePane)
{
    CMainFrame& frame = *this->frame;
    CTopologyView* view = OpenSampleWorkspaceMap();
    ASSERT_NE(view, nullptr);
    CPropertyBar* bar = frame.GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    const graphics::CCompDevice* router = graphics::CMapCompFinder(view->GetNetMap()).FindDevice("core-r1");
    ASSERT_NE(router, nullptr);
    // Takes a point in map coordinates and turns it into the view's own. The click goes to the
    // viewport, the widget that receives a scroll area's mouse events.
    const auto click = [&](graphics::GPoint at) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->DocToClient(at));
    };
    click(router->GetRect().Center());
    EXPECT_EQ(bar->GetShownName(), QStringLiteral("core-r1"));
    EXPECT_FALSE(bar->IsMapHelp());
    // A point 40 units below the lowest content hits no device. With content ending at 500 the
    // click lands at 540.
    click({10, view->GetNetMap()->GetContentBounds().bottom + 40});
    EXPECT_TRUE(bar->IsMapHelp());
    EXPECT_GT(bar->GetGrid()->topLevelItemCount(), 0);

    // The map centre names the map after its document.
    EXPECT_EQ(bar->GetGrid()->GetValue(CElementProperty::kName), view->GetDocument()->GetTitle());
    // Rules out that the comparison above held only because both texts were empty.
    EXPECT_FALSE(view->GetDocument()->GetTitle().isEmpty());

    // The Kel-map bar's Properties bring the map back into the closed pane over the selected device.
    click(router->GetRect().Center());
    ASSERT_FALSE(bar->IsMapHelp());
    // Closed while the device is selected, so the button has to do two things: open the pane and
    // replace the device with the map.
    frame.ShowDockingPane(ID_PROPETTY_PANE, false);
    QAction* button = nullptr;
    // The button is looked for by its command id in all toolbars below the frame, so the test does
    // not depend on the bar that holds it.
    for (const QToolBar* toolbar : frame.findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions())
            if (platform::ActionCommandId(action) == ID_MAP_PROPERTY)
                button = action;
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_TRUE(frame.IsPaneOpen(ID_PROPETTY_PANE));
    EXPECT_TRUE(bar->IsMapHelp());
}

TEST_F(RunningApp, AboutShowsTheEditionAndTheDatedVersionWithoutAnOkButton)
{
    QString edition, version, copyright;
    bool hasButton = true;
    // The texts are copied out while the dialog is alive. Capturing by reference works because the
    // dialog runs inside ChooseMenu, before these locals go.
    script.PushDialogAction([&](QDialog& dialog) {
        edition = dialog.findChild<QLabel*>(QStringLiteral("ctl6505"))->text();
        version = dialog.findChild<QLabel*>(QStringLiteral("ctl1536"))->text();
        copyright = dialog.findChild<QLabel*>(QStringLiteral("ctl298"))->text();
        hasButton = dialog.findChild<QAbstractButton*>() != nullptr;
        // There is no button to press, so the dialog is ended as if cancelled.
        return int(platform::IDCANCEL);
    });
    ChooseMenu(*frame, ID_APP_ABOUT);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs().back().className, QStringLiteral("CAboutDlg"));
    EXPECT_EQ(edition, CAboutDlg::EditionLine(CGlobalSet::Instance()->GetRunModel()));
    // The version is followed by a word, a two-digit number and a four-digit number; only their
    // form is checked, as the values change.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version 2\\.3\\.J \\S+ \\d\\d \\d{4}$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_EQ(copyright, QString(QChar(0xA9)));
    EXPECT_FALSE(hasButton);

    EXPECT_EQ(CAboutDlg::EditionLine(2), QStringLiteral("Ferranox Deskhall Solo Edition"));
    // Model 2 alone gives the Solo line; the neighbours on both sides and 0 give the Sketch line.
    for (const int model : {0, 1, 3})
        EXPECT_EQ(CAboutDlg::EditionLine(model), QStringLiteral("Ferranox Deskhall Sketch Edition")) << model;
    // Without a date the line ends right after the version, with no trailing space.
    EXPECT_EQ(CAboutDlg::VersionLine(std::nullopt), QStringLiteral("Version 2.3.J"));
}

TEST_F(RunningApp, UnknownDevicesSaysNoDiscoveryRuns)
{
    ASSERT_NE(OpenSampleWorkspaceMap(), nullptr);
    ChooseMenu(*frame, ID_MENU_UNKNOWN_DEV);
    // Exactly one box also shows that opening the workspace and its map raised none.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_TRUE(script.Boxes().back().text.contains("Discovering unknown devices")) << script.Boxes().back().text.toStdString();
}

TEST_F(RunningApp, AutoSaveSavesTheWorkspaceAndItsMaps)
{
    CMainFrame& frame = *this->frame;
    const std::string folder = FolderOfTwoConfigs(temp);
    PickInNextChooser(script, folder);
    ChooseMenu(frame, ID_NEW_BASELINE);
    ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);

    const std::string map = folder + "/Topology/auto.xmap";
    NewMapSavedAs(map);
    // The map has just been saved, so both flags are set by hand. Otherwise the waits below would
    // hold at once without an auto-save.
    frame.GetActiveDocument()->SetModifiedFlag(true);
    QXRoot::Instance()->GetCurrentBaseline()->SetModified(true);
    const auto savedAt = fs::last_write_time(map);

    AutoSaveTimer& timer = AutoSaveTimer::Instance();
    // One minute now lasts 30 ms, so the interval of 1 set below runs out after about 30 ms.
    // Restart comes last, to begin an interval with the new values.
    timer.SetMinuteLength(std::chrono::milliseconds(30));
    timer.Set(true, 1);
    timer.Restart();
    EXPECT_TRUE(WaitFor([] { return !QXRoot::Instance()->GetCurrentBaseline()->IsModified(); }));
    EXPECT_TRUE(WaitFor([&] { return !frame.GetActiveDocument()->IsModified(); }));
    EXPECT_EQ(frame.GetStatusText(), QStringLiteral("Workspace saved."));
    // Not strictly greater, because a coarse file clock can give both saves the same time. The
    // cleared flags are the real evidence of the save.
    EXPECT_GE(fs::last_write_time(map), savedAt);
    // The timer is shared by the process, so it is stopped, switched off and given its real minute
    // of 60000 ms again.
    timer.Stop();
    timer.Set(false, 0);
    timer.SetMinuteLength(std::chrono::milliseconds(60000));
    // The fixture closes the frame next, and a modified map could raise a question about saving.
    frame.GetActiveDocument()->SetModifiedFlag(false);
}

TEST_F(RunningApp, InputThatIsNoMapOrWorkspaceIsRefusedWithItsReason)
{
    CMainFrame& frame = *this->frame;

    const std::string text = temp.file("notes.txt");
    std::ofstream(text) << "hello";
    const std::string garbage = temp.file("broken.xmap");
    // The length is given explicitly: two control bytes and nine characters make 11. Binary mode
    // writes them unchanged.
    std::ofstream(garbage, std::ios::binary) << std::string("\x01\x02<<not xml", 11);
    const std::string otherXml = temp.file("other.xmap");
    // Well-formed XML with a foreign root element, so it gets past the parser and has to be
    // refused for its content.
    std::ofstream(otherXml) << "<?xml version=\"1.0\"?><catalog><book/></catalog>";
    fs::create_directories(temp.file("empty"));
    // A .xmap name is taken as a map and then fails by its content or its absence, which gives two
    // different reasons. Another file, or a folder that is no workspace, is refused as neither
    // kind.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {text, "neither a Kel-map"},
        {garbage, "cannot be opened"},
        {otherXml, "cannot be opened"},
        {temp.file("missing.xmap"), "does not exist"},
        {temp.file("empty"), "neither a Kel-map"},
    };
    for (const Case& c : cases) {
        const std::size_t boxes = script.Boxes().size();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(c.path))});
        EXPECT_FALSE(frame.OnDropData(&data)) << c.path;
        // Each path must raise exactly one box, so a refusal is neither silent nor reported twice.
        ASSERT_EQ(script.Boxes().size(), boxes + 1) << c.path;
        EXPECT_TRUE(script.Boxes().back().text.contains(QLatin1String(c.reason)))
            << c.path << ": " << script.Boxes().back().text.toStdString();
        EXPECT_EQ(OpenMapCount(), 0u);
        EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    }
    // A hand-over from a second instance says the same and leaves things as they were.
    const std::size_t boxes = script.Boxes().size();
    // Calls the handler directly, without a socket. The hand-over itself is tested further down.
    app->OnOpenRequest(QString::fromStdString(garbage));
    EXPECT_EQ(script.Boxes().size(), boxes + 1);
    EXPECT_EQ(OpenMapCount(), 0u);
}

TEST_F(RunningApp, HelpShowsTheContentsTheDialogsTopicAndSaysWhenATopicIsMissing)
{
    CMainFrame& frame = *this->frame;
    platform::HelpService* help = app->GetHelpService();
    ASSERT_NE(help, nullptr);

    ChooseMenu(frame, ID_HELP_FINDER);
    // The later checks use this window, so the test ends here if the contents did not open one.
    ASSERT_NE(help->Window(), nullptr);
    EXPECT_TRUE(help->Window()->CurrentFile().endsWith(QLatin1String("/index.html")));

    // F1 in the Options sheet shows the sheet's own topic.
    script.PushDialogAction([](QDialog& dialog) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // Delivered at once, so the topic has changed before the dialog is cancelled. The help
        // window is the one opened above, now with another file.
        QCoreApplication::sendEvent(&dialog, &f1);
        return 2; // IDCANCEL
    });
    ChooseMenu(frame, ID_OPTIONS);
    EXPECT_TRUE(help->Window()->CurrentFile().endsWith(QLatin1String("/options.html")));

    // A missing topic makes the call fail, and the window shows a notice in place of the previous
    // topic.
    EXPECT_FALSE(help->HtmlHelp(QStringLiteral("no-such-topic.html")));
    EXPECT_TRUE(help->Window()->Browser()->toPlainText().contains(QLatin1String("Help topic not found")));

    // The shipped dialog help names a topic file for its dialogs.
    DialogHelpMap map;
    // Reads the dialog help file that the fixture copied into the temporary home folder.
    ASSERT_TRUE(map.Load());
    ASSERT_NE(map.GetFile(IDD_VALIDATEMAPPANE_DLG), nullptr);
    EXPECT_STREQ(map.GetFile(IDD_VALIDATEMAPPANE_DLG), "validatemap.html");
    EXPECT_EQ(map.GetTopic(IDD_VALIDATEMAPPANE_DLG, IDC_GRIDCTRL), 5);
}

TEST_F(RunningApp, HandOverRequestsWithGarbageOpenNothing)
{
    ASSERT_NE(app->GetSingleInstance(), nullptr);
    const QString name = app->GetSingleInstance()->GetSocketName();
    // Speaks the client's side of the hand-over: a length of four bytes, highest first, then the
    // command. For 300 bytes the length is 00 00 01 2C. The answer is the two letters ok or no.
    const auto request = [&](const QByteArray& command) {
        QLocalSocket socket;
        socket.connectToServer(name);
        EXPECT_TRUE(socket.waitForConnected(2000));
        QByteArray head(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(command.size()), head.data());
        socket.write(head + command);
        socket.flush();
        QByteArray answer;
        // The server runs in this same thread, so the event loop has to turn while waiting; a
        // blocking read would keep it from answering. A closed connection ends the wait too.
        WaitFor([&] {
            answer += socket.readAll();
            return answer.size() >= 2 || socket.state() == QLocalSocket::UnconnectedState;
        });
        return answer;
    };
    EXPECT_EQ(request("rm -rf /; [open(\"x\""), QByteArray("no"));
    // These bytes are not valid UTF-8, so they cannot be read as text at all.
    EXPECT_EQ(request(QByteArray(300, '\xff')), QByteArray("no"));
    EXPECT_TRUE(script.Boxes().empty());
    // A well-formed request for a file that is no map says why and opens nothing.
    const std::string missing = temp.file("gone.xmap");
    // The answer ok means only that the command was understood. The file is tried afterwards,
    // which is why the box is waited for.
    EXPECT_EQ(request(platform::SingleInstance::MakeOpenCommand(QString::fromStdString(missing)).toUtf8()),
              QByteArray("ok"));
    EXPECT_TRUE(WaitFor([&] { return !script.Boxes().empty(); }));
    EXPECT_TRUE(script.Boxes().back().text.contains(QLatin1String("does not exist")));
    EXPECT_EQ(OpenMapCount(), 0u);
}

TEST_F(RunningApp, FileViewRequestsOpenOneViewerPerFile)
{
    const std::string file = temp.file("show.txt");
    std::ofstream(file) << "interface Ethernet0\n";
    FileViewRequest request;
    // The request holds a pointer into the string, so the string has to live as long as the
    // request is used.
    request.path = file.c_str();
    request.modal = true;
    // The receiver gets the request's address and writes back into it. The dispatch is finished on
    // return, so the flag can be checked right away.
    ASSERT_TRUE(MessageDispatcher::Instance()->DispatchMessage(1087, 0, reinterpret_cast<LPARAM>(&request)));
    EXPECT_FALSE(request.modal) << "the sender's modal flag is cleared";
    CShowFileContentDlg* viewer = CShowFileContentDlg::FindModalessDlg(QString::fromStdString(file));
    ASSERT_NE(viewer, nullptr);
    MessageDispatcher::Instance()->DispatchMessage(1087, 0, reinterpret_cast<LPARAM>(&request));
    // The same pointer as before: a second request for the file finds the open viewer and makes no
    // new one.
    EXPECT_EQ(CShowFileContentDlg::FindModalessDlg(QString::fromStdString(file)), viewer);
    // A modeless viewer stays open after the dispatch, so it is destroyed here, before the fixture
    // ends the program.
    CShowFileContentDlg::DestroyAllModalessDlg();
}
