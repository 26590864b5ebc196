#pragma once
// The help window: a top-level window with a text browser that shows HTML topics from the help
// folder (no scripts run; HTML is only rendered). A topic outside the folder, or one that does not
// exist, shows a message in the window instead. Links between topics stay in the folder; http and
// https links open in the desktop's browser; other links are ignored.
#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the topic and brings the window up; false (with the message shown) when it cannot be
    // found. A path may name a compiled help file first ("help.chm::/topic.htm"), which is skipped.
    bool ShowTopic(const QString& topicPath);

    // The absolute file of the topic shown, empty while a message is shown.
    QString CurrentFile() const { return m_currentFile; }
    QTextBrowser* Browser() const { return m_browser; }

    // The topic's file inside the folder, or empty when the path is bad, leaves the folder or the
    // file is missing. The anchor, if any, goes to *anchor.
    QString ResolveTopic(const QString& topicPath, QString* anchor = nullptr) const;

private:
    void onAnchorClicked(const QUrl& url);
    void showMissing(const QString& topicPath);

    QString m_folder;
    QString m_currentFile;
    QTextBrowser* m_browser; // child of this
};

} // namespace platform
