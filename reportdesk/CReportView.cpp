/*
 * Renders a report file and shows the result in a text browser, as HTML or as plain text. The
 * browser's own link handling is switched off, so a click comes to onAnchorClicked, which scrolls
 * within the page, opens a web address with the desktop or only logs the link.
 */
#include "reportdesk/CReportView.h"

#include "platform/core/DesktopOpen.h"
#include "reportdesk/ReportRenderer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include <log4cpp/Category.hh>

CReportView::CReportView(QWidget* parent) : platform::View(parent)
{
    m_browser = new QTextBrowser(viewport());
    m_browser->setObjectName(QStringLiteral("reportBrowser"));
    // Otherwise the browser would load a clicked link in place of the report.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CReportView::onAnchorClicked);
}

void CReportView::SetReport(int type, const char* path)
{
    m_reportType = type;
    // A null path counts as an empty one and still goes through the renderer.
    m_reportPath = QString::fromUtf8(path ? path : "");
    const RenderedReport page = ReportRenderer::Render(m_reportPath.toStdString());
    m_message = QString::fromStdString(page.message);
    // Relative images and styles of the page come from the report's folder.
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(m_reportPath).absolutePath() + '/'));
    // Set before the content, so lookups start in the new report's folder. The slash that ends the
    // base URL above matters: x.png against /r/a/ is /r/a/x.png, but against /r/a it would be
    // /r/x.png.
    m_browser->setSearchPaths({QFileInfo(m_reportPath).absolutePath()});
    if (page.html)
        m_browser->setHtml(QString::fromStdString(page.text));
    else
        m_browser->setPlainText(QString::fromStdString(page.text));
}

void CReportView::resizeEvent(QResizeEvent* event)
{
    platform::View::resizeEvent(event);
    m_browser->setGeometry(viewport()->rect());
}

void CReportView::onAnchorClicked(const QUrl& url)
{
    // "#totals" has a fragment and no path, so it scrolls. "other.html#totals" has a path and
    // falls through to the web address test.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    const std::string address = url.toString().toStdString();
    if (!platform::DesktopOpen::isWebUrl(address)) {
        log4cpp::Category::getInstance("reportdesk").info("Report link not followed: " + address);
        return;
    }
    platform::DesktopOpen opener;
    if (!opener.openUrl(address))
        log4cpp::Category::getInstance("reportdesk").warn("Report link not opened: " + opener.error());
}
