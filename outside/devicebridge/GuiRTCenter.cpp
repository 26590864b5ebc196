#include "outside/devicebridge/GuiRTCenter.h"

GuiRTCenter* GuiRTCenter::Instance()
{
    static GuiRTCenter centre;
    return &centre;
}

const char* GuiRTCenter::GetDllKey() const
{
    return "GuiRTCenter";
}

bool GuiRTCenter::ShowRoutingTable(const std::string&)
{
    return false;
}
