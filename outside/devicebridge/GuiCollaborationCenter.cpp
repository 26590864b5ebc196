/*
 * Hands out one shared centre, built on first use, whose sharing operation ignores its arguments
 * and answers 0.
 */
#include "outside/devicebridge/GuiCollaborationCenter.h"

GuiCollaborationCenter* GuiCollaborationCenter::Instance()
{
    static GuiCollaborationCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiCollaborationCenter::GetDllKey() const
{
    return "GuiCollaborationCenter";
}

int GuiCollaborationCenter::ShareValues(int, int, int)
{
    return 0;
}
