/*
 * Gives subscribers that accept every event by default, and takes a dying one off the buses that
 * still list it.
 */
#include "outside/basekit/EventSubscriber.h"

#include "outside/basekit/EventDispatcher.h"

EventSubscriber::~EventSubscriber()
{
    std::vector<EventDispatcher*> buses;
    {
        std::lock_guard<std::mutex> g(m_busLock);
        // Swapped out so that m_busLock is free again while the buses are called.
        buses.swap(m_buses);
    }
    for (EventDispatcher* bus : buses)
        bus->UnRegister(this);
}

bool EventSubscriber::IsDoable(int, int, void*, void*, LPARAM) { return true; }
bool EventSubscriber::OnBeforeEvent(int, int, void*, void*, LPARAM) { return true; }
void EventSubscriber::OnAfterEvent(int, int, void*, void*, LPARAM) {}
void EventSubscriber::PostDestroy() {}
