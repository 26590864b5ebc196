#pragma once
// The device groups of the workspace in a list, with the commands that make,
// change, delete, import and export them (through the device centre, which
// asks and tells the user). Modal, GUI thread only.
#include <QDialog>

class QListWidget;

class DeviceGroupManagerDlg : public QDialog {
public:
    explicit DeviceGroupManagerDlg(QWidget* parent = nullptr);

    // Lists the workspace's groups again.
    void Refresh();
    QString SelectedGroup() const;

private:
    QListWidget* m_list;
};
