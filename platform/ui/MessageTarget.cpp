/*
 * Delivers numbered messages to MessageTarget objects by way of Qt's event queue. Each target
 * enters a registry when constructed and leaves it when destroyed; posts and sends look it up
 * there under one mutex. A post wraps the message in a MessageEvent, which event() unpaces on the
 * target's thread and passes to WindowProc. A send calls WindowProc directly on the same thread,
 * or queues an event with a promise and waits for the reply. The event owns its payload until a
 * handler takes it.
 */
#include "platform/ui/MessageTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <future>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// Live targets. Posting holds the lock while it queues, and a target leaves the registry under the
// same lock before its QObject part goes (which discards what is still queued), so a post never
// reaches a destroyed object.
struct Registry {
    std::mutex mutex;
    std::unordered_map<const MessageTarget*, MessageHandle> byTarget;
    std::unordered_map<MessageHandle, MessageTarget*> byHandle;
    // Starts at 1 because handle 0 means no target.
    MessageHandle next = 1;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QEvent::Type messageEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class MessageEvent : public QEvent {
public:
    MessageEvent(UINT m, WPARAM w, LPARAM l, detail::Payload p)
        : QEvent(messageEventType()), msg(m), wParam(w), lParam(l), payload(p)
    {
    }
    ~MessageEvent() override
    {
        // A taken payload has been cleared by takePayload, so only an object nobody took is freed
        // here.
        if (payload.object && payload.destroy)
            payload.destroy(payload.object);
        if (reply)
            reply->set_value(0); // never delivered: the sender gets 0
    }

    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    detail::Payload payload;
    std::unique_ptr<std::promise<LRESULT>> reply; // set for a send from another thread
};

// The message being handled on this thread (handlers may nest through modal loops).
thread_local MessageEvent* t_current = nullptr;

// The caller must hold r.mutex. A target pointer is only compared with the registered keys and not
// dereferenced, so a pointer to a destroyed target may be passed in. A null target means the
// lookup goes by handle.
MessageTarget* lookupLocked(Registry& r, MessageTarget* target, MessageHandle handle)
{
    if (target)
        return r.byTarget.count(target) ? target : nullptr;
    const auto it = r.byHandle.find(handle);
    return it == r.byHandle.end() ? nullptr : it->second;
}

LRESULT sendTo(MessageTarget* target, MessageHandle handle, UINT msg, WPARAM w, LPARAM l)
{
    Registry& r = registry();
    std::future<LRESULT> answer;
    {
        std::unique_lock lock(r.mutex);
        MessageTarget* t = lookupLocked(r, target, handle);
        if (!t)
            return 0;
        if (t->thread() == QThread::currentThread()) {
            // The handler may itself post, send, or create and destroy targets, all of which lock
            // this mutex; it is not recursive, so it must be released first.
            lock.unlock();
            return t->WindowProc(msg, w, l);
        }
        auto ev = std::make_unique<MessageEvent>(msg, w, l, detail::Payload{});
        ev->reply = std::make_unique<std::promise<LRESULT>>();
        answer = ev->reply->get_future();
        // Sent messages overtake posted ones, as on the original platform.
        QCoreApplication::postEvent(t, ev.release(), Qt::HighEventPriority);
    }
    // Waits outside the locked block, since the target's thread may need the registry before it
    // gets to this message. If the event is discarded instead, its destructor supplies 0 and the
    // wait still ends.
    return answer.get();
}

} // namespace

MessageTarget::MessageTarget(QObject* parent) : MessageTarget(Handler{}, parent) {}

MessageTarget::MessageTarget(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler))
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    m_handle = r.next++;
    r.byTarget.emplace(this, m_handle);
    r.byHandle.emplace(m_handle, this);
}

MessageTarget::~MessageTarget()
{
    // The lock is released at the end of this body, before the QObject destructor discards queued
    // events, so payload destructors that run then may use the registry.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.byTarget.erase(this);
    r.byHandle.erase(m_handle);
}

LRESULT MessageTarget::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return m_handler ? m_handler(msg, wParam, lParam) : 0;
}

bool MessageTarget::event(QEvent* e)
{
    if (e->type() != messageEventType())
        return QObject::event(e);
    auto* ev = static_cast<MessageEvent*>(e);
    // Handlers can nest: if a handler for message A runs a modal loop that delivers B, t_current
    // is B until B returns and then A again, so A can still take its own payload.
    MessageEvent* const outer = t_current;
    t_current = ev;
    const LRESULT result = WindowProc(ev->msg, ev->wParam, ev->lParam);
    t_current = outer;
    if (ev->reply) {
        ev->reply->set_value(result);
        // Dropping the promise keeps the event's destructor from setting a value a second time,
        // which would throw.
        ev->reply.reset();
    }
    return true;
}

namespace detail {

bool postTo(MessageTarget* target, MessageHandle handle, UINT msg, WPARAM w, LPARAM l, Payload payload)
{
    // Declared before the lock so that it is destroyed after it: when the target is gone, the
    // payload's destructor runs with the mutex already released.
    auto ev = std::make_unique<MessageEvent>(msg, w, l, payload);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    MessageTarget* t = lookupLocked(r, target, handle);
    if (!t)
        return false; // ev frees an owned payload
    QCoreApplication::postEvent(t, ev.release());
    return true;
}

// Gives up the payload of the message being handled, provided that both the address and the exact
// type match. An object posted as a derived type is not handed out as its base. Clearing the
// payload moves ownership to the caller, so a second take answers null.
void* takePayload(LPARAM l, const std::type_info& type)
{
    MessageEvent* ev = t_current;
    if (!ev || !ev->payload.object || reinterpret_cast<LPARAM>(ev->payload.object) != l || !ev->payload.type
        || *ev->payload.type != type)
        return nullptr;
    void* object = ev->payload.object;
    ev->payload = Payload{};
    return object;
}

} // namespace detail

bool PostMessage(MessageTarget* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return target && detail::postTo(target, 0, msg, wParam, lParam, {});
}

bool PostMessage(MessageHandle target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return target && detail::postTo(nullptr, target, msg, wParam, lParam, {});
}

LRESULT SendMessage(MessageTarget* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return target ? sendTo(target, 0, msg, wParam, lParam) : 0;
}

LRESULT SendMessage(MessageHandle target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return target ? sendTo(nullptr, target, msg, wParam, lParam) : 0;
}

} // namespace platform
