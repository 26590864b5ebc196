#include "outside/devicebridge/GuiDeviceCenter.h"

#include <algorithm>

GuiDeviceCenter* GuiDeviceCenter::Instance()
{
    static GuiDeviceCenter centre;
    return ResolveAdaptor(centre);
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

bool GuiDeviceCenter::AddToDeviceList(const std::vector<DeviceListItem>& items, QWidget*, const std::string&)
{
    for (const DeviceListItem& item : items) {
        const bool known = std::any_of(m_deviceList.begin(), m_deviceList.end(),
                                       [&](const DeviceListItem& d) { return d.name == item.name; });
        if (!known && !item.name.empty())
            m_deviceList.push_back(item);
    }
    return true;
}

bool GuiDeviceCenter::RemoveFromDeviceList(const std::vector<DeviceListItem>& items)
{
    const auto before = m_deviceList.size();
    for (const DeviceListItem& item : items)
        m_deviceList.erase(std::remove_if(m_deviceList.begin(), m_deviceList.end(),
                                          [&](const DeviceListItem& d) { return d.name == item.name; }),
                           m_deviceList.end());
    return m_deviceList.size() != before;
}
