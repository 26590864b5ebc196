#pragma once
// Makes a new MPLS cloud or changes one: its name, description and the
// workspace devices attached to it. OK stores the cloud; what the store
// refuses is shown and the dialog stays open. Modal, GUI thread only.
#include <QDialog>

#include "outside/worksetstore/CMplsCloudStore.h"

class DeviceChoiceList;
class GlobalNetworkInfo;
class QLineEdit;

class MplsCloudDlg : public QDialog {
public:
    // cloud: the cloud to change, or null for a new one.
    MplsCloudDlg(CMplsCloudStore& clouds, const MplsCloud* cloud, const GlobalNetworkInfo* model,
                 QWidget* parent = nullptr);

    // The id of the cloud stored by OK (0 before).
    int GetCloudId() const { return m_id; }

    void accept() override;

private:
    CMplsCloudStore& m_clouds;
    int m_id = 0;
    int m_editing;
    QLineEdit* m_name;
    QLineEdit* m_description;
    DeviceChoiceList* m_devices;
};
