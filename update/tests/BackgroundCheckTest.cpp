// The background check: worker thread, notifier calls, closing, the tip.
#include "update/tests/UpdateFixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/ui/UiScript.h"
#include "update/IQXChkUpdNotifier.h"
#include "update/tip/CUpdateTipDlg.h"
#include "update/tip/UpdateTip.h"

#include <QPlainTextEdit>
#include <QPushButton>

using platform::testsupport::HttpReply;

namespace {

// Records what the worker thread reports. The lists are guarded by m while a check runs; tests
// read them directly only after the worker has been joined.
class RecordingNotifier : public IQXChkUpdNotifier {
public:
    void OnNewPacketArrive(const std::string& notes) override
    {
        std::lock_guard<std::mutex> lock(m);
        this->notes.push_back(notes);
        // busyFlag points at the facade's idle flag, so false there means the check still counted
        // as running at the time of the call.
        busyDuringCall = busyFlag && !busyFlag->load();
        cv.notify_all();
    }
    void NoNewPacket(int reason) override
    {
        std::lock_guard<std::mutex> lock(m);
        reasons.push_back(reason);
        cv.notify_all();
    }
    int Calls()
    {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<int>(notes.size() + reasons.size());
    }

    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> notes;
    std::vector<int> reasons;
    const std::atomic<bool>* busyFlag = nullptr;
    bool busyDuringCall = false;
};

// Stands in for the tip window: gives a fixed answer and keeps the notes it was asked with.
class ScriptedTip : public IUpdateTip {
public:
    explicit ScriptedTip(Choice c) : choice(c) {}
    Choice Ask(const std::string& n) override
    {
        shown = n;
        return choice;
    }
    Choice choice;
    std::string shown;
};

} // namespace

class BackgroundCheck : public UpdateFixture {
protected:
    // Waits for the worker to end (the facade is idle again).
    void WaitIdle()
    {
        // The time limit makes a hanging worker fail the test instead of blocking the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (facade.IsChecking() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(facade.IsChecking());
        // idle turns true slightly before the worker thread ends. Close() joins it, so the records
        // can be read without a lock and notifier is not destroyed under a running worker.
        ASSERT_TRUE(facade.Close());
    }
    RecordingNotifier notifier;
};

// Reporting is off here, yet the notes arrive: reportFailures holds back only NoNewPacket(). The
// note "fix" comes out with two line ends added.
TEST_F(BackgroundCheck, NewPacksReachTheNotifierWhileStillChecking)
{
    MakePack("sp1.zip", {{"sp1/update_note.txt", "fix"}});
    Offer({"sp1.zip"});
    notifier.busyFlag = &facade.idle;
    ASSERT_TRUE(facade.CheckByThread(&notifier, false));
    WaitIdle();
    ASSERT_EQ(notifier.notes.size(), 1u);
    EXPECT_EQ(notifier.notes[0], "fix\r\n\r\n");
    EXPECT_TRUE(notifier.busyDuringCall);
    EXPECT_TRUE(notifier.reasons.empty());
}

TEST_F(BackgroundCheck, FailuresAreReportedOnlyWhenAskedFor)
{
    // An empty offer makes the check end with no update, which stays silent in the first run and
    // is reported in the second.
    Offer({});
    ASSERT_TRUE(facade.CheckByThread(&notifier, false));
    WaitIdle();
    EXPECT_EQ(notifier.Calls(), 0);

    ASSERT_TRUE(facade.CheckByThread(&notifier, true));
    WaitIdle();
    EXPECT_EQ(notifier.reasons, std::vector<int>{NO_UPDATE_AVAILABLE});

    // The pack is offered but was never made, so the failure comes from the download step.
    Offer({"missing.zip"});
    ASSERT_TRUE(facade.CheckByThread(nullptr, true)); // null keeps the earlier notifier
    WaitIdle();
    EXPECT_EQ(notifier.reasons, (std::vector<int>{NO_UPDATE_AVAILABLE, UPDATE_DOWNLOAD_FAILED}));

    Write(server + "packs/v1/bad.zip", "broken");
    // The broken pack is signed, so that its content and not a lacking signature is what makes it
    // fail. Unpacking errors share the code of download errors.
    Sign(server + "packs/v1/bad.zip", secretKey);
    Offer({"bad.zip"});
    ASSERT_TRUE(facade.CheckByThread(nullptr, true));
    WaitIdle();
    EXPECT_EQ(notifier.reasons.back(), UPDATE_DOWNLOAD_FAILED);
}

TEST_F(BackgroundCheck, SecondStartWhileBusyChangesNothingAndCloseStopsTheWorkerAtItsLimit)
{
    // The stalled reply keeps the worker inside its first request, so the check is surely still
    // running for the second start and for Close().
    HttpReply stall;
    stall.mode = HttpReply::Mode::Stall;
    http.setReply("/Updates/sp_dirs.ini", stall);
    ASSERT_TRUE(facade.CheckByThread(&notifier, true));
    RecordingNotifier other;
    // True although nothing was started: the call returns before it stores the notifier, so other
    // must stay without calls.
    EXPECT_TRUE(facade.CheckByThread(&other, false));
    EXPECT_TRUE(facade.IsChecking());

    // Short enough for the wait to run out, which takes Close() down its cancelling path. True
    // then shows that the worker ended within the grace period.
    facade.SetCloseLimit(std::chrono::milliseconds(300));
    EXPECT_TRUE(facade.Close());
    EXPECT_FALSE(facade.IsChecking());
    // Nobody hears of a check that was stopped.
    EXPECT_EQ(notifier.Calls(), 0);
    EXPECT_EQ(other.Calls(), 0);
}

TEST_F(BackgroundCheck, CloseLetsACheckJustStartedFinish)
{
    MakePack("sp1.zip", {{"sp1/update_note.txt", "fix"}});
    Offer({"sp1.zip"});
    // Ample time for a local check, so Close() waits for the normal end and does not cancel. The
    // pack is then fetched, recorded and reported as if nobody had closed.
    facade.SetCloseLimit(std::chrono::seconds(20));
    ASSERT_TRUE(facade.CheckByThread(&notifier, true));
    EXPECT_TRUE(facade.Close());
    EXPECT_FALSE(facade.IsChecking());
    EXPECT_EQ(http.requestCount("/packs/v1/sp1.zip"), 1);
    EXPECT_EQ(notifier.notes, std::vector<std::string>{"fix\r\n\r\n"});
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");
}

// No thread was ever started, so there is nothing to join and the close limit plays no part.
TEST(BackgroundCheckIdle, CloseWithoutACheckAnswersAtOnce)
{
    QXChkUpdFacade facade;
    EXPECT_FALSE(facade.IsChecking());
    EXPECT_TRUE(facade.Close());
}

TEST_F(BackgroundCheck, TipAnswersAndIgnoreDiscardsThePacks)
{
    MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
    Offer({"sp1.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));

    EXPECT_EQ(facade.ShowUpdateTip(notes), DEAL_INSTALL_LATER); // no tip window set

    ScriptedTip now(IUpdateTip::InstallNow);
    facade.SetUpdateTip(&now);
    EXPECT_EQ(facade.ShowUpdateTip(notes), DEAL_INSTALL_NOW);
    EXPECT_EQ(now.shown, notes);

    // Closing the window postpones: the unpacked pack stays on record, with Count still at 1.
    ScriptedTip closed(IUpdateTip::Closed);
    facade.SetUpdateTip(&closed);
    EXPECT_EQ(facade.ShowUpdateTip(notes), DEAL_INSTALL_LATER);
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");

    ScriptedTip ignore(IUpdateTip::IgnoreUpdate);
    facade.SetUpdateTip(&ignore);
    EXPECT_EQ(facade.ShowUpdateTip(notes), DEAL_INSTALL_LATER);
    // Ignoring removes the folder as well as the records: the count drops to 0 and the last index
    // returns to -1.
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "-1");
    EXPECT_FALSE(fs::exists(updates + "sp1"));
}

// Runs the real dialog through a script that presses one button per case, and checks the choice
// along with the caption and text shown.
TEST(UpdateTipWindow, ButtonsGiveTheirChoices)
{
    const std::pair<const char*, IUpdateTip::Choice> cases[] = {
        {"Install Now", IUpdateTip::InstallNow},
        {"Install Later", IUpdateTip::InstallLater},
        {"Ignore Update", IUpdateTip::IgnoreUpdate},
    };
    for (const auto& [button, choice] : cases) {
        SCOPED_TRACE(button);
        platform::UiScript script;
        std::string caption;
        QString shown;
        // The action runs while Ask() is showing the dialog, so caption and shown are copied out
        // here for the checks that follow.
        script.PushDialogAction([&](QDialog& d) {
            auto& tip = dynamic_cast<CUpdateTipDlg&>(d);
            caption = tip.windowTitle().toStdString();
            shown = tip.NotesEdit()->toPlainText();
            for (QPushButton* b : tip.findChildren<QPushButton*>())
                if (b->text() == button)
                    b->click();
            return tip.result();
        });
        UpdateTip tip;
        // The bytes C3 A9 are "é" in UTF-8, which shows that the notes are decoded as such. The
        // edit field gives back each "\r\n" as a single "\n".
        EXPECT_EQ(tip.Ask("Fix \xC3\xA9\r\n\r\n"), choice);
        EXPECT_EQ(caption, "Ferranox AutoUpdate");
        EXPECT_EQ(shown, QString::fromUtf8("Fix \xC3\xA9\n\n"));
    }
    platform::UiScript script;
    // Rejecting the dialog without a button has to give Closed, here with notes longer than the
    // edit limit.
    script.PushReject();
    UpdateTip tip;
    EXPECT_EQ(tip.Ask(std::string(40000, 'n')), IUpdateTip::Closed);
}

// Tests the dialog without showing it. With no button pressed the deal code is still 0, and
// Install Now is the default button.
TEST(UpdateTipWindow, NotesAreCutToTheEditLimit)
{
    CUpdateTipDlg dialog;
    dialog.SetNotes(QString(40000, 'n'));
    EXPECT_EQ(dialog.NotesEdit()->toPlainText().size(), CUpdateTipDlg::kMaxNoteChars);
    EXPECT_EQ(dialog.DealCode(), 0);
    EXPECT_TRUE(dialog.InstallNowButton()->isDefault());
}
