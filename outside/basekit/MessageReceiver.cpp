/*
 * Supplies default handlers that decline every message and command, and takes a dying receiver off
 * its bus.
 */
#include "outside/basekit/MessageReceiver.h"

#include "outside/basekit/MessageDispatcher.h"

MessageReceiver::~MessageReceiver()
{
    if (m_bus)
        m_bus->UnRegister(m_id);
}

int MessageReceiver::HandleMessage(UINT, WPARAM, LPARAM, LRESULT*) { return 0; }
void MessageReceiver::OnCreate(IMessageWindow*) {}
bool MessageReceiver::OnCmdMsg(UINT, int, void*, void*) { return false; }
