/*
 * Delivers events to registered subscribers. A registration is kept on both sides, as an entry
 * here and as a bus pointer in the subscriber, and both are changed together under the bus lock
 * and then the subscriber's lock, in that order. Publishing copies the matching entries and calls
 * the handlers with no bus lock held by the walk, so handlers can change registrations freely.
 */
#include "outside/basekit/EventDispatcher.h"

#include <algorithm>

namespace {
std::unique_ptr<EventDispatcher>& slot()
{
    // A function-local static is built on first use, so code that runs during static
    // initialisation can already ask for the bus.
    static std::unique_ptr<EventDispatcher> s;
    return s;
}
std::mutex& slotLock()
{
    static std::mutex m;
    return m;
}

void addBus(std::vector<EventDispatcher*>& buses, EventDispatcher* bus)
{
    // A subscriber lists a bus once, however many registrations it has there.
    if (std::find(buses.begin(), buses.end(), bus) == buses.end())
        buses.push_back(bus);
}
} // namespace

EventDispatcher* EventDispatcher::Instance()
{
    std::lock_guard<std::mutex> g(slotLock());
    if (!slot())
        slot() = std::make_unique<EventDispatcher>();
    return slot().get();
}

void EventDispatcher::Destroy()
{
    // The bus is moved out under the lock but destroyed after its release. The destructor runs
    // PostDestroy, and a handler calling Instance() would otherwise block on this non-recursive
    // mutex.
    std::unique_ptr<EventDispatcher> gone;
    {
        std::lock_guard<std::mutex> g(slotLock());
        gone = std::move(slot());
    }
}

EventDispatcher::~EventDispatcher()
{
    std::vector<EventSubscriber*> left;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        // Collects each subscriber once, so that several registrations still lead to one
        // PostDestroy.
        for (const Entry& e : m_entries)
            if (std::find(left.begin(), left.end(), e.subscriber) == left.end())
                left.push_back(e.subscriber);
        m_entries.clear();
        for (EventSubscriber* s : left) {
            std::lock_guard<std::mutex> sg(s->m_busLock);
            // The back pointer goes before PostDestroy runs, so the subscriber no longer lists a
            // bus that is being destroyed.
            s->m_buses.erase(std::remove(s->m_buses.begin(), s->m_buses.end(), this), s->m_buses.end());
        }
    }
    // Called without m_lock. The list holds plain pointers, so one subscriber's PostDestroy must
    // not delete another that is still to come.
    for (EventSubscriber* s : left)
        s->PostDestroy();
}

bool EventDispatcher::Register(int kind, EventSubscriber* subscriber)
{
    return Register(kind, kAllSubKinds, subscriber);
}

bool EventDispatcher::Register(int kind, int subKind, EventSubscriber* subscriber)
{
    if (!subscriber)
        return false;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (const Entry& e : m_entries)
        if (e.subscriber == subscriber && e.kind == kind && e.subKind == subKind)
            return false;
    // The serial is unique to this registration and is not reused, which StillRegistered relies
    // on.
    m_entries.push_back({kind, subKind, subscriber, m_nextSerial++});
    std::lock_guard<std::mutex> sg(subscriber->m_busLock);
    addBus(subscriber->m_buses, this);
    return true;
}

void EventDispatcher::UnRegister(EventSubscriber* subscriber)
{
    if (!subscriber)
        return;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.subscriber == subscriber; }),
                    m_entries.end());
    std::lock_guard<std::mutex> sg(subscriber->m_busLock);
    auto& b = subscriber->m_buses;
    b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

void EventDispatcher::UnRegister(int kind, EventSubscriber* subscriber)
{
    if (!subscriber)
        return;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.subscriber == subscriber && e.kind == kind; }),
                    m_entries.end());
    // The back pointer stays while registrations for other kinds remain. IsRegistered takes m_lock
    // again, which works because the mutex is recursive.
    if (!IsRegistered(subscriber)) {
        std::lock_guard<std::mutex> sg(subscriber->m_busLock);
        auto& b = subscriber->m_buses;
        b.erase(std::remove(b.begin(), b.end(), this), b.end());
    }
}

bool EventDispatcher::IsRegistered(const EventSubscriber* subscriber) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.subscriber == subscriber; });
}

std::vector<EventDispatcher::Entry> EventDispatcher::Matching(int kind, int subKind) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<Entry> out;
    for (const Entry& e : m_entries) {
        // An entry for kAllSubKinds matches whatever sub-kind is published; an entry for sub-kind
        // 3 matches 3 alone.
        if (e.kind != kind || (e.subKind != kAllSubKinds && e.subKind != subKind))
            continue;
        // One call per subscriber even when it registered twice (kind and sub-kind).
        if (std::none_of(out.begin(), out.end(), [&](const Entry& o) { return o.subscriber == e.subscriber; }))
            out.push_back(e);
    }
    return out;
}

bool EventDispatcher::StillRegistered(const Entry& e) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Compares serials, not pointers: a subscriber that unregisters and registers again during a
    // walk, or a new object at the same address, has a new serial and is not taken for the old
    // entry.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& x) { return x.serial == e.serial; });
}

bool EventDispatcher::DoBefore(int kind, int subKind, void* sender, void* data, LPARAM extra)
{
    // The walk is over a copy, and each subscriber is checked again before its
    // call, so a handler may unregister (or delete) others and itself.
    for (const Entry& e : Matching(kind, subKind)) {
        if (!StillRegistered(e))
            continue;
        if (!e.subscriber->IsDoable(kind, subKind, sender, data, extra))
            return false;
        // IsDoable may itself have unregistered or deleted the subscriber, so the pointer is
        // checked again before its second use.
        if (!StillRegistered(e))
            continue;
        // A refusal is not reported to the subscribers asked earlier, so they should not count on
        // the event taking place.
        if (!e.subscriber->OnBeforeEvent(kind, subKind, sender, data, extra))
            return false;
    }
    return true;
}

void EventDispatcher::DoAfter(int kind, int subKind, void* sender, void* data, LPARAM extra)
{
    // Nothing here checks that DoBefore agreed; the publisher has to call DoBefore first and stop
    // on false.
    for (const Entry& e : Matching(kind, subKind))
        if (StillRegistered(e))
            e.subscriber->OnAfterEvent(kind, subKind, sender, data, extra);
}
