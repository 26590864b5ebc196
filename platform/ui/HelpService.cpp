/*
 * Turns ids into topic paths through the map and passes them to one help window, whose answer goes
 * back to the caller.
 */
#include "platform/ui/HelpService.h"

#include "platform/ui/HelpWindow.h"

namespace platform {

HelpService::HelpService(const QString& helpFolder, HelpMap map) : m_folder(helpFolder), m_map(std::move(map)) {}

// Defined here, where HelpWindow is a complete type, because the unique_ptr member needs that to
// delete it.
HelpService::~HelpService() = default;

HelpWindow& HelpService::window()
{
    if (!m_window)
        m_window = std::make_unique<HelpWindow>(m_folder);
    return *m_window;
}

bool HelpService::HtmlHelp(UINT contextId)
{
    const QString topic = m_map.ContextTopic(contextId);
    // An unmapped id 12 is asked for as "context 12", so the window's message names the id.
    return window().ShowTopic(topic.isEmpty() ? QStringLiteral("context %1").arg(contextId) : topic);
}

bool HelpService::HtmlHelp(const QString& topicPath) { return window().ShowTopic(topicPath); }

bool HelpService::ShowControlHelp(UINT dialogId, UINT controlId)
{
    const QString topic = m_map.Topic(dialogId, controlId);
    return window().ShowTopic(topic.isEmpty() ? QStringLiteral("dialog %1, control %2").arg(dialogId).arg(controlId)
                                              : topic);
}

} // namespace platform
