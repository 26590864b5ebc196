#pragma once
// Turns the transfer's events into bus messages: files received (17/16)
// into 2689 with the count, a failed send (18/21) into 2694 with its text.
// They are sent to the bus's main window, which hands them to the bus, or
// straight to the bus when there is no main window. Only the events of its
// own transfer centre count (a process may hold more than one).
#include "outside/basekit/EventSubscriber.h"

class QXP2PCenter;

class P2PEventSubscriber : public EventSubscriber {
public:
    explicit P2PEventSubscriber(const QXP2PCenter* center) : m_center(center) {}

    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;

private:
    const QXP2PCenter* m_center;
};
