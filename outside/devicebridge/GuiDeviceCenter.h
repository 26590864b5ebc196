#pragma once
// The centre of device groups, end systems and MPLS clouds of the open
// workspace (kept in its store: CBaseline's group manager, cloud store and
// end-system store). Its commands ask the user through dialogs, tell what
// failed in a message box and the log, and change nothing when cancelled.
// Without an open workspace they say so and answer failure. The device list
// (the devices picked for later commands) lives for the session.
// Instance() answers an installed creator's object first. GUI thread only.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <optional>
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

    // Lets the user pick device groups: lists gets each picked group's
    // member names, applyColours whether their colours are to be used.
    // False when cancelled or the workspace has no groups (then told).
    virtual bool PickDeviceGroups(std::vector<std::vector<std::string>>& lists, bool& applyColours, void* view,
                                  const std::string& title, int mode, std::vector<std::vector<std::string>>& other,
                                  int flags, bool multi);
    // The device group manager dialog; false without a workspace.
    virtual bool ManageDeviceGroups(bool modal);
    // The properties of the group of that name (a new group for an empty
    // name): 1 when the user stored it, 0 when cancelled or there is no
    // such group.
    virtual int EditDeviceGroup(QWidget* parent, const std::string& name, int a, int b);
    int NewDeviceGroup() { return EditDeviceGroup(nullptr, std::string(), 0, 1); }
    // Deletes a user's group after asking; system groups are refused. True
    // when deleted.
    virtual bool DeleteDeviceGroup(QWidget* parent, const std::string& name);
    // The groups from or into a comma-separated file the user chooses
    // (DeviceGroupCsv); true when done.
    virtual bool ImportDeviceGroups(QWidget* parent);
    virtual bool ExportDeviceGroups(QWidget* parent);

    // The dialog of the MPLS cloud of that name (a new cloud for an empty or
    // unknown name): 1 when stored, 0 when cancelled, -1 without a workspace.
    virtual int AddMplsCloud(const std::string& name);
    // Deletes the cloud after asking; true when deleted.
    virtual bool DeleteMplsCloud(QWidget* parent, const std::string& name);

    // A new end-system server through its settings dialog; the server
    // stored (and built into the network model), or nothing when cancelled
    // or without a workspace.
    struct ServerRecord {
        std::string name;
        int id = 0;
    };
    virtual std::optional<ServerRecord> EditServerSettings();
    // The settings dialog of the workspace's end system of that name; true
    // when changed (and built into the network model).
    virtual bool EditEndSystem(QWidget* parent, const std::string& name);

    // The user's device list (the devices picked for later commands), kept for the session.
    virtual bool AddToDeviceList(const std::vector<DeviceListItem>& items, QWidget* parent, const std::string& text);
    virtual bool RemoveFromDeviceList(const std::vector<DeviceListItem>& items);
    const std::vector<DeviceListItem>& GetDeviceList() const { return m_deviceList; }

private:
    std::vector<DeviceListItem> m_deviceList;
};
