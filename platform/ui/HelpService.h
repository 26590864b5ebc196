#pragma once
// The program's help: shows the topics that the help map names in one help window, made on the
// first request and owned here. Stands in for the compiled HTML help of the original platform.
#include "platform/core/WinTypes.h"
#include "platform/ui/HelpMap.h"

#include <QString>

#include <memory>

namespace platform {

class HelpWindow;

class HelpService {
public:
    explicit HelpService(const QString& helpFolder, HelpMap map = {});
    ~HelpService();
    HelpService(const HelpService&) = delete;
    HelpService& operator=(const HelpService&) = delete;

    HelpMap& Map() { return m_map; }
    const QString& Folder() const { return m_folder; }

    // Shows the topic of a context id; an id without a topic shows the message. False when no
    // topic was shown.
    bool HtmlHelp(UINT contextId);
    bool HtmlHelp(const QString& topicPath);
    // Context help of a dialog's control (or of the dialog itself).
    bool ShowControlHelp(UINT dialogId, UINT controlId);

    // Null until help was first shown.
    HelpWindow* Window() const { return m_window.get(); }

private:
    HelpWindow& window();

    QString m_folder;
    HelpMap m_map;
    std::unique_ptr<HelpWindow> m_window;
};

} // namespace platform
