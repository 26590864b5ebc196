#pragma once
// The centre of device groups, end systems and MPLS clouds. This workspace store keeps no device
// groups: picking one is always cancelled (false) and the other operations do nothing. The device
// list lives for the session. Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class QWidget;

// A device named in lists handed to the centres.
struct DeviceListItem {
    std::string name;
    int type = 0;
};

class GuiDeviceCenter : public CQXAdaptorBase {
public:
    static GuiDeviceCenter* Instance();

    const char* GetDllKey() const override;

    // Lets the user pick device groups; false when cancelled (always: no groups are kept).
    virtual bool PickDeviceGroups(std::vector<std::vector<std::string>>& lists, bool& applyColours, void* view,
                                  const std::string& title, int mode, std::vector<std::vector<std::string>>& other,
                                  int flags, bool multi);
    virtual bool ManageDeviceGroups(bool modal);
    virtual int EditDeviceGroup(QWidget* parent, const std::string& name, int a, int b);
    // The new cloud's id; -1 when none is made.
    virtual int AddMplsCloud(const std::string& name);
    // The user's device list (the devices picked for later commands), kept for the session.
    virtual bool AddToDeviceList(const std::vector<DeviceListItem>& items, QWidget* parent, const std::string& text);
    virtual bool RemoveFromDeviceList(const std::vector<DeviceListItem>& items);
    const std::vector<DeviceListItem>& GetDeviceList() const { return m_deviceList; }

private:
    std::vector<DeviceListItem> m_deviceList;
};
