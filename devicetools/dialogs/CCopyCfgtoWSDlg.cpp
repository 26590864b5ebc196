/*
 * Lists the devices that have a configuration copy in the map and hands the checked copies to
 * GuiBaselineCenter for import into the workspace. accept() collects names and paths from the same
 * rows: the names serve the optional backup map, the paths the import. The dialog closes only when
 * the import reports success.
 */
#include "devicetools/dialogs/CCopyCfgtoWSDlg.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/dialogs/CStateListCtrl.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

CCopyCfgtoWSDlg::CCopyCfgtoWSDlg(CTopologyBaseView* view, QWidget* parent) : CMapCfgListDlg(view, parent, true)
{
    setObjectName("CCopyCfgtoWSDlg");
    setWindowTitle(QStringLiteral("Copy Configuration Files to Workspace"));
    GetOkButton()->setText(QStringLiteral("Copy"));
    GetList()->setHeaderLabels({"Hostname", "In Map", "In Workspace"});
    GetList()->setColumnWidth(0, 180);
    GetList()->setColumnWidth(1, 150);
    m_backup = new QCheckBox(QStringLiteral("Create a new map to back up the current configurations"), this);
    m_backup->setObjectName("6658");
    // Index 1 puts the check box between the list, at 0, and the button row, which moves to 2.
    GetLayout()->insertWidget(1, m_backup);
    for (const MapDeviceFiles& d : MapConfigFiles::Devices(view))
        if (MapConfigFiles::Exists(d.mapCopy))
            AddRow(d, {QString::fromStdString(d.name), QString::fromStdString(MapConfigFiles::MapTime(d)),
                       QString::fromStdString(MapConfigFiles::WorkspaceTime(d))});
}

void CCopyCfgtoWSDlg::accept()
{
    if (!WorkspaceConfigOps::GetFileSystem() || !m_view)
        return;
    std::vector<std::string> names;
    std::vector<std::string> paths;
    for (int row : GetList()->CheckedRows()) {
        names.push_back(RowDevice(row).name);
        paths.push_back(RowDevice(row).mapCopy);
    }
    if (paths.empty()) {
        platform::MessageBox(this, QStringLiteral("Please select some devices to copy."));
        return;
    }
    // Has to come before the import, so that the devices are drawn while the workspace still holds
    // its current files.
    if (m_backup->isChecked()) {
        CTopologyBaseView* backup = GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
        if (backup)
            for (const std::string& name : names)
                backup->AutoDiagramDevice(name, 0, 0, 0);
    }
    // count is filled by the call and not used here. If the import returns false, the rows and
    // their checks stay as they were for another try.
    int count = 0;
    if (GuiBaselineCenter::Instance()->ImportMapConfigFiles(paths, count, this))
        QDialog::accept();
}
