/*
 * Runs a worker thread that sleeps on a condition variable until the next tick is due or a stop is
 * asked for. The mutex guards the stop flag, which links Start and Stop to the worker's loop.
 */
#include "platform/ui/ThreadTimer.h"

namespace platform {

ThreadTimer::ThreadTimer(MessageHandle target, UINT msg, WPARAM wParam, LPARAM lParam)
    : m_target(target), m_msg(msg), m_wParam(wParam), m_lParam(lParam)
{
}

ThreadTimer::~ThreadTimer() { Stop(); }

void ThreadTimer::Start(std::chrono::milliseconds period)
{
    // The old worker must be joined first: assigning to a std::thread that is still joinable ends
    // the program.
    Stop();
    if (period < std::chrono::milliseconds(1))
        period = std::chrono::milliseconds(1);
    std::lock_guard lock(m_mutex);
    m_stop = false;
    m_worker = std::thread([this, period] { run(period); });
}

void ThreadTimer::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The join is done without the mutex, which the worker needs to wake and see the flag.
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool ThreadTimer::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_worker.joinable() && !m_stop;
}

void ThreadTimer::run(std::chrono::milliseconds period)
{
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_until(lock, next, [this] { return m_stop; })) {
        // A late tick does not pile up more ticks behind it.
        const auto now = std::chrono::steady_clock::now();
        // With a period of 100, a tick due at 1000 but handled at 1050 is followed by 1100, so the
        // rhythm holds. Handled at 1250, it is followed by 1350.
        next = next + period < now ? now + period : next + period;
        // Posting without the lock keeps Stop and IsRunning from waiting on the message call.
        lock.unlock();
        PostMessage(m_target, m_msg, m_wParam, m_lParam);
        lock.lock();
    }
}

} // namespace platform
