#pragma once
// The update tip as the checker sees it: a modal question shown on the GUI
// thread. The window itself lives apart from the checker (it is the one piece
// that needs a window system); the host hands one to the facade.
#include <string>

class IUpdateTip {
public:
    // What the user chose with a button.
    enum Choice { InstallLater = 0, InstallNow = 1, IgnoreUpdate = 2, Closed = -1 };

    virtual ~IUpdateTip() = default;
    // Shows the notes and waits for the user's answer.
    virtual Choice Ask(const std::string& notes) = 0;
};
