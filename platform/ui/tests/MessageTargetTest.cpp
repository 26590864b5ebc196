/*
 * Checks that messages sent from any thread are handled on the thread of their target, in order,
 * and that no payload leaks. PostMessage() carries a bare number or pointer, which stays with the
 * sender if the post is refused and passes to the handler otherwise. PostObject() owns its payload
 * throughout: the handler may take it, and otherwise it is freed after handling, on refusal, or
 * when the target goes. A count of live payloads, back at zero after each scenario, proves this.
 */
#include "platform/ui/MessageTarget.h"
#include "platform/ui/RegisteredMessages.h"

#include "UiTestWait.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Counts live instances so that a test sees every payload freed.
struct Counted {
    // Atomic because a worker may create payloads while the main thread frees others.
    static inline std::atomic<int> alive{0};
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
};

constexpr UINT kRawMsg = WM_USER + 23;
constexpr UINT kObjectMsg = WM_USER + 146;

// Frees raw payloads itself, takes object payloads over, records the order.
class Receiver : public MessageTarget {
public:
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == kRawMsg) {
            // Takes ownership at once, so the payload is freed on return.
            std::unique_ptr<Counted> p(reinterpret_cast<Counted*>(l));
            order.push_back(p->value);
            return 1;
        }
        if (msg == kObjectMsg) {
            if (takeObjects) {
                auto p = TakePayload<Counted>(l);
                // A payload that could not be taken is noted as -1, which then fails the order
                // check.
                order.push_back(p ? p->value : -1);
            } else {
                // The payload is left alone on purpose; the number comes from w, which the sender
                // set to the same value.
                order.push_back(static_cast<int>(w));
            }
            return 1;
        }
        if (msg == WM_USER + 1)
            return static_cast<LRESULT>(w + l);
        return 0;
    }
    std::vector<int> order;
    bool takeObjects = true;
};

// Even numbers travel as raw pointers and odd ones as objects. Finding 0 to 999 in sequence shows
// that both kinds share one queue.
TEST(MessageTarget, WorkerPostsArriveInOrderAndEveryPayloadIsFreed)
{
    Receiver r;
    const MessageHandle h = r.GetHandle();
    std::thread worker([h] {
        for (int i = 0; i < 1000; ++i) {
            if (i % 2 == 0) {
                auto* p = new Counted(i);
                // A refused raw post leaves the pointer with the sender, so it must be freed here;
                // PostObject() needs no such branch.
                if (!PostMessage(h, kRawMsg, 0, reinterpret_cast<LPARAM>(p)))
                    delete p;
            } else {
                PostObject(h, kObjectMsg, std::make_unique<Counted>(i), static_cast<WPARAM>(i));
            }
        }
    });
    // Joining before any event is processed lets all 1000 posts pile up, so a post must not wait
    // for its handler.
    worker.join();
    ASSERT_TRUE(uitest::waitUntil([&] { return r.order.size() == 1000; }));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(r.order[i], i);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(MessageTarget, ObjectPayloadNotTakenIsFreedAfterTheHandler)
{
    Receiver r;
    r.takeObjects = false;
    ASSERT_TRUE(PostObject(&r, kObjectMsg, std::make_unique<Counted>(5), 5));
    ASSERT_TRUE(uitest::waitUntil([&] { return r.order.size() == 1; }));
    EXPECT_EQ(Counted::alive, 0);
}

// A take with the wrong type or a changed value gives null and leaves the payload where it was,
// still to be freed after the handler.
TEST(MessageTarget, TakePayloadOfAnotherTypeOrValueGivesNothing)
{
    struct Other {};
    LPARAM seen = 0;
    bool wrongType = true, wrongValue = true;
    MessageTarget t([&](UINT, WPARAM, LPARAM l) -> LRESULT {
        seen = l;
        wrongType = TakePayload<Other>(l) != nullptr;
        wrongValue = TakePayload<Counted>(l + 1) != nullptr;
        return 0;
    });
    ASSERT_TRUE(PostObject(&t, kObjectMsg, std::make_unique<Counted>(1)));
    // The LPARAM of a delivered object is not zero, so this doubles as the sign that the handler
    // ran.
    ASSERT_TRUE(uitest::waitUntil([&] { return seen != 0; }));
    EXPECT_FALSE(wrongType);
    EXPECT_FALSE(wrongValue);
    EXPECT_EQ(Counted::alive, 0);
    // Outside a handler there is nothing to take.
    EXPECT_EQ(TakePayload<Counted>(seen), nullptr);
}

// Handle and pointer are both tried after the target's end. The pointer dangles by then, so a post
// through it must be refused without reading what it points to.
TEST(MessageTarget, PostToATargetThatIsGoneIsDropped)
{
    MessageHandle h = 0;
    MessageTarget* stale = nullptr;
    {
        auto r = std::make_unique<Receiver>();
        h = r->GetHandle();
        stale = r.get();
    }
    auto* raw = new Counted(1);
    EXPECT_FALSE(PostMessage(h, kRawMsg, 0, reinterpret_cast<LPARAM>(raw)));
    delete raw; // not queued: still ours
    EXPECT_FALSE(PostMessage(stale, kRawMsg, 0, 0));
    EXPECT_FALSE(PostObject(h, kObjectMsg, std::make_unique<Counted>(2)));
    // A live Receiver would answer 1 + 2 = 3; zero shows that no handler ran.
    EXPECT_EQ(SendMessage(h, WM_USER + 1, 1, 2), 0);
    EXPECT_FALSE(PostMessage(MessageHandle{0}, kRawMsg));
    EXPECT_EQ(Counted::alive, 0);
}

// No events run between the posts and the reset, so all ten objects are still queued when the
// target is destroyed.
TEST(MessageTarget, ObjectsStillQueuedWhenTheTargetGoesAreFreed)
{
    auto r = std::make_unique<Receiver>();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(PostObject(r.get(), kObjectMsg, std::make_unique<Counted>(i)));
    EXPECT_EQ(Counted::alive, 10);
    r.reset();
    EXPECT_EQ(Counted::alive, 0);
    uitest::spin(10); // nothing is delivered to the freed target
}

// The worker holds only the handle, which it may go on using after the target is gone; each later
// post is refused and its object freed.
TEST(MessageTarget, TargetDestroyedWhileAWorkerPostsDoesNotCrash)
{
    auto r = std::make_unique<Receiver>();
    const MessageHandle h = r->GetHandle();
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::thread worker([&] {
        while (!stop) {
            if (!PostObject(h, kObjectMsg, std::make_unique<Counted>(0)))
                ++refused;
        }
    });
    uitest::spin(5);
    r.reset();
    // Stopping only after a refusal makes sure that at least one post met the missing target. The
    // count is read after the join, when no object can still be on its way.
    ASSERT_TRUE(uitest::waitUntil([&] { return refused > 0; }));
    stop = true;
    worker.join();
    EXPECT_EQ(Counted::alive, 0);
}

// On the target's own thread a send is a plain call and needs no event loop. From another thread
// the sender blocks until the target's thread handles the message and returns the result, here 21
// * 2 = 42.
TEST(MessageTarget, SendCallsDirectlyOnItsThreadAndWaitsFromAnother)
{
    Receiver r;
    EXPECT_EQ(SendMessage(&r, WM_USER + 1, 2, 3), 5);

    LRESULT fromWorker = 0;
    Qt::HANDLE handledOn = nullptr;
    MessageTarget t([&](UINT, WPARAM w, LPARAM) -> LRESULT {
        handledOn = QThread::currentThreadId();
        return static_cast<LRESULT>(w * 2);
    });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        fromWorker = SendMessage(t.GetHandle(), WM_USER + 2, 21, 0);
        done = true;
    });
    // Events must be processed before the join: the worker waits for this thread, and joining
    // first would lock both.
    ASSERT_TRUE(uitest::waitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(fromWorker, 42);
    EXPECT_EQ(handledOn, QThread::currentThreadId());
}

// The second target may well get the address of the first, yet its handle must differ, or late
// posts meant for the first would reach it. Zero stays free to mean no target.
TEST(MessageTarget, HandlesAreNeverReused)
{
    MessageHandle first = 0;
    {
        MessageTarget a;
        first = a.GetHandle();
    }
    MessageTarget b;
    EXPECT_NE(b.GetHandle(), first);
    EXPECT_NE(b.GetHandle(), 0u);
}

// The first use of a name assigns its id, and later uses, in any case and from any thread, return
// the same one. An empty name gets 0, which lies outside the range.
TEST(RegisteredMessages, OneStableIdPerNameWithoutRegardToCase)
{
    const UINT a = RegisterWindowMessage("TEXTCAPTURE_GETWORD_CAPTURE_OK_MSG");
    EXPECT_GE(a, kFirstRegisteredMessage);
    EXPECT_LE(a, kLastRegisteredMessage);
    EXPECT_EQ(RegisterWindowMessage("textcapture_getword_capture_ok_msg"), a);
    const UINT b = RegisterWindowMessage("another message");
    EXPECT_NE(b, a);
    EXPECT_GE(b, kFirstRegisteredMessage);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);

    UINT fromThread = 0;
    std::thread([&] { fromThread = RegisterWindowMessage("Another Message"); }).join();
    EXPECT_EQ(fromThread, b);
}

} // namespace
