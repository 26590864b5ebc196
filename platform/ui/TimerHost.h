#pragma once
// Timers by id, the way windows keep them: SetTimer(id, ms) starts (or restarts) the timer of that
// id, KillTimer(id) stops it, and OnTimer(id) runs at each tick on the host's thread. A one-shot
// timer ticks once and is then gone. A window that cannot derive from this QObject owns one and
// gives it a tick function.
#include "platform/core/WinTypes.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace platform {

using UINT_PTR = std::uintptr_t;

class TimerHost : public QObject {
    Q_OBJECT
public:
    using TickHandler = std::function<void(UINT_PTR id)>;

    explicit TimerHost(QObject* parent = nullptr);
    explicit TimerHost(TickHandler onTick, QObject* parent = nullptr);
    ~TimerHost() override;

    // Answers id, or 0 when id is 0 or no timer could be started. An elapse above INT_MAX ms is
    // clamped.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    UINT_PTR SetOneShotTimer(UINT_PTR id, UINT elapseMs);
    // False when no timer of that id runs.
    bool KillTimer(UINT_PTR id);
    bool IsTimerActive(UINT_PTR id) const { return m_byId.count(id) != 0; }

    // Default: the tick function given at construction.
    virtual void OnTimer(UINT_PTR id);

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    struct Entry {
        int qtId;
        bool oneShot;
    };
    UINT_PTR start(UINT_PTR id, UINT elapseMs, bool oneShot);

    TickHandler m_onTick;
    std::unordered_map<UINT_PTR, Entry> m_byId;
    std::unordered_map<int, UINT_PTR> m_byQtId;
};

} // namespace platform
