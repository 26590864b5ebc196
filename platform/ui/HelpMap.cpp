/*
 * Two ordered maps hold the topic paths: setting an id again replaces its path, and lookups return
 * copies.
 */
#include "platform/ui/HelpMap.h"

namespace platform {

void HelpMap::SetTopic(UINT dialogId, UINT controlId, const QString& topicPath)
{
    m_controls[{dialogId, controlId}] = topicPath;
}

QString HelpMap::Topic(UINT dialogId, UINT controlId) const
{
    if (const auto it = m_controls.find({dialogId, controlId}); it != m_controls.end())
        return it->second;
    // With topics for (100, 0) and (100, 7), control 7 gets its own and control 8 gets the
    // dialog's.
    if (const auto it = m_controls.find({dialogId, 0u}); it != m_controls.end())
        return it->second;
    return {};
}

void HelpMap::SetContextTopic(UINT contextId, const QString& topicPath) { m_contexts[contextId] = topicPath; }

QString HelpMap::ContextTopic(UINT contextId) const
{
    const auto it = m_contexts.find(contextId);
    return it == m_contexts.end() ? QString() : it->second;
}

} // namespace platform
