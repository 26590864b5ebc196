/*
 * Builds the dialog from a text field above a button box and converts between std::string and Qt
 * text, as UTF-8 both ways. The buttons only end the dialog with a result, so the edited text can
 * still be read afterwards.
 */
#include "outside/graphics/CTextInputDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace graphics {

CTextInputDlg::CTextInputDlg(const std::string& text, QWidget* parent)
    : QDialog(parent), m_edit(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CTextInputDlg"));
    setWindowTitle(QStringLiteral("Text"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    SetText(text);
    resize(360, 200);
}

std::string CTextInputDlg::GetText() const
{
    return m_edit->toPlainText().toStdString();
}

void CTextInputDlg::SetText(const std::string& text)
{
    m_edit->setPlainText(QString::fromStdString(text));
    // With everything selected, the first key typed replaces the old text.
    m_edit->selectAll();
}

} // namespace graphics
