#pragma once
// Where help topics are: (dialog id, control id) -> topic path for context help in dialogs, and
// context id -> topic path for help asked by number. Topic paths are relative to the help folder
// and may end in "#anchor". A dialog's own topic (control id 0) serves its controls without one.
#include "platform/core/WinTypes.h"

#include <QString>

#include <map>
#include <utility>

namespace platform {

class HelpMap {
public:
    void SetTopic(UINT dialogId, UINT controlId, const QString& topicPath);
    // Empty when neither the control nor its dialog has a topic.
    QString Topic(UINT dialogId, UINT controlId) const;

    void SetContextTopic(UINT contextId, const QString& topicPath);
    QString ContextTopic(UINT contextId) const;

    bool IsEmpty() const { return m_controls.empty() && m_contexts.empty(); }

private:
    std::map<std::pair<UINT, UINT>, QString> m_controls;
    std::map<UINT, QString> m_contexts;
};

} // namespace platform
