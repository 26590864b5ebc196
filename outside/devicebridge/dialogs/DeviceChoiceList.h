#pragma once
// A list of the workspace's devices with a check box each, for the dialogs
// that pick devices (group members, the devices of an MPLS cloud, devices to
// remove). Owned by its dialog (Qt parent).
#include <QListWidget>

#include <string>
#include <vector>

class GlobalNetworkInfo;

// A device as the lists show it: its name and its device type (the sub type
// of the device records; 1004 for an end system).
struct DeviceChoice {
    std::string name;
    int type = 0;
};

class DeviceChoiceList : public QListWidget {
public:
    explicit DeviceChoiceList(QWidget* parent = nullptr);

    // The devices of the model in its order (none for null).
    static std::vector<DeviceChoice> DevicesOf(const GlobalNetworkInfo* model);

    // One item per device, checked when its name is in checked; names of
    // checked that are no device are listed too (checked), so that nothing
    // of what was chosen before is lost unseen.
    void SetDevices(const std::vector<DeviceChoice>& devices, const std::vector<std::string>& checked);
    std::vector<DeviceChoice> Checked() const;
    // Checks the devices of these names (test and keyboard use).
    void Check(const std::vector<std::string>& names, bool on = true);
};
