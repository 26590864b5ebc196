#pragma once
// One report, shown as a page in a browser view (no scripts). Links are followed only when they are
// http or https addresses (opened with the desktop) or point inside the page.
//
// Owned by the tab control of the report window's tab view; it joins the window's document.
#include "platform/ui/View.h"

#include <QString>

class QTextBrowser;
class QUrl;

class CReportView : public platform::View {
    Q_OBJECT
public:
    explicit CReportView(QWidget* parent = nullptr);

    // Stores both and shows the file.
    void SetReport(int type, const char* path);
    int GetReportType() const { return m_reportType; }
    const QString& GetReportPath() const { return m_reportPath; }

    QTextBrowser* GetBrowser() const { return m_browser; }
    // Why the report is not shown as meant (an unreadable file, a failed transform); empty when it is.
    const QString& GetMessage() const { return m_message; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAnchorClicked(const QUrl& url);

    QTextBrowser* m_browser = nullptr;
    QString m_reportPath;
    int m_reportType = 0;
    QString m_message;
};
