#pragma once
// A subscriber of the typed event bus (EventDispatcher). An event is a kind,
// a sub-kind, a sender, a data pointer and one more word; what sender and
// data point to is the publisher's, valid during the call only.
//
// The subscriber is owned by whoever registered it; it must be unregistered
// before it is deleted (its destructor does that as a safety net).
#include <mutex>
#include <vector>

#include "platform/core/WinTypes.h"

class EventDispatcher;

class EventSubscriber {
public:
    EventSubscriber() = default;
    EventSubscriber(const EventSubscriber&) = delete;
    EventSubscriber& operator=(const EventSubscriber&) = delete;
    virtual ~EventSubscriber();

    // Asked in the before phase, first; false refuses the event.
    virtual bool IsDoable(int kind, int subKind, void* sender, void* data, LPARAM extra);
    // Before the publisher acts; false refuses the event too.
    virtual bool OnBeforeEvent(int kind, int subKind, void* sender, void* data, LPARAM extra);
    // After the publisher acted.
    virtual void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra);
    // Called once when the dispatcher goes away while this is still registered.
    virtual void PostDestroy();

protected:
    // Two words of the subscriber's own, zero from construction.
    LPARAM m_word1 = 0;
    LPARAM m_word2 = 0;

private:
    friend class EventDispatcher;
    // The buses this is registered with, so the destructor can leave them.
    std::mutex m_busLock;
    std::vector<EventDispatcher*> m_buses;
};
