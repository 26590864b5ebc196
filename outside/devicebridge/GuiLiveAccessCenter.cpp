#include "outside/devicebridge/GuiLiveAccessCenter.h"

GuiLiveAccessCenter* GuiLiveAccessCenter::Instance()
{
    static GuiLiveAccessCenter centre;
    return &centre;
}

const char* GuiLiveAccessCenter::GetDllKey() const
{
    return "GuiLiveAccessCenter";
}

bool GuiLiveAccessCenter::OpenLiveCliOnAddress(const std::string&, int, const std::string&)
{
    return false;
}

bool GuiLiveAccessCenter::TracerouteToAddress(const std::string&, int, QWidget*)
{
    return false;
}
