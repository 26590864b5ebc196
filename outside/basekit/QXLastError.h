#pragma once
// The last error that an outside operation reported, kept per thread, so a
// worker's failure never shows up as the GUI thread's error.
#include <string>

#include "outside/basekit/QXError.h"

class QXLastError {
public:
    static void SetQXError(const std::string& text, int code = 0);
    // The calling thread's last error; never null (empty when none was set).
    static QXError* GetQXError();
    static void Clear();
};
