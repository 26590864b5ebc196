#pragma once
// What a task of the worker pool asks to learn whether it should stop. The
// pool implements it; a long task polls it between steps.
namespace threadpool {

class PoolStateNotify {
public:
    virtual ~PoolStateNotify() = default;
    virtual bool IsEnd() = 0;
};

} // namespace threadpool
