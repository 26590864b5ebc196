#pragma once
// A fixed set of worker threads that run queued tasks in queue order (one
// task per thread at a time). Destroying the pool stops it: tasks not yet
// started are dropped (owned ones deleted), running ones are waited for.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/workerpool/Task.h"

namespace threadpool {

class ThreadPool : public PoolStateNotify {
public:
    explicit ThreadPool(std::size_t threads = 2);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The caller keeps the task; it must outlive its run.
    void Queue(Task& task);
    // The pool takes the task and deletes it after its run.
    void Queue(std::unique_ptr<Task> task);

    // Waits until no task is queued or running; false when the time ran out.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // Asks running tasks to stop (IsEnd turns true) and drops queued ones.
    void Stop();

    bool IsEnd() override;

private:
    struct Entry {
        Task* task = nullptr;
        std::unique_ptr<Task> owned;
    };
    void Work();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Entry> m_queue;
    std::size_t m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace threadpool
