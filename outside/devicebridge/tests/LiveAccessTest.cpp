/*
 * Runs the live access centre against real child processes: the system's ping and traceroute on
 * the loopback address, and small shell scripts in place of the terminal and ssh. A command
 * returns once its process has started, so the tests take the newest window or a file and poll
 * with waitUntil() until the run ends. The scripts record their arguments, which lets the tests
 * check exact command lines. The centre is a singleton, so the fixture sets short limits before
 * each test and restores the defaults afterwards.
 */
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/LiveAccessSettingsDlg.h"
#include "outside/devicebridge/LiveOutputWindow.h"
#include "outside/devicebridge/LiveToolOutput.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/core/testsupport/TempFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"
#include "WorkspaceFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// A run of the live centre with short limits; every window it opened is closed at the end.
class LiveAccess : public ::testing::Test {
protected:
    // Two pings and three hops keep the loopback runs short; the time limits only stop a run that
    // hangs.
    void SetUp() override
    {
        LiveAccessSettings s;
        s.pingCount = 2;
        s.pingTimeLimitMs = 15000;
        s.tracerouteTimeLimitMs = 30000;
        s.maxHops = 3;
        centre()->SetSettings(s);
    }
    void TearDown() override
    {
        // Windows belong to the singleton's list and would otherwise show up in the next test,
        // where last() and GetWindows().empty() count on a clean start.
        for (LiveOutputWindow* w : centre()->GetWindows())
            delete w;
        centre()->SetSettings(LiveAccessSettings{});
        // A notifier set by a test captures that test's locals by reference, so it must not stay
        // installed after it.
        centre()->SetRetrievalNotifier({});
    }
    static GuiLiveAccessCenter* centre() { return GuiLiveAccessCenter::Instance(); }
    LiveOutputWindow* last() const
    {
        // Relies on the centre appending new windows at the end of its list; null when none is
        // open.
        const auto windows = centre()->GetWindows();
        return windows.empty() ? nullptr : windows.back();
    }
    static bool Ended(LiveOutputWindow* w) { return !w->GetSession().IsRunning(); }

    // A script that writes its arguments one per line to a file, then prints text.
    std::string Script(const std::string& name, const std::string& output)
    {
        const std::string path = temp.file(name);
        // The output text becomes the format string of the shell's printf, inside single quotes:
        // "\\n" in a C++ literal reaches the script as \n and prints a line break. The text must
        // therefore contain no single quote and no stray percent sign.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << temp.file(name + ".args")
                            << "\nprintf '" << output << "'\n";
        // Without the execute bit the centre could not start the file as a program.
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string Args(const std::string& name)
    {
        std::ifstream in(temp.file(name + ".args"));
        // A file that does not exist yet reads as an empty string, so callers can poll with this.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    platform::testsupport::TempFolder temp;
};

} // namespace

TEST_F(LiveAccess, PingOfLoopbackShowsTheRepliesAsTheyArrive)
{
    ASSERT_TRUE(centre()->PingAddress("127.0.0.1", 1000, nullptr));
    LiveOutputWindow* w = last();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The true result above means only that ping was started; outcome, status and button text are
    // final once the session has ended.
    ASSERT_TRUE(uitest::waitUntil([&] { return Ended(w); }, 15000));
    EXPECT_EQ(w->GetSession().GetOutcome(), LiveCommandSession::Outcome::Finished);
    EXPECT_TRUE(w->GetOutputText().contains("bytes from 127.0.0.1"));
    // The total of 2 is the pingCount from SetUp().
    EXPECT_TRUE(w->GetStatusText().startsWith("2 of 2 replies")) << w->GetStatusText().toStdString();
    EXPECT_EQ(w->GetCancelButton()->text(), "Close");
}

TEST_F(LiveAccess, TracerouteOfLoopbackGivesOneHop)
{
    ASSERT_TRUE(centre()->TracerouteToAddress("127.0.0.1", 1000, nullptr));
    LiveOutputWindow* w = last();
    ASSERT_TRUE(uitest::waitUntil([&] { return Ended(w); }, 30000));
    ASSERT_EQ(w->GetHops().size(), 1u) << w->GetOutputText().toStdString();
    EXPECT_EQ(w->GetHops()[0].address, "127.0.0.1");
    // The round-trip time differs from run to run, so only the fixed part is compared: one digit,
    // two spaces and nine characters of address make 12.
    EXPECT_EQ(LiveToolOutput::FormatHops(w->GetHops()).substr(0, 12), "1  127.0.0.1");
}

TEST_F(LiveAccess, NameThatDoesNotResolveEndsWithNoAnswer)
{
    // No workspace: the device name itself is handed to ping, which cannot resolve it.
    ASSERT_TRUE(centre()->PingDevice("no-such-device.invalid", 1000, nullptr));
    LiveOutputWindow* w = last();
    ASSERT_TRUE(uitest::waitUntil([&] { return Ended(w); }, 15000));
    EXPECT_NE(w->GetSession().GetExitCode(), 0);
    EXPECT_EQ(w->GetStatusText(), "no-such-device.invalid did not answer.");
}

TEST_F(LiveAccess, RunPastItsTimeLimitIsStopped)
{
    LiveAccessSettings s;
    // Fifty pings at ping's usual pace of one a second last far longer than 300 ms, so the limit
    // is what ends the run.
    s.pingCount = 50;
    s.pingTimeLimitMs = 300;
    centre()->SetSettings(s);
    ASSERT_TRUE(centre()->PingAddress("127.0.0.1", 1000, nullptr));
    LiveOutputWindow* w = last();
    ASSERT_TRUE(uitest::waitUntil([&] { return Ended(w); }, 5000));
    EXPECT_EQ(w->GetSession().GetOutcome(), LiveCommandSession::Outcome::TimedOut);
    EXPECT_EQ(w->GetStatusText(), "Stopped: no end within the time limit.");
}

TEST_F(LiveAccess, CancelStopsTheRunAndBusyEnds)
{
    LiveAccessSettings s;
    // A count this high keeps the run going until the button is pressed.
    s.pingCount = 50;
    centre()->SetSettings(s);
    platform::UiScript script;
    ASSERT_TRUE(centre()->PingAddress("127.0.0.1", 1000, nullptr));
    LiveOutputWindow* w = last();
    EXPECT_TRUE(centre()->IsLiveAccessBusy(nullptr));
    QTest::mouseClick(w->GetCancelButton(), Qt::LeftButton);
    // Read without waiting: the click itself must settle the outcome.
    EXPECT_EQ(w->GetSession().GetOutcome(), LiveCommandSession::Outcome::Cancelled);
    EXPECT_EQ(w->GetStatusText(), "Cancelled.");
    EXPECT_FALSE(centre()->IsLiveAccessBusy(nullptr));
    // The first busy question finds a run and tells the user; the second, after the cancel, is
    // answered false in silence.
    EXPECT_EQ(script.Boxes().size(), 1u); // only the busy answer
}

TEST_F(LiveAccess, TargetsThatReadAsOptionsAreRefused)
{
    platform::UiScript script;
    // A leading dash would be read as an option by ping or traceroute; the others are empty, hold
    // a blank or hold a line break. None is a usable host.
    for (const char* target : {"-f", "", "a b", "1.2.3.4\n-c"}) {
        EXPECT_FALSE(centre()->PingAddress(target, 1000, nullptr)) << target;
        EXPECT_FALSE(centre()->TracerouteToAddress(target, 1000, nullptr)) << target;
    }
    EXPECT_TRUE(centre()->GetWindows().empty());
    // Four targets with two commands each give eight boxes, and no window was opened for any of
    // them.
    ASSERT_EQ(script.Boxes().size(), 8u);
    EXPECT_EQ(script.Boxes()[0].text, "The device has no usable address.");
}

TEST(LiveToolOutput, TracerouteLinesBecomeHops)
{
    const std::string out = "traceroute to 10.0.0.9 (10.0.0.9), 30 hops max, 60 byte packets\n"
                            " 1  192.168.1.1  0.512 ms  0.401 ms  0.388 ms\n"
                            " 2  * * *\n"
                            " 3  10.0.0.9  12.5 ms !H\n";
    // The heading line is no hop. A line of stars still becomes one, with neither address nor
    // times, so the entries keep step with the hop numbers.
    const auto hops = LiveToolOutput::ParseTraceroute(out);
    ASSERT_EQ(hops.size(), 3u);
    EXPECT_EQ(hops[0].address, "192.168.1.1");
    EXPECT_EQ(hops[0].timesMs.size(), 3u);
    EXPECT_TRUE(hops[1].address.empty());
    EXPECT_TRUE(hops[1].timesMs.empty());
    EXPECT_EQ(hops[2].hop, 3);
    EXPECT_DOUBLE_EQ(hops[2].timesMs[0], 12.5);
    // Each hop shows its first time only, with three decimals: 12.5 becomes 12.500. A hop without
    // an answer is a single star.
    EXPECT_EQ(LiveToolOutput::FormatHops(hops), "1  192.168.1.1  0.512 ms\n2  *\n3  10.0.0.9  12.500 ms\n");

    // The received count comes from the first line; the average is the second of the four rtt
    // values, 0.25.
    const PingSummary ping = LiveToolOutput::ParsePing(
        "4 packets transmitted, 3 received, 25% packet loss, time 3004ms\nrtt min/avg/max/mdev = 0.1/0.25/0.4/0.1 ms\n");
    EXPECT_TRUE(ping.valid);
    EXPECT_EQ(ping.received, 3);
    EXPECT_DOUBLE_EQ(ping.avgMs, 0.25);
}

TEST_F(LiveAccess, LiveCliOpensTheTerminalWithAnArgumentList)
{
    LiveAccessSettings s;
    // The script prints nothing; the test needs only the arguments it records.
    s.terminal = Script("terminal", "");
    centre()->SetSettings(s);
    ASSERT_TRUE(centre()->NewLiveCli("edge-r1", 1000, ""));
    const QString args = QString::fromStdString(temp.file("terminal.args"));
    // The shell creates the file before it has written all the arguments, so existence alone is
    // not enough and the content is polled next.
    ASSERT_TRUE(uitest::waitUntil([&] { return QFile::exists(args); }, 5000));
    // No workspace is open, so the device name itself is the host, reached by telnet on its
    // standard port 23. Each argument is on its own line, which shows that they were passed as a
    // list and not as one command string.
    const QString telnet = QStringLiteral("-e\ntelnet\nedge-r1\n23\n");
    EXPECT_TRUE(uitest::waitUntil([&] { return QString::fromStdString(Args("terminal")) == telnet; }, 5000));
    EXPECT_EQ(QString::fromStdString(Args("terminal")), telnet);
}

TEST_F(LiveAccess, LiveConfigurationIsReadOverSshIntoTheCurrentDataSet)
{
    SampleWorkspace ws;
    platform::UiScript script;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    LiveAccessSettings s;
    s.sshProgram = Script("ssh", "hostname core-r1\\ninterface Loopback0\\n");
    centre()->SetSettings(s);
    // error starts as "none" because success reports an empty string; the wait below thus ends on
    // success and on failure alike.
    std::string saved, error = "none";
    centre()->SetRetrievalNotifier([&](const std::string& name, int, int mode, const std::string& path,
                                       const std::string& why) {
        EXPECT_EQ(name, "core-r1");
        EXPECT_EQ(mode, 0);
        saved = path;
        error = why;
    });
    ASSERT_TRUE(centre()->RetrieveLiveConfig("core-r1", 1000, 0, ""));
    ASSERT_TRUE(uitest::waitUntil([&] { return error != "none"; }, 10000));
    EXPECT_EQ(error, "");
    // The file is named after the device and lies in the workspace's current live data set.
    EXPECT_EQ(saved, ws.folder() + "/Live/Current/Config/core-r1.cfg");
    std::ifstream in(saved);
    // The script's output must arrive in the file unchanged, down to the last line break.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hostname core-r1\ninterface Loopback0\n");
    // No password on the command line: key-based login only, the host after "--".
    EXPECT_EQ(Args("ssh"), "-o\nBatchMode=yes\n-o\nConnectTimeout=10\n--\ncore-r1\nshow run\n");
    QXRoot::Instance()->CloseCurrentBaseline(false);
}

TEST_F(LiveAccess, AccessSettingsGiveTheAddressLoginAndPortOfLiveAccess)
{
    SampleWorkspace ws;
    platform::UiScript script;
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    script.PushDialogAction([](QDialog& dialog) {
        // The cast holds only while SetAccessInfo() opens a LiveAccessSettingsDlg as its first
        // dialog.
        auto& d = static_cast<LiveAccessSettingsDlg&>(dialog);
        // 300 is more than an octet can hold, so the first accept() must show a message and leave
        // the dialog open for the corrected address.
        d.GetAddressEdit()->setText("300.1.1.1");
        d.accept(); // refused: stays open
        d.GetAddressEdit()->setText("127.0.0.1");
        d.GetUserEdit()->setText("ops");
        d.GetPasswordEdit()->setText("secret");
        // Index 1 is the ssh choice, as the resolved target confirms below.
        d.GetMethodCombo()->setCurrentIndex(1);
        d.GetSshPort()->setValue(2222);
        d.accept();
        return d.result() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
    });
    ASSERT_TRUE(centre()->SetAccessInfo("core-r1", 1000, nullptr));
    // The first box comes from the refused address; at() throws if no box was shown.
    EXPECT_EQ(script.Boxes().at(0).text, "The IP address is invalid.");
    QXRoot::Instance()->CloseCurrentBaseline(true);
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder())); // read back from the workspace

    LiveTarget target;
    // The host is now the address from the dialog and no longer the device name.
    ASSERT_TRUE(GuiLiveAccessCenter::ResolveTarget("core-r1", target));
    EXPECT_EQ(target.host, "127.0.0.1");
    EXPECT_EQ(target.user, "ops");
    EXPECT_TRUE(target.ssh);
    EXPECT_EQ(target.port, 2222);

    LiveAccessSettings s;
    s.terminal = Script("terminal", "");
    centre()->SetSettings(s);
    ASSERT_TRUE(centre()->NewLiveCli("core-r1", 1000, ""));
    // Login and port become -l ops and -p 2222 ahead of the host. The password set above does not
    // appear among the arguments.
    const QString ssh = QStringLiteral("-e\nssh\n-l\nops\n-p\n2222\n127.0.0.1\n");
    EXPECT_TRUE(uitest::waitUntil([&] { return QString::fromStdString(Args("terminal")) == ssh; }, 5000));
    EXPECT_EQ(QString::fromStdString(Args("terminal")), ssh);
    // The workspace has no device of this name, so there is nothing to set access for.
    EXPECT_FALSE(centre()->SetAccessInfo("nobody", 1000, nullptr));
    QXRoot::Instance()->CloseCurrentBaseline(false);
}
