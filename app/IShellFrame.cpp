/*
 * Holds the process-wide main shell pointer, which is null until SetMainShell fills it.
 */
#include "app/IShellFrame.h"

namespace {
IShellFrame*& Slot()
{
    static IShellFrame* shell = nullptr;
    return shell;
}
} // namespace

IShellFrame* GetMainShell()
{
    return Slot();
}

void SetMainShell(IShellFrame* shell)
{
    Slot() = shell;
}
