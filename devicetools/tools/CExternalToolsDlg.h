#pragma once
// The dialog that edits the external tools (at most ten): a list of titles, the title, program
// and arguments of the selected tool, Add, Delete, Move Up/Down, a browse button for the program
// and a menu of the device values for the arguments. OK writes the tools file; Cancel asks first
// when anything changed.
#include "devicetools/tools/ExternalTools.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class CExternalToolsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExternalToolsDlg(QWidget* parent = nullptr, const std::string& fileName = ExternalTools::kFileName);

    QListWidget* GetList() const { return m_list; }
    QLineEdit* GetTitleEdit() const { return m_title; }
    QLineEdit* GetProgramEdit() const { return m_program; }
    QLineEdit* GetArgumentsEdit() const { return m_arguments; }
    QPushButton* GetAddButton() const { return m_add; }
    QPushButton* GetDeleteButton() const { return m_delete; }
    QPushButton* GetUpButton() const { return m_up; }
    QPushButton* GetDownButton() const { return m_down; }
    void AppendArgument(const QString& text);

    void accept() override;
    void reject() override;

private:
    void Add();
    void Delete();
    void Move(int step);
    void Select();
    void StoreFields();
    void UpdateButtons();
    std::vector<ExternalToolEntry> Entries() const;

    std::string m_fileName;
    QListWidget* m_list;
    QLineEdit* m_title;
    QLineEdit* m_program;
    QLineEdit* m_arguments;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    bool m_changed = false;
    bool m_loading = false;
};
