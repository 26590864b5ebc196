/*
 * Turns topic paths into files under the help folder and renders them in the browser. Calls from
 * outside and clicked topic links both go through ShowTopic, and so through the checks in
 * ResolveTopic. The file last shown is remembered, since relative links are resolved against its
 * folder.
 */
#include "platform/ui/HelpWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(helpFolder), m_browser(new QTextBrowser(this))
{
    setWindowTitle(tr("Help"));
    auto* layout = new QVBoxLayout(this); // owned by this
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Links are followed by us so that they stay in the help folder.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::onAnchorClicked);
    resize(800, 600);
}

HelpWindow::~HelpWindow() = default;

QString HelpWindow::ResolveTopic(const QString& topicPath, QString* anchor) const
{
    QString path = topicPath.trimmed();
    // "help.chm::/a/b.htm#x" becomes "a/b.htm#x"; the 3 skips the separator itself.
    if (const qsizetype sep = path.indexOf(QLatin1String("::/")); sep >= 0)
        path = path.mid(sep + 3);
    QString fragment;
    if (const qsizetype hash = path.indexOf(QLatin1Char('#')); hash >= 0) {
        fragment = path.mid(hash + 1);
        path = path.left(hash);
    }
    // Backslashes are turned before the checks below, so that "..\x.htm" is split into parts and
    // refused like "../x.htm".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || m_folder.isEmpty() || QDir::isAbsolutePath(path))
        return {};
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return {};
    // Both paths are made canonical so that they can be compared as text. The slash added to the
    // root in the test keeps a folder such as "/help2" from passing as part of "/help".
    const QString root = QFileInfo(m_folder).canonicalFilePath();
    const QFileInfo file(QDir(m_folder).filePath(path));
    const QString real = file.canonicalFilePath(); // empty when missing
    // A link inside the folder must not lead out of it either.
    if (root.isEmpty() || real.isEmpty() || !file.isFile() || !real.startsWith(root + QLatin1Char('/')))
        return {};
    // Written only on success; after a refusal the caller's string is unchanged.
    if (anchor)
        *anchor = fragment;
    return real;
}

bool HelpWindow::ShowTopic(const QString& topicPath)
{
    QString anchor;
    const QString file = ResolveTopic(topicPath, &anchor);
    if (file.isEmpty()) {
        showMissing(topicPath);
    } else {
        m_currentFile = file;
        m_browser->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
        if (!anchor.isEmpty())
            m_browser->scrollToAnchor(anchor);
    }
    show();
    raise();
    activateWindow();
    return !file.isEmpty();
}

void HelpWindow::showMissing(const QString& topicPath)
{
    // With no current file, relative links start from the help folder.
    m_currentFile.clear();
    m_browser->setHtml(tr("<h3>Help topic not found</h3><p>The help topic \"%1\" could not be found in the help "
                          "folder.</p>")
                           .arg(topicPath.toHtmlEscaped()));
}

void HelpWindow::onAnchorClicked(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    // A bare "#anchor" has an empty path, so it scrolls the loaded page without resolving a file.
    if (url.isRelative() && url.path().isEmpty()) { // "#anchor" within the topic
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    QString target;
    if (scheme == QLatin1String("file") || url.isRelative()) {
        const QString base = m_currentFile.isEmpty() ? m_folder : QFileInfo(m_currentFile).absolutePath();
        // From "/help/a/b.htm", the link "../c.htm" gives "/help/c.htm" here and "c.htm" as the
        // target. A link that leaves the folder gives a target starting with "..", which
        // ResolveTopic refuses. An absolute file path passes through filePath unchanged.
        const QString abs = QDir::cleanPath(QDir(base).filePath(url.isRelative() ? url.path() : url.toLocalFile()));
        target = QDir(QFileInfo(m_folder).canonicalFilePath()).relativeFilePath(abs);
        if (url.hasFragment())
            target += QLatin1Char('#') + url.fragment();
        ShowTopic(target);
    }
}

} // namespace platform
