#include "outside/devicebridge/GuiPathCenter.h"

GuiPathCenter* GuiPathCenter::Instance()
{
    static GuiPathCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiPathCenter::GetDllKey() const
{
    return "GuiPathCenter";
}

bool GuiPathCenter::ShowPath(const std::string&, const std::string&)
{
    return false;
}

int GuiPathCenter::RunPathDiscovery(void*, int, int)
{
    return 0;
}
int GuiPathCenter::PathValues(int, int, int, int, int, int)
{
    return 0;
}
int GuiPathCenter::PathValues(int, int, int)
{
    return 0;
}
