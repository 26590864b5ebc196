#include "outside/devicebridge/GuiL2MapCenter.h"

GuiL2MapCenter* GuiL2MapCenter::Instance()
{
    static GuiL2MapCenter centre;
    return &centre;
}

const char* GuiL2MapCenter::GetDllKey() const
{
    return "GuiL2MapCenter";
}

bool GuiL2MapCenter::ShowL2Table(const std::string&)
{
    return false;
}
