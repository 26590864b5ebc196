#pragma once
// A receiver of numbered messages on the message bus (MessageDispatcher).
// The bus assigns its id at registration; the owner unregisters it by that id
// before deleting it (its destructor does that as a safety net).
#include "outside/basekit/IMessageWindow.h"
#include "platform/core/WinTypes.h"

class MessageDispatcher;

class MessageReceiver {
public:
    MessageReceiver() = default;
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;
    virtual ~MessageReceiver();

    // Non-zero when the message was handled; result may be null.
    virtual int HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called by the bus once a main window is known (at registration when it
    // already is, or when SetMainWnd gives one).
    virtual void OnCreate(IMessageWindow* mainWnd);
    // A command (id, code -1 for a command-UI update); true when taken.
    virtual bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

    int GetReceiverId() const { return m_id; }

private:
    friend class MessageDispatcher;
    int m_id = 0;
    LPARAM m_word = 0;
    MessageDispatcher* m_bus = nullptr;   // the bus that gave m_id
};
