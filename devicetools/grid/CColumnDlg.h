#pragma once
// The grid's column dialog: one check box per field of the table shown;
// mode 0 writes [FieldVisible] (which columns show), mode 1 [FieldEditable]
// (which columns may be edited), one character per field, on OK.
#include <QDialog>

#include <string>

class CConf;
class CRtdbGrid;
class QListWidget;

class CColumnDlg : public QDialog {
    Q_OBJECT
public:
    CColumnDlg(CRtdbGrid* grid, std::string section, CConf* settings, int noColumns, int mode);

    QListWidget* List() const { return m_list; }
    void accept() override;

private:
    std::string m_section;
    CConf* m_settings;
    int m_mode;
    QListWidget* m_list;
};
