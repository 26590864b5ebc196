/*
 * Shows message boxes and modal dialogs through Qt and answers with ID codes such as IDOK.
 * MessageBoxButtons turns the type into a list of answers, and that list drives the buttons added,
 * the default, the escape button and the way a click is mapped back to a code. Both entry points
 * ask an installed UiScript first and return its answer without running the Qt dialog.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/UiScript.h"

#include <QDialog>
#include <QMessageBox>

#include <algorithm>

namespace platform {

namespace {

QMessageBox::StandardButton toQt(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

std::vector<int> MessageBoxButtons(UINT type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// Bits 8 to 11 hold the zero-based default button. MB_YESNOCANCEL | MB_DEFBUTTON3 is 0x203, so
// index 2 gives IDCANCEL; MB_YESNO has two buttons, so the same index falls back to IDYES.
int DefaultMessageBoxAnswer(UINT type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    const std::size_t index = (type & 0xF00) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type)
{
    // Resolved before the script is asked, so a script gets the same title a user would see.
    const QString title = caption.isEmpty() ? QString::fromUtf8(kDefaultMessageBoxCaption) : caption;
    if (UiScript* script = UiScript::Current())
        return script->AnswerBox(text, title, type);

    const std::vector<int> buttons = MessageBoxButtons(type);
    QMessageBox box(iconOf(type), title, text, QMessageBox::NoButton, parent);
    for (const int b : buttons)
        box.addButton(toQt(b));
    box.setDefaultButton(toQt(DefaultMessageBoxAnswer(type)));
    const bool hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(toQt(buttons.front()));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const int b : buttons)
        if (toQt(b) == clicked)
            return b;
    // Reached when the clicked button matches none of the offered answers.
    return hasCancel ? IDCANCEL : DefaultMessageBoxAnswer(type);
}

int DoModal(QDialog& dialog)
{
    if (UiScript* script = UiScript::Current())
        return script->AnswerDialog(dialog);
    const int r = dialog.exec();
    // Qt's codes differ from ours: Rejected is 0 but IDCANCEL is 2, so both standard results are
    // mapped by name.
    if (r == QDialog::Accepted)
        return IDOK;
    if (r == QDialog::Rejected)
        return IDCANCEL;
    return r;
}

} // namespace platform
