#pragma once
// Regenerates the map's configuration copies from the workspace's files.
#include "devicetools/dialogs/CMapCfgListDlg.h"

class CDlgCfgUpdatetoMap : public CMapCfgListDlg {
    Q_OBJECT
public:
    CDlgCfgUpdatetoMap(CTopologyBaseView* view, QWidget* parent);
    void accept() override;
};
