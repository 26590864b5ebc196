#pragma once
// The property pane: a small toolbar, the property grid and the configuration
// text as the other view. It shows what the user selected (a device, an
// interface, a device's ACLs or route tables, a switch port, the project, the
// workspace, a path, a map or a map element) through one property object that
// it owns (the map and path centres build those of maps, elements and paths), and takes edits of
// the grid: a device's name and description go to the workspace (renamed in
// the model, stored in its database) and can be undone (Ctrl+Z in the pane).
// Its subscriber follows the device and path events; selecting the project
// or a path through the UI-action manager shows its properties. Owned by its Qt
// parent (the docking pane). GUI thread only.
#include "outside/basekit/EventSubscriber.h"
#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class CBaseProperty;
class CTopologyBaseView;
class QXGuid2;
namespace graphics {
class CCompBase;
class CNetMap;
} // namespace graphics
class CPropertyGrid;
class QAction;
class QPlainTextEdit;
class QToolBar;
class QUndoStack;

class CPropertyBar : public QWidget {
    Q_OBJECT
public:
    enum Kind { kDevice = 0, kInterface = 1, kAcls = 2, kAcl = 3, kRouteTables = 4, kRouteTable = 5 };

    explicit CPropertyBar(QWidget* parent = nullptr);
    ~CPropertyBar() override;

    // --- showing ---
    void ShowProperty(std::unique_ptr<CBaseProperty> property, bool activate);
    void ShowDeviceProperty(const char* device, bool activate);
    void ShowInterfaceProperty(const char* device, const char* interfaceName, int type, bool activate,
                               const void* label);
    void ShowACLProperty(const char* device, int type, bool activate);
    void ShowACLNodeProperty(const char* device, const char* acl, int type, bool activate);
    void ShowRTProperty(const char* device, int type, bool activate);
    void ShowRTNodeProperty(const char* device, const char* table, int type, bool activate);
    void ShowSwitchPortProperty(const char* switchName, const char* port, bool activate);
    void ShowProjectProperty(bool activate);
    void ShowBaselineProperty(bool activate);
    // A selected map element: a switch port, a device, a label that names an
    // interface of a known device, else the element itself.
    void ShowComponentProperty(const graphics::CCompBase* component, bool activate,
                               CTopologyBaseView* ownerView = nullptr);
    void ShowMapProperty(const graphics::CNetMap* map, CTopologyBaseView* ownerView, bool activate);
    // A path the path centre keeps, by its number (0: nothing).
    void ShowPathProperty(int path, bool activate);
    void ShowEmptyGrid();
    void ClearProperty(QWidget* owner);
    void ResetShownKind() { m_kind = kDevice; }
    void RefreshDeviceProperty(const char* device);
    // Fills the grid again (keeping its items) when it shows that path.
    void RefreshPathProperty(const QXGuid2& path);

    // --- what the pane shows ---
    CBaseProperty* GetProperty() const { return m_property.get(); }
    CPropertyGrid* GetGrid() const { return m_grid; }
    QPlainTextEdit* GetConfigWindow() const { return m_config; }
    QUndoStack* GetUndoStack() const { return m_undo; }
    const QString& GetShownName() const { return m_shownName; }
    int GetShownType() const { return m_shownType; }
    int GetShownKind() const { return m_kind; }
    bool IsGridAllowed() const { return m_gridAllowed; }
    bool IsConfigAvailable() const { return m_configAvailable; }

    // Help for the pane (F1): an explicit context id as given, else the map's
    // help while a whole map is shown (0x60000 + 1); 0 when there is none.
    using HelpCall = std::function<void(UINT contextId)>;
    void SetHelpCall(HelpCall call) { m_help = std::move(call); }
    LRESULT OnCommandHelp(LPARAM helpId);
    bool IsMapHelp() const { return m_mapHelp; }

    // Commands of the toolbar.
    void OnPropertiesDefault();
    void OnPropertiesConf();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Subscriber;
    class ProjectUiAction;
    class PathUiAction;
    void SetFlags(bool grid, bool config, bool third, bool fourth);
    void ShowGrid(bool grid);
    void ShowConfigNode(int kind, const char* device, const char* second, int type, bool activate);
    void LoadConfigText();
    bool OnGridEdit(int id, const QString& value);
    void UpdateActions();

    QToolBar* m_toolbar;          // child
    CPropertyGrid* m_grid;        // child
    QPlainTextEdit* m_config;     // child
    QUndoStack* m_undo;           // child
    QAction* m_defaultAction;     // child of the toolbar
    QAction* m_confAction;
    QAction* m_deltaAction;
    QString m_shownName;
    int m_shownType = 0;
    QString m_secondName;
    int m_kind = kDevice;
    QPointer<QWidget> m_owner;
    std::unique_ptr<CBaseProperty> m_property;
    bool m_mapHelp = false;
    std::unique_ptr<Subscriber> m_subscriber;
    // Registered with the UI-action manager while the pane lives.
    std::unique_ptr<ProjectUiAction> m_projectAction;
    std::unique_ptr<PathUiAction> m_pathAction;
    bool m_gridAllowed = true;
    bool m_configAvailable = false;
    bool m_third = false;
    bool m_fourth = true;
    HelpCall m_help;
};
