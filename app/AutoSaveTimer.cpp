/*
 * Reads and writes the AutoSave setting afresh on each call and runs the tick timer from it. Set
 * only stores the value; Restart drops the old timer, reads the setting and starts a new one.
 * SetTarget and SetMinuteLength must come before Restart, because it hands their values to the
 * timer it makes.
 */
#include "app/AutoSaveTimer.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"

namespace {
constexpr const char* kSection = "global";
constexpr const char* kKey = "AutoSave";

int ReadAutoSave(int def)
{
    CConf* conf = CGlobalSet::Instance()->GetConf();
    return conf ? conf->GetIntValue(kSection, kKey, def) : def;
}
} // namespace

AutoSaveTimer& AutoSaveTimer::Instance()
{
    static AutoSaveTimer timer;
    return timer;
}

AutoSaveTimer::AutoSaveTimer() = default;
AutoSaveTimer::~AutoSaveTimer() = default;

bool AutoSaveTimer::IsOn() const
{
    // Without a configuration or the key this read gives -1 and counts as off; the default of 10
    // used below would look like on.
    if (ReadAutoSave(-1) < 0)
        return false;
    return ReadAutoSave(10) > 0;
}

int AutoSaveTimer::GetMinutes() const
{
    if (ReadAutoSave(-1) >= 0 && IsOn())
        return ReadAutoSave(10);
    return 10;
}

void AutoSaveTimer::Set(bool on, int minutes)
{
    if (CConf* conf = CGlobalSet::Instance()->GetConf())
        conf->SetValue(kSection, kKey, on ? minutes : 0);
}

void AutoSaveTimer::Stop()
{
    m_timer.reset();
}

void AutoSaveTimer::Restart()
{
    Stop();
    if (!IsOn())
        return;
    // Minutes are counted in 64 bits: a large setting does not wrap.
    const auto period = m_minute * static_cast<long long>(GetMinutes());
    m_timer = std::make_unique<platform::ThreadTimer>(m_target, WM_QX_AUTO_SAVE, 0, 0);
    m_timer->Start(std::chrono::duration_cast<std::chrono::milliseconds>(period));
}
