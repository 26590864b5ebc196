/*
 * Keeps the list of receivers and the main window pointer, and carries messages and commands to
 * them. Register writes the id and the bus into the receiver; UnRegister and the destructor clear
 * both again. Dispatching walks a copy of the list and asks Alive before each call, without
 * holding the lock while a handler runs. Messages for the main window go straight to it and skip
 * the receivers.
 */
#include "outside/basekit/MessageDispatcher.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<MessageDispatcher>& slot()
{
    static std::unique_ptr<MessageDispatcher> s;
    return s;
}
std::mutex& slotLock()
{
    static std::mutex m;
    return m;
}
} // namespace

MessageDispatcher* MessageDispatcher::Instance()
{
    std::lock_guard<std::mutex> g(slotLock());
    if (!slot())
        slot() = std::make_unique<MessageDispatcher>();
    return slot().get();
}

void MessageDispatcher::Destroy()
{
    // Declared before the guard and so destroyed after it: the destructor of the bus runs when the
    // slot lock is already free.
    std::unique_ptr<MessageDispatcher> gone;
    std::lock_guard<std::mutex> g(slotLock());
    gone = std::move(slot());
}

MessageDispatcher::~MessageDispatcher()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Receivers can outlive the bus; with m_bus null their destructors no longer call into it.
    for (Entry& e : m_entries) {
        e.receiver->m_bus = nullptr;
        e.receiver->m_id = 0;
    }
    m_entries.clear();
}

int MessageDispatcher::Register(MessageReceiver* receiver)
{
    if (!receiver)
        return 0;
    IMessageWindow* wnd = nullptr;
    int id = 0;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        for (const Entry& e : m_entries)
            if (e.receiver == receiver)
                return e.id;
        if (receiver->m_bus && receiver->m_bus != this)
            return 0;  // one bus per receiver: its id belongs to the other
        // The counter only goes up, so a receiver that leaves and registers again gets a new id.
        id = m_nextId++;
        m_entries.push_back({id, receiver});
        receiver->m_id = id;
        receiver->m_bus = this;
        wnd = m_mainWnd;
    }
    // OnCreate is the receiver's own code, so it runs after the lock is released and cannot hold
    // up other threads that use the bus.
    if (wnd)
        receiver->OnCreate(wnd);
    return id;
}

bool MessageDispatcher::UnRegister(int id)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
    if (it == m_entries.end())
        return false;
    it->receiver->m_bus = nullptr;
    it->receiver->m_id = 0;
    m_entries.erase(it);
    return true;
}

MessageReceiver* MessageDispatcher::GetReceiver(int id) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (const Entry& e : m_entries)
        if (e.id == id)
            return e.receiver;
    return nullptr;
}

void MessageDispatcher::SetMainWnd(IMessageWindow* wnd)
{
    std::vector<Entry> created;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        // Only a new window that is not null is announced; null or the same window again calls
        // nobody.
        const bool fresh = wnd && wnd != m_mainWnd;
        m_mainWnd = wnd;
        if (fresh)
            created = m_entries;
    }
    for (const Entry& e : created)
        if (Alive(e.id, e.receiver))
            e.receiver->OnCreate(wnd);
}

IMessageWindow* MessageDispatcher::GetMainWnd() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_mainWnd;
}

std::vector<MessageDispatcher::Entry> MessageDispatcher::Snapshot() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_entries;
}

// Id and pointer must both match: a new receiver that happens to sit at the address of a deleted
// one has another id and is not mistaken for it.
bool MessageDispatcher::Alive(int id, const MessageReceiver* r) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == id && e.receiver == r; });
}

bool MessageDispatcher::Offer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int onlyId)
{
    // Over a copy, each receiver checked again before its call: a handler may
    // unregister receivers (itself included) while the message travels.
    for (const Entry& e : Snapshot()) {
        if (onlyId != 0 && e.id != onlyId)
            continue;
        if (!Alive(e.id, e.receiver))
            continue;
        // Starts at 0 for each receiver, so a value left by one that declined is not passed on.
        // The caller's result is written only when a receiver takes the message.
        LRESULT answer = 0;
        if (e.receiver->HandleMessage(message, wParam, lParam, &answer) != 0) {
            if (result)
                *result = answer;
            return true;
        }
    }
    return false;
}

bool MessageDispatcher::DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message <= WM_USER)
        return false;
    return Offer(message, wParam, lParam, result, 0);
}

LRESULT MessageDispatcher::CallReceiver(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    // Ids start at 1, which leaves 0 free to mean every receiver in Offer.
    return Offer(message, wParam, lParam, &answer, id) ? answer : 0;
}

LRESULT MessageDispatcher::SendToMainWnd(UINT message, WPARAM wParam, LPARAM lParam)
{
    // GetMainWnd copies the pointer under the lock and releases it, so the window may call back
    // into the bus, even from another thread, while it handles the message.
    IMessageWindow* wnd = GetMainWnd();
    return wnd && wnd->IsWindow() ? wnd->SendMessage(message, wParam, lParam) : 0;
}

bool MessageDispatcher::PostToMainWnd(UINT message, WPARAM wParam, LPARAM lParam)
{
    IMessageWindow* wnd = GetMainWnd();
    return wnd && wnd->IsWindow() && wnd->PostMessage(message, wParam, lParam);
}

bool MessageDispatcher::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    for (const Entry& e : Snapshot())
        if (Alive(e.id, e.receiver) && e.receiver->OnCmdMsg(id, code, extra, handlerInfo))
            return true;
    return false;
}
