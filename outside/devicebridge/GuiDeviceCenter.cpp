#include "outside/devicebridge/GuiDeviceCenter.h"

GuiDeviceCenter* GuiDeviceCenter::Instance()
{
    static GuiDeviceCenter centre;
    return &centre;
}

const char* GuiDeviceCenter::GetDllKey() const
{
    return "GuiDeviceCenter";
}

bool GuiDeviceCenter::PickDeviceGroups(std::vector<std::vector<std::string>>& lists, bool& applyColours, void*,
                                       const std::string&, int, std::vector<std::vector<std::string>>& other, int, bool)
{
    lists.clear();
    other.clear();
    applyColours = false;
    return false;
}

bool GuiDeviceCenter::ManageDeviceGroups(bool)
{
    return false;
}

int GuiDeviceCenter::EditDeviceGroup(QWidget*, const std::string&, int, int)
{
    return 0;
}

int GuiDeviceCenter::AddMplsCloud(const std::string&)
{
    return -1;
}
