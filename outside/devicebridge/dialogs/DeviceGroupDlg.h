#pragma once
// Makes a new device group or changes one: its name, description, whether its
// colour is used on maps, and its members, picked from the workspace's
// devices. OK stores the group through the group manager; what the manager
// refuses is shown and the dialog stays open. Modal, GUI thread only.
#include <QDialog>

#include <string>

class CDeviceGroupManager;
class DeviceChoiceList;
class GlobalNetworkInfo;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
namespace netmodel {
class DeviceList;
}

class DeviceGroupDlg : public QDialog {
public:
    // group: the group to change, or null for a new one.
    DeviceGroupDlg(CDeviceGroupManager& groups, netmodel::DeviceList* group, const GlobalNetworkInfo* model,
                   QWidget* parent = nullptr);

    // The group stored by OK (null before).
    netmodel::DeviceList* GetGroup() const { return m_stored; }

    void accept() override;

private:
    CDeviceGroupManager& m_groups;
    netmodel::DeviceList* m_group;
    netmodel::DeviceList* m_stored = nullptr;
    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    QCheckBox* m_useColor;
    DeviceChoiceList* m_members;
};
