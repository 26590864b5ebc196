#pragma once
// The window that the message bus knows as the program's main window: the
// little a plain library needs of it. The program implements it over its
// Qt main window.
#include "platform/core/WinTypes.h"

class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;
    // Delivered at once, on the calling (GUI) thread; the window's answer.
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Queued to the window's thread; false when it could not be queued.
    virtual bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool IsWindow() const = 0;
};
