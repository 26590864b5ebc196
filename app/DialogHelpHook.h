#pragma once
// Shows a dialog control's help topic when the user asks What's This of it
// (the title-bar help button), from this map; F1 in a dialog shows the
// dialog's own topic (the help service's context topic of its id). A dialog
// names its id with the property "helpId", a control its id with "controlId". Installed on the application by the program; the map and
// the help service are not owned and must outlive the hook.
#include <QObject>

class DialogHelpMap;
namespace platform { class HelpService; }

class DialogHelpHook : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDialogIdProperty = "helpId";
    static constexpr const char* kControlIdProperty = "controlId";

    DialogHelpHook(const DialogHelpMap& map, platform::HelpService& help, QObject* parent = nullptr);

    // The help of a control of a dialog: true when a topic was shown.
    bool ShowControlHelp(int dialogId, int controlId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const DialogHelpMap& m_map;
    platform::HelpService& m_help;
};
