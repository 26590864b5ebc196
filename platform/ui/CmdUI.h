#pragma once
// The update-UI object: an update handler tells through it whether the command with the id is
// enabled, checked, a radio choice, or what its text is. It only records what was asked; the idle
// updater applies the record to the command's actions.
#include "platform/core/WinTypes.h"

#include <QString>
#include <optional>

namespace platform {

class CmdTarget;

class CmdUI {
public:
    explicit CmdUI(UINT id) : m_id(id) {}
    virtual ~CmdUI() = default;

    UINT GetID() const { return m_id; }

    virtual void Enable(bool on = true) { m_enabled = on; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void SetRadio(bool on = true) { m_radio = on; }
    virtual void SetText(const QString& text) { m_text = text; }
    // An update handler that wants the next target of the chain to answer too.
    void ContinueRouting() { m_continueRouting = true; }

    // Routes the update request from start; when no update handler answers and
    // disableIfNoHandler is set, the command is enabled exactly when some target would run it.
    void DoUpdate(CmdTarget& start, bool disableIfNoHandler);

    // What the handlers asked for; empty where nobody said.
    std::optional<bool> Enabled() const { return m_enabled; }
    std::optional<int> Check() const { return m_check; }
    std::optional<bool> Radio() const { return m_radio; }
    std::optional<QString> Text() const { return m_text; }

    // Read and clear the continue flag (used by the routing).
    bool TakeContinueRouting()
    {
        const bool c = m_continueRouting;
        m_continueRouting = false;
        return c;
    }

private:
    UINT m_id;
    std::optional<bool> m_enabled;
    std::optional<int> m_check;
    std::optional<bool> m_radio;
    std::optional<QString> m_text;
    bool m_continueRouting = false;
};

} // namespace platform
