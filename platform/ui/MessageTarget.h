#pragma once
// Numbered messages (WM_USER and above, registered names) between the program's objects.
//
// A MessageTarget receives them in WindowProc on the thread it lives in (normally the GUI thread).
// PostMessage may be called from any thread: the message is queued to the target's thread and
// messages to one target arrive in the order they were posted. A post to a target that is gone is
// dropped and answers false. SendMessage calls WindowProc directly when called on the target's
// thread; from another thread it waits until the target's thread has handled it (so the target's
// thread must not be waiting for the caller).
//
// Payload ownership:
// - A raw pointer put in WPARAM/LPARAM by PostMessage belongs to the receiving handler, which
//   frees it. When PostMessage answers false, nothing was queued and the poster still owns it.
//   A raw payload still queued when its target is destroyed is lost; use PostObject instead when
//   the target may go first.
// - PostObject hands a heap object over with the message: the handler takes it with
//   TakePayload<T>(lParam) as a std::unique_ptr. When the handler does not take it, or the message
//   is never delivered, it is freed with the message.
// - SendMessage transfers nothing: the sender keeps what it passes.
#include "platform/core/WinTypes.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

namespace platform {

// The stand-in for a window handle: unique for the process's life, never reused; 0 names nothing.
using MessageHandle = std::uint64_t;

class MessageTarget : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    explicit MessageTarget(QObject* parent = nullptr);
    // For a window that cannot derive from this class: the handler gets every message.
    explicit MessageTarget(Handler handler, QObject* parent = nullptr);
    ~MessageTarget() override;

    MessageHandle GetHandle() const { return m_handle; }

    // Default: the handler given at construction, else 0.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* e) override;

private:
    Handler m_handler;
    MessageHandle m_handle;
};

namespace detail {
struct Payload {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
    const std::type_info* type = nullptr;
};
bool postTo(MessageTarget* target, MessageHandle handle, UINT msg, WPARAM w, LPARAM l, Payload payload);
void* takePayload(LPARAM l, const std::type_info& type);
} // namespace detail

bool PostMessage(MessageTarget* target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostMessage(MessageHandle target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// 0 when the target is gone.
LRESULT SendMessage(MessageTarget* target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendMessage(MessageHandle target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Posts msg with payload's pointer in lParam; see the ownership rule above.
template <class T>
bool PostObject(MessageHandle target, UINT msg, std::unique_ptr<T> payload, WPARAM wParam = 0)
{
    T* raw = payload.release();
    detail::Payload p{raw, [](void* o) { delete static_cast<T*>(o); }, &typeid(T)};
    return detail::postTo(nullptr, target, msg, wParam, reinterpret_cast<LPARAM>(raw), p);
}

template <class T>
bool PostObject(MessageTarget* target, UINT msg, std::unique_ptr<T> payload, WPARAM wParam = 0)
{
    T* raw = payload.release();
    detail::Payload p{raw, [](void* o) { delete static_cast<T*>(o); }, &typeid(T)};
    return detail::postTo(target, 0, msg, wParam, reinterpret_cast<LPARAM>(raw), p);
}

// Inside the handler of a message posted with PostObject<T>: takes the object over. Answers null
// when lParam is not the payload of the message being handled or is not a T.
template <class T> std::unique_ptr<T> TakePayload(LPARAM lParam)
{
    return std::unique_ptr<T>(static_cast<T*>(detail::takePayload(lParam, typeid(T))));
}

} // namespace platform
