/*
 * Asks for a report type in a small modal dialog. OK runs accept(), which parses the text before
 * the dialog closes, so the result is ready when the modal call returns; Cancel leaves the stored
 * type as it was.
 */
#include "reportdesk/CReportCommandDlg.h"

#include "reportdesk/ReportdeskIds.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cerrno>
#include <climits>
#include <cstdlib>

CReportCommandDlg::CReportCommandDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CReportCommandDlg"));
    setWindowTitle(QStringLiteral("Report Command"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Input &Command:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("ctl%1").arg(reportdesk::IDC_REPORT_COMMAND_EDIT));
    label->setBuddy(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

int CReportCommandDlg::ParseReportType(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    // strtol sets errno on overflow but never clears it, so an old ERANGE would spoil a good
    // number.
    errno = 0;
    const long value = std::strtol(bytes.constData(), nullptr, 10);
    // Where long is wider than int, 3000000000 passes strtol and is stopped by the INT_MAX test.
    // "12abc" gives 12, as reading ends at the first character that is no digit.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return 0;
    return static_cast<int>(value);
}

void CReportCommandDlg::accept()
{
    m_reportType = ParseReportType(m_edit->text());
    QDialog::accept();
}
