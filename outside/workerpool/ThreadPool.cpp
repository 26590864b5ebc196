/*
 * Runs queued tasks on threads that share one queue, one running count and one stop flag, all
 * guarded by m_lock. Queue adds an entry and wakes a thread; Work takes entries from the front and
 * runs them outside the lock. Stop is final, since nothing sets the flag back, and the destructor
 * calls it before joining because Work returns only on that flag.
 */
#include "outside/workerpool/ThreadPool.h"

namespace threadpool {

ThreadPool::ThreadPool(std::size_t threads)
{
    if (threads == 0)
        threads = 1;
    for (std::size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool()
{
    Stop();
    for (std::thread& t : m_threads)
        t.join();
}

void ThreadPool::Queue(Task& task)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_stop)
            return;
        m_queue.push_back(Entry{&task, nullptr});
    }
    m_wake.notify_one();
}

void ThreadPool::Queue(std::unique_ptr<Task> task)
{
    if (!task)
        return;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_stop)
            return;
        Task* raw = task.get();
        m_queue.push_back(Entry{raw, std::move(task)});
    }
    m_wake.notify_one();
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> g(m_lock);
    return m_idle.wait_for(g, timeout, [this] { return m_queue.empty() && m_running == 0; });
}

void ThreadPool::Stop()
{
    // Declared outside the locked block, so dropped owned tasks are destroyed after the lock is
    // released and their destructors may call the pool.
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_stop = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    m_idle.notify_all();
}

bool ThreadPool::IsEnd()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_stop;
}

void ThreadPool::Work()
{
    for (;;) {
        Entry entry;
        {
            std::unique_lock<std::mutex> g(m_lock);
            m_wake.wait(g, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            entry = std::move(m_queue.front());
            m_queue.pop_front();
            // Counted under the same lock as the pop; otherwise WaitIdle could see an empty queue
            // and no running task in between.
            ++m_running;
        }
        entry.task->OnBegin();
        entry.task->Run(this);
        entry.task->OnEnd();
        // An owned task goes with its entry, whatever OnAutoDelete says:
        // nobody else holds it.
        entry.owned.reset();
        {
            std::lock_guard<std::mutex> g(m_lock);
            --m_running;
        }
        m_idle.notify_all();
    }
}

} // namespace threadpool
