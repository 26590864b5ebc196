/*
 * Hands out the resource centre, whose base object answers 0 for the bitmap.
 */
#include "outside/devicebridge/GuiRCCenter.h"

GuiRCCenter* GuiRCCenter::Instance()
{
    static GuiRCCenter base;
    return ResolveAdaptor(base);
}

const char* GuiRCCenter::GetDllKey() const
{
    return "GuiRCCenter";
}

int GuiRCCenter::GetTreeIconsBitmapId()
{
    return 0;
}
