#pragma once
// The auto-save timer: a thread timer that posts WM_QX_AUTO_SAVE (WM_USER+122,
// 0, 0) to the main window every [global] AutoSave minutes of the user's
// "graphics.ini" (missing, 0 or negative: off). Started once at start-up; a
// changed setting takes effect at the next Restart. One process-wide object
// (Instance), owning its timer.
#include "platform/ui/MessageTarget.h"
#include "platform/ui/ThreadTimer.h"

#include <chrono>
#include <memory>

class AutoSaveTimer {
public:
    static AutoSaveTimer& Instance();

    AutoSaveTimer();
    ~AutoSaveTimer();
    AutoSaveTimer(const AutoSaveTimer&) = delete;
    AutoSaveTimer& operator=(const AutoSaveTimer&) = delete;

    bool IsOn() const;
    // The period in minutes; 10 while off.
    int GetMinutes() const;
    // Writes AutoSave: the minutes when on, else 0.
    void Set(bool on, int minutes);
    // Stops a running timer, then starts one when the setting is on.
    void Restart();
    void Stop();
    bool IsRunning() const { return m_timer && m_timer->IsRunning(); }

    // Where the ticks go (the main window).
    void SetTarget(platform::MessageHandle target) { m_target = target; }
    // The length of one "minute" (60 s; tests shorten it).
    void SetMinuteLength(std::chrono::milliseconds length) { m_minute = length; }

private:
    std::unique_ptr<platform::ThreadTimer> m_timer;
    platform::MessageHandle m_target = 0;
    std::chrono::milliseconds m_minute{60000};
};
