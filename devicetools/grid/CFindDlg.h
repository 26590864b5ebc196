#pragma once
// The grid's find dialog, and with replace its replace dialog: the texts and
// options; the buttons signal the grid, which does the search.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CFindDlg : public QDialog {
    Q_OBJECT
public:
    CFindDlg(bool replace, QWidget* parent);

    void SetFindText(const QString& text);
    QString FindText() const;
    QString ReplaceText() const;
    bool MatchCase() const;
    bool WholeWord() const;
    bool Down() const;

signals:
    void FindNext();
    void Replace();
    void ReplaceAll();

private:
    QLineEdit* m_find;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_case;
    QCheckBox* m_whole;
    QRadioButton* m_down;
};
