/*
 * Turns the stored notes into text, shows them modally and maps the clicked button's code to a
 * Choice.
 */
#include "update/tip/UpdateTip.h"

#include "platform/ui/MessageBox.h"
#include "update/tip/CUpdateTipDlg.h"

#include <QStringDecoder>

IUpdateTip::Choice UpdateTip::Ask(const std::string& notes)
{
    CUpdateTipDlg dialog(m_parent);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(notes.data(), static_cast<qsizetype>(notes.size())));
    // The decoder works lazily, during the conversion to QString, so hasError() means something
    // only after that assignment.
    if (utf8.hasError())
        text = QString::fromLatin1(notes.data(), static_cast<qsizetype>(notes.size()));
    dialog.SetNotes(text);
    if (platform::DoModal(dialog) != platform::IDOK)
        return Closed;
    switch (dialog.DealCode()) {
    case 1: return InstallNow;
    case 2: return IgnoreUpdate;
    default: return InstallLater;
    }
}
