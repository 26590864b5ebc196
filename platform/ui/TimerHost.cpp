/*
 * Maps the caller's timer ids to Qt's own and back. The two maps are changed together in start and
 * KillTimer, so each running timer has one entry in both, and timerEvent relies on that to find
 * the caller's id.
 */
#include "platform/ui/TimerHost.h"

#include <QTimerEvent>

#include <climits>

namespace platform {

TimerHost::TimerHost(QObject* parent) : TimerHost(TickHandler{}, parent) {}

TimerHost::TimerHost(TickHandler onTick, QObject* parent) : QObject(parent), m_onTick(std::move(onTick)) {}

TimerHost::~TimerHost() = default;

UINT_PTR TimerHost::SetTimer(UINT_PTR id, UINT elapseMs) { return start(id, elapseMs, false); }

UINT_PTR TimerHost::SetOneShotTimer(UINT_PTR id, UINT elapseMs) { return start(id, elapseMs, true); }

UINT_PTR TimerHost::start(UINT_PTR id, UINT elapseMs, bool oneShot)
{
    if (id == 0)
        return 0;
    // Stops a timer already running under this id, whose Qt timer would otherwise go on ticking
    // with its entry overwritten.
    KillTimer(id);
    const int ms = elapseMs > static_cast<UINT>(INT_MAX) ? INT_MAX : static_cast<int>(elapseMs);
    const int qtId = startTimer(ms, Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_byId[id] = Entry{qtId, oneShot};
    m_byQtId[qtId] = id;
    return id;
}

bool TimerHost::KillTimer(UINT_PTR id)
{
    const auto it = m_byId.find(id);
    if (it == m_byId.end())
        return false;
    killTimer(it->second.qtId);
    m_byQtId.erase(it->second.qtId);
    m_byId.erase(it);
    return true;
}

void TimerHost::OnTimer(UINT_PTR id)
{
    if (m_onTick)
        m_onTick(id);
}

void TimerHost::timerEvent(QTimerEvent* e)
{
    const auto it = m_byQtId.find(e->timerId());
    if (it == m_byQtId.end())
        return QObject::timerEvent(e);
    const UINT_PTR id = it->second;
    // A one-shot timer is removed before its tick runs, so the handler may start the same id
    // again. The id was copied because KillTimer erases the entry the iterator points to.
    if (m_byId.at(id).oneShot)
        KillTimer(id);
    OnTimer(id);
}

} // namespace platform
