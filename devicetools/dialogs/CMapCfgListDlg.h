#pragma once
// The common frame of the map configuration-file dialogs: the map's device rows in a list
// (control 6656) and, for the check-box dialogs, the select-all toggle (button 242, the flag
// starts set: the first press unchecks every row).
#include "devicetools/dialogs/MapConfigFiles.h"

#include <QDialog>

class CStateListCtrl;
class CTopologyBaseView;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

class CMapCfgListDlg : public QDialog {
    Q_OBJECT
public:
    CMapCfgListDlg(CTopologyBaseView* view, QWidget* parent, bool checkBoxes);

    CStateListCtrl* GetList() const { return m_list; }
    QPushButton* GetToggleButton() const { return m_toggle; }
    QPushButton* GetOkButton() const;
    void ToggleSelectAll();

protected:
    // A row per device, first column the host name (checked when the list has check boxes).
    void AddRow(const MapDeviceFiles& device, const QStringList& columns);
    const MapDeviceFiles& RowDevice(int row) const { return m_rows.at(row); }
    void RemoveRow(int row);
    void ValidateMap(bool again);
    QVBoxLayout* GetLayout() const { return m_layout; }
    QDialogButtonBox* GetButtons() const { return m_buttons; }

    CTopologyBaseView* m_view;

private:
    bool m_checkBoxes;
    bool m_selectAll = true;
    std::vector<MapDeviceFiles> m_rows;
    CStateListCtrl* m_list;
    QPushButton* m_toggle = nullptr;
    QVBoxLayout* m_layout;
    QDialogButtonBox* m_buttons;
};
