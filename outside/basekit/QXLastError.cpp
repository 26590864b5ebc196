/*
 * Keeps one QXError per thread; setting and clearing overwrite it in place, so a pointer from
 * GetQXError sees later changes.
 */
#include "outside/basekit/QXLastError.h"

namespace {
QXError& threadError()
{
    thread_local QXError e;
    return e;
}
} // namespace

void QXLastError::SetQXError(const std::string& text, int code)
{
    threadError() = QXError(text, code);
}

QXError* QXLastError::GetQXError()
{
    return &threadError();
}

void QXLastError::Clear()
{
    threadError() = QXError();
}
