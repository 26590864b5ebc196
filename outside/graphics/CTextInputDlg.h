#pragma once
// The text dialog of a text component: one multi-line field with the text,
// OK and Cancel. The caller runs it with platform::DoModal and reads the text
// after OK; the dialog changes no component itself.
#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace graphics {

class CTextInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTextInputDlg(const std::string& text, QWidget* parent = nullptr);

    std::string GetText() const;
    void SetText(const std::string& text);
    QPlainTextEdit* GetEdit() const { return m_edit; }

private:
    QPlainTextEdit* m_edit; // child of the dialog
};

} // namespace graphics
