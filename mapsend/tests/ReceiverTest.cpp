/*
 * Exercises the receiving side's reaction to bus messages: which messages it claims, when its
 * popup and its received-files window appear, and how a failed send reaches the user. Files travel
 * between two programs set up by the TwoPrograms fixture, and the tests then look at the popup,
 * the window and the message boxes. The popup and the window are separate: arriving files raise
 * the popup, while the window has to be asked for.
 */
#include "mapsend/tests/MapsendFixture.h"

#include "mapsend/CDlgReceivedFiles.h"
#include "mapsend/ReceivedFilesModel.h"
#include "mapsend/MapsendMessages.h"
#include "mapsend/P2PReceivePopup.h"
#include "outside/basekit/MessageDispatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using namespace mapsendtest;

namespace {

TEST_F(TwoPrograms, ClaimsItsMessageRange)
{
    struct Case {
        UINT message;
        // The cases sit on both edges of the range: 2689 and 2814 are claimed, their outer
        // neighbours 2688 and 2815 are not. 2818 is left for other receivers.
        int claimed;
    } cases[] = {{2688, 0}, {2689, 1}, {2690, 1}, {2693, 1}, {2700, 1}, {2814, 1}, {2815, 0}, {2818, 0}};
    for (const Case& c : cases) {
        LRESULT result = 0;
        EXPECT_EQ(Receiver().HandleMessage(c.message, 0, 0, &result), c.claimed) << c.message;
    }
    // Through the bus, as the main window hands them on.
    EXPECT_TRUE(MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_SHOW_RECEIVED, 0, 0));
    ASSERT_NE(Receiver().GetReceivedFilesWindow(), nullptr);
    EXPECT_TRUE(Receiver().GetReceivedFilesWindow()->isVisible());
    EXPECT_EQ(Receiver().GetReceivedFilesWindow()->windowTitle(), "Received Files");
}

TEST_F(TwoPrograms, PopupCountsAllReceivedFilesAndItsClicks)
{
    ASSERT_TRUE(source.write("a.txt", "a"));
    SendToBob({source.file("a.txt")});
    // The arrival alone creates the popup; no show message was sent.
    ASSERT_NE(Receiver().GetPopup(), nullptr);
    EXPECT_EQ(Receiver().GetPopup()->GetText(), "You have received 1 file");
    EXPECT_TRUE(Receiver().GetPopup()->isVisible());

    ASSERT_TRUE(source.write("b.txt", "b"));
    ASSERT_TRUE(source.write("c.txt", "c"));
    SendToBob({source.file("b.txt"), source.file("c.txt")});
    // The count is the whole list, not the event's number.
    MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_FILES_RECEIVED, 1, 0);
    EXPECT_EQ(Receiver().GetPopup()->GetText(), "You have received 3 files");

    // The close button only closes it.
    Receiver().GetPopup()->GetCloseButton()->click();
    EXPECT_FALSE(Receiver().GetPopup()->isVisible());
    // Still null, so neither the arrivals nor the close button created the window.
    EXPECT_EQ(Receiver().GetReceivedFilesWindow(), nullptr);

    // A click on the text opens the window.
    Receiver().GetPopup()->ShowPopup("You have received 3 files");
    // The popup reacts to the release of the left button, so this one event is enough for a click.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the result can be checked without waiting.
    QApplication::sendEvent(Receiver().GetPopup()->GetTextItem(), &press);
    EXPECT_FALSE(Receiver().GetPopup()->isVisible());
    ASSERT_NE(Receiver().GetReceivedFilesWindow(), nullptr);
    EXPECT_TRUE(Receiver().GetReceivedFilesWindow()->isVisible());
    EXPECT_EQ(Receiver().GetReceivedFilesWindow()->GetModel()->rowCount(), 3);
}

TEST_F(TwoPrograms, HiddenWindowFollowsNewFilesAndStaysHidden)
{
    MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_SHOW_RECEIVED, 0, 0);
    CDlgReceivedFiles* window = Receiver().GetReceivedFilesWindow();
    Control<QPushButton>(window, CDlgReceivedFiles::kCancel)->click();
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(source.write("a.txt", "a"));
    SendToBob({source.file("a.txt")});
    // The model is kept current while the window is hidden, without bringing it up in front of the
    // user.
    EXPECT_EQ(window->GetModel()->rowCount(), 1);
    EXPECT_FALSE(window->isVisible());
    window->close();
    MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_SHOW_RECEIVED, 0, 0);
    // Cancel and close merely hide the window: the same object is shown again, and pointers to it
    // stay usable.
    EXPECT_EQ(Receiver().GetReceivedFilesWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TwoPrograms, FailedSendIsShownWithItsReason)
{
    ASSERT_TRUE(source.write("a.xmap", "<map/>"));
    _P2PGROUP group;
    // With mode 1 the receivers below are taken as given and no dialog asks for them.
    group.mode = 1;
    // Nothing is expected to listen on port 1, so the connection fails.
    group.receivers = {"127.0.0.1:1"};
    group.files = {_QXFILE{"a.xmap", source.path(), -1, {}}};
    ASSERT_EQ(bobSide->Send(group), 1);
    // The send runs in the background: Send has already returned 1, and the failure shows up later
    // as a box.
    ASSERT_TRUE(uitest::waitUntil([&] { return !user.Boxes().empty(); }, 15000));
    EXPECT_TRUE(user.Boxes()[0].text.startsWith("Cannot send \"a.xmap\": to 127.0.0.1:1: "))
        << user.Boxes()[0].text.toStdString();
    // Leaves time for a second box, so the count of one means that the failure is reported once.
    uitest::spin(50);
    EXPECT_EQ(user.Boxes().size(), 1u);
}

} // namespace
