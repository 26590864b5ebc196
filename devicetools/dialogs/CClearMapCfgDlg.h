#pragma once
// Removes the configuration copies that the map keeps for the checked devices.
#include "devicetools/dialogs/CMapCfgListDlg.h"

class CClearMapCfgDlg : public CMapCfgListDlg {
    Q_OBJECT
public:
    CClearMapCfgDlg(CTopologyBaseView* view, QWidget* parent);
    // Clear: the dialog stays open.
    void accept() override;
};
