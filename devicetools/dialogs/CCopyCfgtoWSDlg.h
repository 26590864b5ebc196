#pragma once
// Copies the configuration copies of the checked devices from the map into the workspace,
// optionally first keeping the workspace's current files on a new backup map.
#include "devicetools/dialogs/CMapCfgListDlg.h"

class QCheckBox;

class CCopyCfgtoWSDlg : public CMapCfgListDlg {
    Q_OBJECT
public:
    CCopyCfgtoWSDlg(CTopologyBaseView* view, QWidget* parent);
    QCheckBox* GetBackupCheck() const { return m_backup; }
    // Copy: closes with OK only when the workspace took the files.
    void accept() override;

private:
    QCheckBox* m_backup;
};
