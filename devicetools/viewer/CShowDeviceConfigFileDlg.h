#pragma once
// The viewer of one device's configuration file: syntax colours, the location combo (the
// workspace's file, the map's copy, any other file of the device), the filter combo (one
// interface, routing protocol or access list), Find, Save through the workspace model, Copy to
// Workspace / Copy to Map, and Compare.
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "devicetools/viewer/ConfigFileEntry.h"

#include <vector>

class ConfigHighlighter;
class QComboBox;
class QAction;

class CShowDeviceConfigFileDlg : public CShowFileContentDlg {
    Q_OBJECT
public:
    explicit CShowDeviceConfigFileDlg(QWidget* parent = nullptr);

    void SetDeviceName(const QString& name);
    const QString& GetDeviceName() const { return m_name; }
    void SetOwner(int owner) { m_owner = owner; }
    // The map whose copy is offered (folder of the map's configuration copies).
    void SetMapConfigFolder(const QString& folder, const QString& mapName);

    QComboBox* GetLocationCombo() const { return m_location; }
    QComboBox* GetFilterCombo() const { return m_filter; }
    QAction* GetCopyAction() const { return m_copy; }
    const QString& GetWorkspacePath() const { return m_workspacePath; }

    void ChooseFilter(int index);
    void ChooseLocation(int index);
    bool CopyFile();
    void Compare();

    // The rule a browsed or edited file must keep: a configuration naming this device.
    bool IsConfigOfDevice(const QString& text) const;

protected:
    void OnAfterSetPath() override;
    SaveStep OnBeforeSave(QString& content) override;
    void OnAfterLoad() override;

private:
    void FillLocations();
    void FillFilters();
    bool AskSaveFirst();
    QString MapCopyPath() const;

    QString m_name;
    int m_type = 1021;
    int m_owner = 0;
    QString m_workspacePath;
    QString m_mapFolder;
    QString m_mapName;
    std::vector<ConfigFileEntry> m_locations;
    std::vector<int> m_filterKinds;
    QComboBox* m_location;
    QComboBox* m_filter;
    QAction* m_save;
    QAction* m_copy;
    ConfigHighlighter* m_highlighter;
    bool m_filling = false;
};

// Opens a configuration file in the viewer. An empty path means the device's workspace file.
// A file of 3 MiB or more asks first. Modeless: one viewer per path (an open one comes forward).
// The int argument is not read. Answers the viewer shown (null when none; a modal one is gone).
CShowDeviceConfigFileDlg* ShowDeviceConfigFile(const char* deviceName, bool modal, const std::string& path,
                                               bool editable, int unused, int owner, int row, const char* findText);
