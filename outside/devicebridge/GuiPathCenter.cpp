#include "outside/devicebridge/GuiPathCenter.h"

GuiPathCenter* GuiPathCenter::Instance()
{
    static GuiPathCenter centre;
    return &centre;
}

const char* GuiPathCenter::GetDllKey() const
{
    return "GuiPathCenter";
}

bool GuiPathCenter::ShowPath(const std::string&, const std::string&)
{
    return false;
}
