/*
 * Keeps the current scenario and the no-scenario text behind one mutex, so that setters and
 * readers may run on different threads.
 */
#include "outside/datasteward/ScenarioManager.h"

ScenarioManager* ScenarioManager::Instance()
{
    static ScenarioManager manager;
    return &manager;
}

ScenarioAsync* ScenarioManager::GetCurrentScenario(std::string& message)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (!m_current) {
        message = m_noScenario;
        return nullptr;
    }
    // IsAvailable runs with the lock held, so an override must not call the manager: the mutex is
    // not recursive.
    return m_current->IsAvailable(message) ? m_current : nullptr;
}

void ScenarioManager::SetCurrentScenario(ScenarioAsync* scenario)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_current = scenario;
}

void ScenarioManager::SetNoScenarioMessage(const std::string& message)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_noScenario = message;
}
