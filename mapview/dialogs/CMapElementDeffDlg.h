#pragma once
// The map element difference dialog: for one device, each way its map
// element differs from the workspace, grouped by element type, with the link
// data and the values in the map and in the workspace (the map's comparison
// results). Modal; made on the stack by the validate-map pane.
#include <QDialog>

#include <string>

class CTopologyBaseView;
class QTreeWidget;

class CMapElementDeffDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1482;

    CMapElementDeffDlg(CTopologyBaseView* view, const std::string& deviceName, QWidget* parent = nullptr);

    QTreeWidget* GetReport() const { return m_report; }

private:
    QTreeWidget* m_report = nullptr; // child
};
