#pragma once
// One unit of work for the thread pool. The pool calls OnBegin, Run and OnEnd
// on one of its threads, in that order. A task handed over to the pool is
// deleted after OnEnd; a task queued by reference stays its owner's, who
// keeps it alive until the pool is idle or destroyed. OnAutoDelete tells a
// host which of the two the task expects.
#include "outside/workerpool/PoolStateNotify.h"

namespace threadpool {

class Task {
public:
    virtual ~Task() = default;
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual bool OnAutoDelete() { return false; }
    virtual void Run(PoolStateNotify* notify) = 0;
};

} // namespace threadpool
