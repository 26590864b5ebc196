#pragma once
// Lets the user pick the devices to remove from the workspace: its devices
// with a check box each. Modal, GUI thread only.
#include <QDialog>

#include <string>
#include <vector>

class DeviceChoiceList;
class GlobalNetworkInfo;

class RemoveDevicesDlg : public QDialog {
public:
    explicit RemoveDevicesDlg(const GlobalNetworkInfo* model, QWidget* parent = nullptr);

    std::vector<std::string> GetChosen() const;
    void accept() override;

private:
    DeviceChoiceList* m_devices;
};
