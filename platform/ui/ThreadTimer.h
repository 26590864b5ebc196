#pragma once
// A timer that runs on its own worker thread and posts a message to a target at each tick
// (wParam and lParam as given). It needs no event loop on either side; ticks to a target that is
// gone are dropped. Stop() and the destructor end the worker and wait for it (it wakes at once).
// Start and Stop are called from the owner's thread.
#include "platform/core/WinTypes.h"
#include "platform/ui/MessageTarget.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class ThreadTimer {
public:
    ThreadTimer(MessageHandle target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    ~ThreadTimer();
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    // Starts, or restarts with the new period. A period of 0 ms is taken as 1 ms.
    void Start(std::chrono::milliseconds period);
    void Stop();
    bool IsRunning() const;

private:
    void run(std::chrono::milliseconds period);

    const MessageHandle m_target;
    const UINT m_msg;
    const WPARAM m_wParam;
    const LPARAM m_lParam;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace platform
