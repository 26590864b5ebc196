/*
 * Tests the message bus that offers each message to its registered receivers in order until one
 * handles it. Receiver and FakeWindow stand at the two ends: one records what the bus delivers,
 * the other what is sent to the main window. Registration hands out the ids by which a single
 * receiver can be called or removed. The tests also cover changes to the list during a dispatch
 * and both orders of destruction of bus and receiver.
 */
#include "outside/basekit/MessageDispatcher.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A receiver that handles the messages from m_from to m_to, both included, and records whatever it
// is offered. A range such as 1 to 0 is empty, so that receiver sees messages but takes none.
class Receiver : public MessageReceiver {
public:
    Receiver(UINT from, UINT to, LRESULT answer) : m_from(from), m_to(to), m_answer(answer) {}

    int HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        seen.push_back(message);
        lastW = wParam;
        lastL = lParam;
        // Runs before the range check, so a test can act in the middle of a dispatch even through
        // a receiver that handles nothing.
        if (onMessage)
            onMessage();
        if (message < m_from || message > m_to)
            return 0;
        // The caller may pass no place for the answer.
        if (result)
            *result = m_answer;
        return 1;
    }
    void OnCreate(IMessageWindow* wnd) override { created.push_back(wnd); }
    bool OnCmdMsg(UINT id, int code, void*, void*) override { return id == cmd && code == 0; }

    std::vector<UINT> seen;
    std::vector<IMessageWindow*> created;
    WPARAM lastW = 0;
    LPARAM lastL = 0;
    UINT cmd = 0;
    std::function<void()> onMessage;

private:
    UINT m_from, m_to;
    LRESULT m_answer;
};

class FakeWindow : public IMessageWindow {
public:
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        sent.push_back(message);
        // The answer depends on wParam, so 4 gives 5 and cannot be mistaken for the 0 of a message
        // that was not sent.
        return static_cast<LRESULT>(wParam) + 1;
    }
    bool PostMessage(UINT message, WPARAM, LPARAM) override
    {
        posted.push_back(message);
        return true;
    }
    bool IsWindow() const override { return alive; }
    std::vector<UINT> sent, posted;
    bool alive = true;
};

TEST(MessageDispatcherTest, TheFirstReceiverThatHandlesAMessageAnswersIt)
{
    MessageDispatcher bus;
    Receiver low(WM_USER + 1, 2000, 11), mapsend(2689, 2814, 22);
    const int a = bus.Register(&low);
    const int b = bus.Register(&mapsend);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(low.GetReceiverId(), a);
    // Registering twice keeps the first id and does not add a second entry.
    EXPECT_EQ(bus.Register(&low), a);
    EXPECT_EQ(bus.Register(nullptr), 0);

    // Pointer-wide words travel unchanged.
    const WPARAM wide = static_cast<WPARAM>(0x1234567890ABCDEFull);
    LRESULT result = 0;
    // low is offered 2691 first and declines it, as its range ends at 2000; mapsend then answers
    // 22.
    EXPECT_TRUE(bus.DispatchMessage(2691, wide, -5, &result));
    EXPECT_EQ(result, 22);
    EXPECT_EQ(mapsend.lastW, wide);
    EXPECT_EQ(mapsend.lastL, -5);
    EXPECT_TRUE(bus.DispatchMessageA(1137, 0, 0, nullptr));
    EXPECT_EQ(mapsend.seen, std::vector<UINT>{2691});  // low took 1137 first
    EXPECT_FALSE(bus.DispatchMessage(3000, 0, 0, &result));
    // At or below WM_USER nothing is dispatched.
    EXPECT_FALSE(bus.DispatchMessage(WM_USER, 0, 0, &result));
    // Id 0 addresses no single receiver: the message goes to whichever handles it, here mapsend.
    EXPECT_EQ(bus.CallReceiver(0, 2700, 0, 0), 22);
    // 2818 lies just above mapsend's upper limit of 2814, so nobody answers.
    EXPECT_EQ(bus.CallReceiver(0, 2818, 0, 0), 0);
    EXPECT_EQ(bus.CallReceiver(b, 1500, 0, 0), 0);  // only that receiver
    EXPECT_EQ(bus.CallReceiver(a, 1500, 0, 0), 11);
}

TEST(MessageDispatcherTest, UnregisteringByIdAndDuringADispatch)
{
    MessageDispatcher bus;
    auto first = std::make_unique<Receiver>(1, 0, 0);  // handles nothing
    Receiver second(1088, 1088, 5);
    const int id1 = bus.Register(first.get());
    const int id2 = bus.Register(&second);
    // The second receiver is removed while the first is being served. The running dispatch must
    // not call it any more, since by then it could already be destroyed.
    first->onMessage = [&] { bus.UnRegister(id2); };
    EXPECT_FALSE(bus.DispatchMessage(1088, 0, 0));
    EXPECT_TRUE(second.seen.empty());
    EXPECT_FALSE(bus.UnRegister(id2));
    EXPECT_EQ(bus.GetReceiver(id1), first.get());
    first.reset();  // leaves the bus itself
    EXPECT_EQ(bus.GetReceiver(id1), nullptr);
    EXPECT_FALSE(bus.DispatchMessage(1088, 0, 0));
    EXPECT_EQ(bus.Register(&second), 3);  // ids are never reused
}

TEST(MessageDispatcherTest, ReceiversAreCreatedWithTheMainWindowAndCanSendToIt)
{
    MessageDispatcher bus;
    FakeWindow wnd;
    Receiver early(2689, 2814, 1), late(2689, 2814, 1);
    bus.Register(&early);
    EXPECT_TRUE(early.created.empty());
    EXPECT_EQ(bus.SendToMainWnd(2689, 4, 0), 0);
    // Setting the window informs the receivers already registered; one that registers later is
    // informed at once. Each hears of it exactly once, whichever comes first.
    bus.SetMainWnd(&wnd);
    bus.Register(&late);
    EXPECT_EQ(early.created, std::vector<IMessageWindow*>{&wnd});
    EXPECT_EQ(late.created, std::vector<IMessageWindow*>{&wnd});
    EXPECT_EQ(bus.SendToMainWnd(2689, 4, 0), 5);
    EXPECT_TRUE(bus.PostToMainWnd(1146, 0, 0));
    // The pointer is still set but the window reports itself gone, so the bus has to ask IsWindow
    // before using it.
    wnd.alive = false;
    EXPECT_EQ(bus.SendToMainWnd(2689, 4, 0), 0);
    EXPECT_FALSE(bus.PostToMainWnd(1146, 0, 0));
    EXPECT_EQ(wnd.sent, std::vector<UINT>{2689});
    bus.SetMainWnd(nullptr);
    EXPECT_EQ(bus.GetMainWnd(), nullptr);
}

TEST(MessageDispatcherTest, CommandsGoToTheReceiverThatTakesThem)
{
    MessageDispatcher bus;
    Receiver a(1, 0, 0), b(1, 0, 0);
    b.cmd = 33185;
    bus.Register(&a);
    bus.Register(&b);
    EXPECT_TRUE(bus.OnCmdMsg(33185, 0, nullptr, nullptr));
    // The id matches but the code does not, and this receiver takes commands with code 0 only.
    EXPECT_FALSE(bus.OnCmdMsg(33185, -1, nullptr, nullptr));
    EXPECT_FALSE(bus.OnCmdMsg(32793, 0, nullptr, nullptr));
}

TEST(MessageDispatcherTest, AReceiverOutlivingItsBusIsFreed)
{
    // Declared outside the block, so the bus goes first. It has to clear the receiver's id and its
    // link, because a receiver leaves its bus when it is destroyed.
    Receiver r(1, 0, 0);
    {
        MessageDispatcher bus;
        bus.Register(&r);
    }
    EXPECT_EQ(r.GetReceiverId(), 0);
    MessageDispatcher::Destroy();
}

} // namespace
