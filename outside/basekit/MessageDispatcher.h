#pragma once
// The message bus: numbered messages above WM_USER offered to registered
// receivers in registration order until one handles them. The main window
// hands it every such message before its own handling. Receivers may
// register and unregister during a dispatch; one unregistered meanwhile is
// not called. The bus does not own receivers.
#include <mutex>
#include <vector>

#include "outside/basekit/IMessageWindow.h"
#include "outside/basekit/MessageReceiver.h"
#include "platform/core/WinTypes.h"

class MessageDispatcher {
public:
    static MessageDispatcher* Instance();
    static void Destroy();

    MessageDispatcher() = default;
    ~MessageDispatcher();
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    // The id (1, 2, ...); 0 for a null receiver. A receiver registered twice
    // keeps its first id.
    int Register(MessageReceiver* receiver);
    bool UnRegister(int id);
    MessageReceiver* GetReceiver(int id) const;

    // Not owned; null forgets it.
    void SetMainWnd(IMessageWindow* wnd);
    IMessageWindow* GetMainWnd() const;

    // Offers the message to every receiver until one handles it; messages at
    // or below WM_USER are not dispatched. True when handled; result (may be
    // null) receives the handler's answer.
    bool DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    // The spelling of the platform's ANSI entry point.
    bool DispatchMessageA(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) {
        return DispatchMessage(message, wParam, lParam, result);
    }
    // Receiver id 0: like DispatchMessage but for any message number; another
    // id: that receiver only. The handler's answer, 0 when nobody handled it.
    LRESULT CallReceiver(int id, UINT message, WPARAM wParam, LPARAM lParam);
    // Sends to the main window (synchronously); 0 without a live window.
    LRESULT SendToMainWnd(UINT message, WPARAM wParam, LPARAM lParam);
    bool PostToMainWnd(UINT message, WPARAM wParam, LPARAM lParam);

    // Offers a command to the receivers; true when one took it.
    bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

private:
    struct Entry {
        int id;
        MessageReceiver* receiver;
    };
    std::vector<Entry> Snapshot() const;
    bool Alive(int id, const MessageReceiver* r) const;
    bool Offer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int onlyId);

    mutable std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
    int m_nextId = 1;
    IMessageWindow* m_mainWnd = nullptr;
};
