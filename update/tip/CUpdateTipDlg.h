#pragma once
// The update tip: the release notes of the downloaded packs and three
// choices. Each button sets the deal code (1 install now, 0 later, 2 ignore)
// and accepts the dialog; closing it otherwise rejects it.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class CUpdateTipDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNoteChars = 0x7000;

    explicit CUpdateTipDlg(QWidget* parent = nullptr);

    void SetNotes(const QString& notes);
    int DealCode() const { return m_dealCode; }

    QPlainTextEdit* NotesEdit() const { return m_edit; }
    QPushButton* InstallNowButton() const { return m_installNow; }
    QPushButton* InstallLaterButton() const { return m_installLater; }
    QPushButton* IgnoreButton() const { return m_ignore; }

private:
    void Choose(int code);

    int m_dealCode = 0;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_installNow = nullptr;
    QPushButton* m_installLater = nullptr;
    QPushButton* m_ignore = nullptr;
};
