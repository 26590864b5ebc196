/*
 * Deletes the map's own configuration copies of the checked devices. The constructor lists only
 * devices whose copy exists; accept() asks for confirmation, deletes file by file, locks the map
 * and has the validation refreshed. A row leaves the list only once its file is gone, so after a
 * partial failure the remaining checked rows are the ones to try again.
 */
#include "devicetools/dialogs/CClearMapCfgDlg.h"

#include "devicetools/dialogs/CStateListCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

#include <filesystem>

CClearMapCfgDlg::CClearMapCfgDlg(CTopologyBaseView* view, QWidget* parent) : CMapCfgListDlg(view, parent, true)
{
    setObjectName("CClearMapCfgDlg");
    setWindowTitle(QStringLiteral("Clear Map Configuration Files"));
    GetOkButton()->setText(QStringLiteral("Clear"));
    GetList()->setHeaderLabels({"Hostname", "In Map"});
    GetList()->setColumnWidth(0, 180);
    for (const MapDeviceFiles& d : MapConfigFiles::Devices(view))
        if (MapConfigFiles::Exists(d.mapCopy))
            AddRow(d, {QString::fromStdString(d.name), QString::fromStdString(MapConfigFiles::MapTime(d))});
}

void CClearMapCfgDlg::accept()
{
    graphics::CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!map)
        return;
    const std::vector<int> rows = GetList()->CheckedRows();
    if (rows.empty()) {
        platform::MessageBox(this, QStringLiteral("Please select some devices to clear!"));
        return;
    }
    const QString question =
        map->IsLock() ? QStringLiteral("The configuration files in the map are locked, are you sure you want to clear "
                                       "the selected device configuration files attached in the current map?")
                      : QStringLiteral("Are you sure you want to clear the selected device configuration files "
                                       "attached in the current map?");
    if (platform::MessageBox(this, question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    QStringList failed;
    // Goes from the highest row down because RemoveRow() moves the later rows up. With rows 1 and
    // 3 checked, removing 3 first leaves 1 valid; removing 1 first would turn the old row 3 into
    // row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        std::error_code ec;
        std::filesystem::remove(RowDevice(*it).mapCopy, ec);
        // Success is judged by whether the file is still there, not by ec, so a copy that had
        // already vanished counts as cleared.
        if (MapConfigFiles::Exists(RowDevice(*it).mapCopy))
            failed << QString::fromStdString(RowDevice(*it).name); // its row stays
        else
            RemoveRow(*it);
    }
    // The map ends up locked whatever its state was before, even if some files could not be
    // removed.
    map->SetLock(true);
    ValidateMap(true);
    if (!failed.isEmpty())
        platform::MessageBox(this, QStringLiteral("The configuration files of these devices could not be removed: ") +
                                       failed.join(", "));
    else
        platform::MessageBox(this, QStringLiteral("The selected configuration files attached to the current map have "
                                                  "been removed successfully."));
}
