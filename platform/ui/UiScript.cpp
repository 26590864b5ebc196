/*
 * Answers message boxes and dialogs from two queues in place of a user, and logs each prompt with
 * the answer it got. Boxes and dialogs draw on separate queues, so answers must be pushed in the
 * order in which prompts of the same kind appear. s_current heads a chain linked through m_outer,
 * so nested scripts must be destroyed in reverse order of construction.
 */
#include "platform/ui/UiScript.h"

#include "platform/ui/MessageBox.h"

#include <QDialog>

#include <algorithm>

namespace platform {

namespace {
UiScript* s_current = nullptr; // the installed test script, if any
}

UiScript::UiScript() : m_outer(s_current) { s_current = this; }

UiScript::~UiScript() { s_current = m_outer; }

UiScript* UiScript::Current() { return s_current; }

void UiScript::PushAnswer(int answer) { m_boxAnswers.push_back(answer); }

void UiScript::PushAccept()
{
    m_dialogActions.push_back([](QDialog& d) {
        d.accept();
        return d.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
}

void UiScript::PushReject()
{
    m_dialogActions.push_back([](QDialog& d) {
        d.reject();
        return IDCANCEL;
    });
}

void UiScript::PushDialogAction(DialogAction action) { m_dialogActions.push_back(std::move(action)); }

int UiScript::AnswerBox(const QString& text, const QString& caption, UINT type)
{
    int answer = DefaultMessageBoxAnswer(type);
    bool answered = false;
    if (!m_boxAnswers.empty()) {
        const int wanted = m_boxAnswers.front();
        // Consumed even if the box does not offer it, so one wrong answer does not shift the later
        // ones.
        m_boxAnswers.pop_front();
        const std::vector<int> offered = MessageBoxButtons(type);
        if (std::find(offered.begin(), offered.end(), wanted) != offered.end()) {
            answer = wanted;
            answered = true;
        }
    }
    if (!answered)
        ++m_unanswered;
    m_boxes.push_back({text, caption, type, answer});
    return answer;
}

int UiScript::AnswerDialog(QDialog& dialog)
{
    int answer = IDCANCEL;
    if (m_dialogActions.empty()) {
        ++m_unanswered;
    } else {
        // Taken off the queue before it runs, because an action that opens another dialog must
        // find the next entry in front.
        const DialogAction action = std::move(m_dialogActions.front());
        m_dialogActions.pop_front();
        answer = action(dialog);
    }
    // Logged after the action, so a nested dialog is listed before its outer one.
    m_dialogs.push_back({QString::fromLatin1(dialog.metaObject()->className()), dialog.objectName(),
                         dialog.windowTitle(), answer});
    return answer;
}

} // namespace platform
