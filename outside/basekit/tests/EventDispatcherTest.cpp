/*
 * Checks the order and lifetime rules of the event bus with subscribers that write each call into
 * a shared log. DoBefore asks each matching subscriber IsDoable and then OnBeforeEvent before it
 * turns to the next, and stops at a refusal; DoAfter reports the event to them afterwards.
 * Subscribers are registered by address, so they must drop out when unregistered or destroyed,
 * even in the middle of a dispatch. The log is declared before the recorders because they keep a
 * reference to it.
 */
#include "outside/basekit/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records every call as "<name>:<phase><kind>/<sub>".
class Recorder : public EventSubscriber {
public:
    Recorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    bool IsDoable(int kind, int sub, void*, void*, LPARAM) override
    {
        // Logged before the answer is given, so a refusing call shows up as well.
        m_log.push_back(m_name + ":doable" + Ev(kind, sub));
        return !refuseDoable;
    }
    bool OnBeforeEvent(int kind, int sub, void* sender, void* data, LPARAM extra) override
    {
        m_log.push_back(m_name + ":before" + Ev(kind, sub));
        lastSender = sender;
        lastData = data;
        lastExtra = extra;
        // The hook runs while the bus is still dispatching, which lets a test change the
        // registrations in mid-event.
        if (onBefore)
            onBefore();
        return !refuseBefore;
    }
    void OnAfterEvent(int kind, int sub, void*, void*, LPARAM) override
    {
        m_log.push_back(m_name + ":after" + Ev(kind, sub));
        if (onAfter)
            onAfter();
    }
    void PostDestroy() override { m_log.push_back(m_name + ":postdestroy"); }

    bool refuseDoable = false;
    bool refuseBefore = false;
    void* lastSender = nullptr;
    void* lastData = nullptr;
    LPARAM lastExtra = 0;
    std::function<void()> onBefore, onAfter;

private:
    static std::string Ev(int k, int s) { return std::to_string(k) + "/" + std::to_string(s); }
    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

TEST(EventDispatcherTest, BeforeAndAfterReachTheSubscribersOfTheKindInOrder)
{
    Log log;
    EventDispatcher bus;
    Recorder a("a", log), b("b", log), other("o", log);
    EXPECT_TRUE(bus.Register(266, &a));
    // With a sub number the subscriber hears only 266/163; without one it hears every sub of kind
    // 266.
    EXPECT_TRUE(bus.Register(266, 163, &b));
    EXPECT_TRUE(bus.Register(265, &other));
    // A second registration for the same kind is refused, so a is not called twice for one event.
    EXPECT_FALSE(bus.Register(266, &a));
    EXPECT_FALSE(bus.Register(266, nullptr));

    int sender = 0;
    std::vector<std::string> names{"r1"};
    EXPECT_TRUE(bus.DoBefore(266, 163, &sender, &names, 7));
    bus.DoAfter(266, 163, &sender, &names);
    bus.DoAfter(266, 161, &sender, nullptr);  // b registered for 163 only
    EXPECT_EQ(log, (Log{"a:doable266/163", "a:before266/163", "b:doable266/163", "b:before266/163",
                        "a:after266/163", "b:after266/163", "a:after266/161"}));
    // The recorder keeps these values in OnBeforeEvent only, so they show that DoBefore hands on
    // its arguments unchanged.
    EXPECT_EQ(a.lastSender, &sender);
    EXPECT_EQ(a.lastData, &names);
    EXPECT_EQ(a.lastExtra, 7);
}

TEST(EventDispatcherTest, AnyRefusalStopsTheBeforePhase)
{
    for (const bool byDoable : {true, false}) {
        Log log;
        EventDispatcher bus;
        Recorder a("a", log), refuser("r", log), c("c", log);
        bus.Register(1281, &a);
        bus.Register(1281, &refuser);
        bus.Register(1281, &c);
        (byDoable ? refuser.refuseDoable : refuser.refuseBefore) = true;
        EXPECT_FALSE(bus.DoBefore(1281, 169, nullptr, nullptr));
        // c is registered after the refuser, so it must not even be asked, whichever of the two
        // calls refused.
        EXPECT_EQ(std::find(log.begin(), log.end(), "c:doable1281/169"), log.end()) << byDoable;
        EXPECT_FALSE(bus.DoBefore(1281, 170, nullptr, nullptr));
    }
}

TEST(EventDispatcherTest, SubscribersMayLeaveOrBeDeletedDuringDispatch)
{
    Log log;
    EventDispatcher bus;
    // Held by pointer so that b can be deleted while the bus is dispatching.
    auto a = std::make_unique<Recorder>("a", log);
    auto b = std::make_unique<Recorder>("b", log);
    Recorder c("c", log);
    bus.Register(17, a.get());
    bus.Register(17, b.get());
    bus.Register(17, &c);
    // a unregisters itself and deletes b before b's turn.
    a->onAfter = [&] {
        // a only unregisters, because its own OnAfterEvent is still running and the object must
        // stay alive. b is destroyed without UnRegister, and since Recorder does nothing about
        // that, its base class has to take it off the bus.
        bus.UnRegister(a.get());
        b.reset();
    };
    bus.DoAfter(17, 1, nullptr, nullptr);
    // c still gets its call although two entries before it have gone.
    EXPECT_EQ(log, (Log{"a:after17/1", "c:after17/1"}));
    log.clear();
    bus.DoAfter(17, 1, nullptr, nullptr);
    EXPECT_EQ(log, (Log{"c:after17/1"}));

    // One registered during a dispatch is called from the next event on.
    Recorder late("late", log);
    c.onBefore = [&] { bus.Register(17, &late); };
    log.clear();
    EXPECT_TRUE(bus.DoBefore(17, 2, nullptr, nullptr));
    EXPECT_EQ(log, (Log{"c:doable17/2", "c:before17/2"}));
    c.onBefore = nullptr;
    log.clear();
    bus.DoAfter(17, 2, nullptr, nullptr);
    EXPECT_EQ(log, (Log{"c:after17/2", "late:after17/2"}));
}

TEST(EventDispatcherTest, DeletedSubscribersLeaveAndTheBusEndTellsTheRest)
{
    Log log;
    // Declared outside the block so that it outlives the bus and can receive PostDestroy. The
    // recorder in the inner block dies while the bus still exists and must leave no pointer
    // behind.
    Recorder stays("s", log);
    {
        EventDispatcher bus;
        {
            Recorder gone("g", log);
            bus.Register(18, &gone);
            bus.Register(18, &stays);
            bus.Register(19, &stays);
        }
        EXPECT_FALSE(bus.IsRegistered(nullptr));
        bus.DoAfter(18, 0, nullptr, nullptr);
        EXPECT_EQ(log, (Log{"s:after18/0"}));
        bus.UnRegister(19, &stays);
        // The registration for kind 18 remains, so removing the one for 19 does not take the
        // subscriber off the bus.
        EXPECT_TRUE(bus.IsRegistered(&stays));
        log.clear();
    }
    EXPECT_EQ(log, (Log{"s:postdestroy"}));
}

TEST(EventDispatcherTest, TheSingletonCanBeRebuilt)
{
    EventDispatcher* first = EventDispatcher::Instance();
    EXPECT_EQ(first, EventDispatcher::Instance());
    Log log;
    Recorder r("r", log);
    first->Register(3585, &r);
    // r has to be alive at this point, because the bus calls PostDestroy on whoever is still
    // registered.
    EventDispatcher::Destroy();
    EXPECT_EQ(log, (Log{"r:postdestroy"}));
    // Instance builds a new bus without the old registrations. The pointer in first is invalid
    // from here on.
    EXPECT_FALSE(EventDispatcher::Instance()->IsRegistered(&r));
    // Keeps the rebuilt bus from reaching other tests in the same process.
    EventDispatcher::Destroy();
}

} // namespace
