#pragma once
// Lets the user pick device groups (to put them on a map): the workspace's
// groups with a check box each, and whether the groups' colours are applied.
// Modal, GUI thread only.
#include <QDialog>

#include <string>
#include <vector>

class CDeviceGroupManager;
class QCheckBox;
class QListWidget;

class PickDeviceGroupsDlg : public QDialog {
public:
    // multi: more than one group may be picked.
    PickDeviceGroupsDlg(const CDeviceGroupManager& groups, const QString& title, bool multi,
                        QWidget* parent = nullptr);

    // After OK: each picked group's member names, in the groups' order.
    std::vector<std::vector<std::string>> GetPickedMembers() const;
    std::vector<std::string> GetPickedNames() const;
    bool IsApplyColours() const;

    void accept() override;

private:
    const CDeviceGroupManager& m_groups;
    QListWidget* m_list;
    QCheckBox* m_colours;
};
