#pragma once
// Picks two configurations of one device (the workspace's file, the copy of each open map, or a
// browsed file of the device) and compares them.
#include "devicetools/viewer/ConfigFileEntry.h"

#include <QDialog>

#include <vector>

class QComboBox;

class CCompareDeviceConfigFileDlg : public QDialog {
    Q_OBJECT
public:
    using Entry = ConfigFileEntry;

    explicit CCompareDeviceConfigFileDlg(QWidget* parent = nullptr);

    void SetPreferredPath(const QString& path) { m_preferred = path; }
    // Stores the name and, from the workspace model, the device's type and workspace file; fills
    // both combos.
    void SetDeviceName(const QString& name);

    QComboBox* GetFirstCombo() const { return m_first; }
    QComboBox* GetSecondCombo() const { return m_second; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The argument for one side: the path, and unless browsed, the option, label and file time.
    static QStringList SideArguments(const Entry& entry, const char* option);
    // A browsed file is taken when it is a configuration of the device.
    bool AcceptBrowsed(int comboIndex, const QString& path);

    void accept() override;

private:
    void Fill();
    void Choose(QComboBox* combo, int index);

    QString m_preferred;
    QString m_name;
    int m_type = 0;
    QString m_workspacePath;
    std::vector<Entry> m_entries;
    std::vector<QString> m_browsed; // per combo
    QComboBox* m_first;
    QComboBox* m_second;
};
