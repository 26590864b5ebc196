#pragma once
// The test seam of MessageBox and DoModal: a script of the user's answers. While a script is
// installed, nothing is shown; each box takes the next box answer and each dialog the next dialog
// action, and both are recorded for the test to read. Without an answer queued, or with one the
// box does not offer, a box gets its default answer and a dialog is cancelled; both count as
// unanswered. The script installs itself on construction and uninstalls on destruction (scripts
// nest; the newest answers). GUI thread only.
#include "platform/core/WinTypes.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace platform {

class UiScript {
public:
    struct BoxRecord {
        QString text;
        QString caption;
        UINT type;
        int answer;
    };
    struct DialogRecord {
        QString className;
        QString objectName;
        QString title;
        int answer;
    };
    // Runs on the dialog instead of the user (fills fields, presses buttons) and gives the answer.
    using DialogAction = std::function<int(QDialog&)>;

    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    static UiScript* Current();

    void PushAnswer(int answer);
    // Accepting runs the dialog's accept(); a dialog that refuses to close gives IDCANCEL.
    void PushAccept();
    void PushReject();
    void PushDialogAction(DialogAction action);

    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    const std::vector<DialogRecord>& Dialogs() const { return m_dialogs; }
    int Unanswered() const { return m_unanswered; }
    bool AllAnswersUsed() const { return m_boxAnswers.empty() && m_dialogActions.empty(); }

    // Used by MessageBox and DoModal.
    int AnswerBox(const QString& text, const QString& caption, UINT type);
    int AnswerDialog(QDialog& dialog);

private:
    UiScript* m_outer;
    std::deque<int> m_boxAnswers;
    std::deque<DialogAction> m_dialogActions;
    std::vector<BoxRecord> m_boxes;
    std::vector<DialogRecord> m_dialogs;
    int m_unanswered = 0;
};

} // namespace platform
