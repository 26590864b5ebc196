#pragma once
// The "Report Command" dialog: asks for a report type. On OK the typed text is read as a decimal
// number (text that is no number gives 0).
#include <QDialog>

class QLineEdit;

class CReportCommandDlg : public QDialog {
    Q_OBJECT
public:
    explicit CReportCommandDlg(QWidget* parent = nullptr);

    int GetReportType() const { return m_reportType; }

    // The leading decimal number of text (sign allowed, blanks before it skipped), else 0.
    static int ParseReportType(const QString& text);

    void accept() override;

private:
    QLineEdit* m_edit = nullptr;
    int m_reportType = 0;
};
