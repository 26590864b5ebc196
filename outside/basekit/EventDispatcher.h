#pragma once
// The typed event bus. Subscribers register for an event kind, for all its
// sub-kinds or for one. Publishing runs in two phases:
//   DoBefore  every subscriber of the event is asked (IsDoable, then
//             OnBeforeEvent) in registration order; the first refusal stops
//             the walk and DoBefore answers false, so the publisher must not act.
//   DoAfter   every subscriber's OnAfterEvent, in registration order.
// A subscriber may register or unregister anyone (itself too) while an event
// is being dispatched: one unregistered during the walk is not called again,
// one registered during the walk is called from the next event on.
// Events are published on the GUI thread; the bus itself is locked, so a
// registration from another thread is safe.
#include <memory>
#include <mutex>
#include <vector>

#include "outside/basekit/EventSubscriber.h"

class EventDispatcher {
public:
    static constexpr int kAllSubKinds = -1;

    static EventDispatcher* Instance();
    // Calls PostDestroy of every subscriber still registered, then deletes the bus.
    static void Destroy();

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // False for a null subscriber or a registration it already has.
    bool Register(int kind, EventSubscriber* subscriber);
    bool Register(int kind, int subKind, EventSubscriber* subscriber);
    // Removes every registration of the subscriber.
    void UnRegister(EventSubscriber* subscriber);
    // Removes the subscriber's registrations for that kind.
    void UnRegister(int kind, EventSubscriber* subscriber);
    bool IsRegistered(const EventSubscriber* subscriber) const;

    // True when nobody refused.
    bool DoBefore(int kind, int subKind, void* sender, void* data, LPARAM extra = 0);
    void DoAfter(int kind, int subKind, void* sender, void* data, LPARAM extra = 0);

private:
    struct Entry {
        int kind;
        int subKind;
        EventSubscriber* subscriber;
        unsigned long long serial;
    };
    std::vector<Entry> Matching(int kind, int subKind) const;
    bool StillRegistered(const Entry& e) const;

    mutable std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
    unsigned long long m_nextSerial = 1;
};
