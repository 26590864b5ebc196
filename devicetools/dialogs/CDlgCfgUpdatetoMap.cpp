/*
 * Overwrites the map's configuration copies with the workspace's files for the listed devices. The
 * list has no check boxes, so the user confirms the whole set or nothing. accept() copies row by
 * row, refreshes the validation and closes the dialog only when no copy failed.
 */
#include "devicetools/dialogs/CDlgCfgUpdatetoMap.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/dialogs/CStateListCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>

CDlgCfgUpdatetoMap::CDlgCfgUpdatetoMap(CTopologyBaseView* view, QWidget* parent) : CMapCfgListDlg(view, parent, false)
{
    setObjectName("CDlgCfgUpdatetoMap");
    setWindowTitle(QStringLiteral("Regenerate Map Based on Workspace"));
    GetOkButton()->setText(QStringLiteral("Regenerate"));
    GetList()->setHeaderLabels({"Hostname", "Config File in Workspace", "Config File in Map"});
    // Devices without a copy in the map are listed too, because CopyOver() can create the file.
    for (const MapDeviceFiles& d : MapConfigFiles::Devices(view))
        AddRow(d, {QString::fromStdString(d.name), QString::fromStdString(MapConfigFiles::WorkspaceTime(d)),
                   QString::fromStdString(MapConfigFiles::MapTime(d))});
    GetList()->header()->resizeSections(QHeaderView::ResizeToContents);
}

void CDlgCfgUpdatetoMap::accept()
{
    graphics::CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!WorkspaceConfigOps::GetFileSystem() || !map)
        return;
    const QString question =
        map->IsLock() ? QStringLiteral("The configuration files in the map are locked, are you sure you want to update "
                                       "configuration files in the map?")
                      : QStringLiteral("Are you sure you want to update configuration files in the map?");
    if (platform::MessageBox(this, question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    QStringList failed;
    for (int row = 0; row < GetList()->topLevelItemCount(); ++row) {
        const MapDeviceFiles& d = RowDevice(row);
        // Uses the column's text as the test for a missing workspace file, so this literal must
        // match what WorkspaceTime() returns. Such a device keeps its map copy and does not count
        // as failed.
        if (MapConfigFiles::WorkspaceTime(d) == "Not in workspace")
            continue;
        // A failure is noted and the loop goes on, so one unwritable copy does not hold up the
        // other devices.
        if (!MapConfigFiles::CopyOver(d.workspaceFile, d.mapCopy))
            failed << QString::fromStdString(d.name);
    }
    // The first call refreshes unconditionally, the second only if the validate pane is open by
    // then. Both run even after failures, since other copies may have changed.
    ValidateMap(false);
    ValidateMap(true);
    if (!failed.isEmpty()) {
        platform::MessageBox(this, QStringLiteral("The map copies of these devices could not be written: ") +
                                       failed.join(", "));
        return;
    }
    QDialog::accept();
}
