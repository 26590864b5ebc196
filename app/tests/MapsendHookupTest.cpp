// Sending and receiving maps in the program: the send command with its
// dialog, files arriving from another installation with the popup and the
// received-files command, and two running programs sending a map.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "mapsend/P2PReceivePopup.h"
#include "mapsend/CDlgReceivedFiles.h"
#include "mapsend/MapsendCenter.h"
#include "mapsend/P2PMessageReceiver.h"
#include "mapsend/ReceivedFilesModel.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Listening on port 0 makes the system pick an unused port. The probe closes when the function
// returns, which leaves the number free for the program under test to listen on.
std::uint16_t FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Binary mode keeps the comparison exact to the byte. A file that cannot be opened reads as an
// empty string, so the tests first wait until a received map exists.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One installation's folders under home; the program's own settings file
// says where it receives.
void WriteInstallation(const std::string& home, std::uint16_t port, const std::string& key)
{
    // Set before the user folder is asked for, because that folder belongs to this home. The
    // variable stays set for the whole process, so after several calls the last home written is
    // the current one.
    setenv("FERRANOX_HOME", home.c_str(), 1);
    const std::string user = QXFileSystem::GetCurrentUserFolder();
    fs::create_directories(user);
    // The file name is appended without a separator, so the folder must come with its trailing
    // slash. The unnamed stream closes at the end of the statement, which puts the settings on
    // disk before a program reads them.
    std::ofstream(user + "graphics.ini") << "[P2P]\nPort=" << port << "\nListen=127.0.0.1\nTimeout=10\n";
    fs::create_directories(home + "/system/conf");
    std::ofstream(home + "/system/conf/ferranox.key") << key << "\n";
    // Replaces the mode the file was created with: read and write for the owner, nothing for group
    // and others.
    fs::permissions(home + "/system/conf/ferranox.key", fs::perms::owner_read | fs::perms::owner_write);
}

// Each test gets its own folder, port and installation. The members are initialized before SetUp
// runs, so the port is already chosen when the settings file is written.
struct ProgramFixture : ::testing::Test {
    platform::testsupport::TempFolder temp;
    std::uint16_t port = FreePort();

    void SetUp() override
    {
        WriteInstallation(temp.file("home"), port, std::string(64, 'b'));
        fs::create_directories(temp.file("run"));
        // The XDG rules want the runtime directory accessible to its owner alone, and Qt complains
        // about other modes.
        fs::permissions(temp.file("run"), fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", temp.file("run").c_str(), 1);
        // Keeps user settings in INI format inside the temporary folder. It affects QSettings
        // objects created afterwards, so it has to come before the program starts.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp.file("profile")));
        fs::create_directories(temp.file("maps"));
        fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", temp.file("maps/sample.xmap"));
    }
    // The environment belongs to the process and would otherwise carry a deleted folder into the
    // next test.
    void TearDown() override
    {
        unsetenv("FERRANOX_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }
};

// The program in this process, closed and ended however the test ends.
struct RunningApp {
    CGuiApp app{QuietSettings()};
    // A failed ASSERT returns from the function at once, so the shutdown sits in a destructor. The
    // window closes before the instance ends, and there may be no window if InitInstance failed
    // early.
    ~RunningApp()
    {
        if (app.GetMainFrame())
            app.GetMainFrame()->close();
        app.ExitInstance();
    }
};

// A function of its own, so that RunningApp is destroyed on return and the caller can then check
// what is left after the program has ended. The inbox path must end with a slash, since file names
// are appended to it directly.
void SendAndReceiveInTheProgram(const std::string& mapFile, std::uint16_t port, const std::string& otherInbox)
{
    // Declared before the program and therefore destroyed after it: the script is still in place
    // to answer while the main window closes.
    platform::UiScript user;
    RunningApp running;
    CGuiApp& app = running.app;
    ASSERT_TRUE(app.InitInstance({QString::fromStdString(mapFile)}));
    CMainFrame* frame = app.GetMainFrame();
    QXP2PCenter* ours = MapsendCenter::Instance()->GetTransferCenter();
    ASSERT_TRUE(ours->IsListening()) << ours->GetListenError();
    // The number written to graphics.ini comes back here, which shows that the program took its
    // port from that file.
    EXPECT_EQ(ours->GetPort(), port);

    // Another installation with this one's key file, on this machine.
    P2PSettings settings;
    // Port 0 again leaves the choice to the system; GetPort tells the real number once Listen has
    // succeeded.
    settings.port = 0;
    settings.listenAddress = "127.0.0.1";
    settings.inboxFolder = otherInbox;
    settings.userName = "carol";
    settings.hostName = "pc-carol";
    // FERRANOX_HOME still names the fixture's home, so both centers load the same key file.
    ASSERT_TRUE(peerlink::TransferKeys::FromInstallation(settings.keys));
    settings.hasKeys = true;
    QXP2PCenter other(settings);
    ASSERT_TRUE(other.Listen());

    // Tools > "Send Kel-map to...", the receiver typed into the dialog.
    QAction* send = FindMenuAction(*frame, ID_SEND_TO_PEER);
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->text(), "Se&nd Kel-map to...");
    const std::string address = "127.0.0.1:" + std::to_string(other.GetPort());
    // Queued before the command is triggered, because the dialog is answered while trigger() is
    // still running. The click on ctl1 sets the dialog's result, which the action hands back.
    user.PushDialogAction([address](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("ctl270"))->setText(QString::fromStdString(address));
        dialog.findChild<QPushButton*>(QStringLiteral("ctl1"))->click();
        return dialog.result();
    });
    send->trigger();
    // The transfer may still be under way when trigger() returns, hence the wait of up to 15
    // seconds.
    ASSERT_TRUE(uitest::waitUntil([&] { return fs::exists(otherInbox + "sample.xmap"); }, 15000));
    EXPECT_EQ(ReadAll(otherInbox + "sample.xmap"), ReadAll(mapFile));
    // The send dialog and no other, so nothing was reported in a second one.
    EXPECT_EQ(user.Dialogs().size(), 1u);

    // carol sends a map back: the popup tells, and Tools > "Received Kel-maps..." lists it.
    _P2PGROUP back;
    back.mode = 1;
    back.receivers = {"127.0.0.1:" + std::to_string(port)};
    back.files = {_QXFILE{mapFile, "", -1, {}}};
    ASSERT_EQ(other.Send(back), 1);
    P2PMessageReceiver* receiver = MapsendCenter::Instance()->GetReceiver();
    // There may be no popup yet, so the pointer is tested before its visibility.
    ASSERT_TRUE(uitest::waitUntil([&] { return receiver->GetPopup() && receiver->GetPopup()->isVisible(); }, 15000));
    EXPECT_EQ(receiver->GetPopup()->GetText(), "You have received 1 file");
    std::list<_TLFILEINFO> files;
    // Counts carol's file alone; the map sent earlier does not appear among the received ones.
    EXPECT_EQ(ours->GetReceivFilesOnSimpleStyle(files), 1);
    QAction* received = FindMenuAction(*frame, ID_RECEIVEKELMAP);
    ASSERT_NE(received, nullptr);
    received->trigger();
    ASSERT_NE(receiver->GetReceivedFilesWindow(), nullptr);
    EXPECT_TRUE(receiver->GetReceivedFilesWindow()->isVisible());
    ReceivedFilesModel* rows = receiver->GetReceivedFilesWindow()->GetModel();
    ASSERT_EQ(rows->rowCount(), 1);
    // The sender is shown as user name, "@" and host name, here "carol" and "pc-carol" from the
    // settings above.
    EXPECT_EQ(rows->index(0, 1).data().toString(), "carol@pc-carol");
    EXPECT_TRUE(user.Boxes().empty());

    // Before a map replaces another, the window of the one it replaces closes,
    // whatever the case of its path.
    ASSERT_EQ(GuiMapCenter::Instance()->GetOpenMapViews().size(), 1u);
    // The path in capitals differs from the one the map was opened with, so a match that respects
    // case would leave the window open.
    const std::string shouted = QString::fromStdString(mapFile).toUpper().toStdString();
    EXPECT_EQ(MapsendCenter::Instance()->GetActor(3)->PrepareReceive(shouted, 0, 1), 1);
    EXPECT_TRUE(uitest::waitUntil([] { return GuiMapCenter::Instance()->GetOpenMapViews().empty(); }));
}

TEST_F(ProgramFixture, SendsTheCurrentMapAndShowsWhatOthersSent)
{
    SendAndReceiveInTheProgram(temp.file("maps/sample.xmap"), port, temp.file("other/"));
    // The helper has returned, so the program has been shut down and its MapsendCenter must be
    // gone with it.
    EXPECT_FALSE(MapsendCenter::HasInstance());
}

#ifdef MAPSTUDIO_EXE
TEST_F(ProgramFixture, TwoRunningProgramsSendAMap)
{
    // Two installations of one team: one key file, each its own folders and port.
    const std::string key(64, 'a');
    const std::string sender = temp.file("a-home"), receiver = temp.file("b-home");
    const std::uint16_t receiverPort = FreePort();
    WriteInstallation(sender, FreePort(), key);
    // Written last on purpose: FERRANOX_HOME now names the receiver's home, and the inbox path
    // below is worked out from it.
    WriteInstallation(receiver, receiverPort, key);
    const std::string inbox = QXFileSystem::GetSystemDataFolder() + "Received/" +
                              QXFileSystem::SafeName(QXFileSystem::GetCurrentUser()) + "/";
    // Starts from this process's environment, where FERRANOX_HOME is already set, and replaces it
    // for the child. Separate runtime folders keep the two programs apart, and the offscreen
    // platform lets them run without a display.
    const auto environment = [&](const std::string& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FERRANOX_HOME", QString::fromStdString(home));
        const std::string run = home + "/run";
        fs::create_directories(run);
        fs::permissions(run, fs::perms::owner_all);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(run));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    };

    QProcess b;
    b.setProcessEnvironment(environment(receiver));
    b.start(MAPSTUDIO_EXE, {});
    ASSERT_TRUE(b.waitForStarted());
    // The receiver has to accept connections before the sender starts. Each attempt opens a fresh
    // socket, waits up to 200 ms and drops it again, for at most 30 seconds in all.
    const bool listening = uitest::waitUntil(
        [&] {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), receiverPort);
            return probe.waitForConnected(200);
        },
        30000);
    ASSERT_TRUE(listening);

    QProcess a;
    QProcessEnvironment env = environment(sender);
    // This variable names the receiver, so no dialog has to be answered; the sender is expected to
    // end by itself with exit code 0.
    env.insert("FERRANOX_SEND_MAP_TO", QStringLiteral("127.0.0.1:%1").arg(receiverPort));
    a.setProcessEnvironment(env);
    a.start(MAPSTUDIO_EXE, {QString::fromStdString(temp.file("maps/sample.xmap"))});
    ASSERT_TRUE(a.waitForFinished(60000));
    EXPECT_EQ(a.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();

    EXPECT_TRUE(uitest::waitUntil([&] { return fs::exists(inbox + "sample.xmap"); }, 10000)) << inbox;
    EXPECT_EQ(ReadAll(inbox + "sample.xmap"), ReadAll(temp.file("maps/sample.xmap")));
    // The search text stops after "@" because the host name depends on the machine running the
    // test.
    EXPECT_NE(ReadAll(inbox + "received.json").find("\"sender\": \"" + QXFileSystem::GetCurrentUser() + "@"),
              std::string::npos)
        << ReadAll(inbox + "received.json");
    // Receiving a map must not end the receiver. It is then asked to quit, and killed if it has
    // not done so within 10 seconds.
    EXPECT_EQ(b.state(), QProcess::Running);
    b.terminate();
    if (!b.waitForFinished(10000))
        b.kill();
}
#endif

} // namespace
