#pragma once
// The validate-map pane: the devices of a map with two verdicts each, whether
// the device's map element differs from the workspace and whether the map's
// copy of its configuration file matches the workspace's file. From a row
// the user views either file, compares them, or opens the element
// difference dialog; the buttons lock or unlock the map's configuration
// files, copy, clear or update them, and validate again.
//
// The pane follows its view through a QPointer: a view that is destroyed
// leaves the pane empty and unbound. The host adaptor owns the pane (Qt
// parent). GUI thread only.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTopologyBaseView;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class CValidateMapPaneDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDialogId = 534;
    static constexpr const char* kChanged = "Changed";
    static constexpr const char* kUnchanged = "Unchanged";
    static constexpr const char* kNotInBoth = "Not in Map & Workspace";
    static constexpr const char* kNotInMap = "Not in Map";
    static constexpr const char* kNotInWorkspace = "Not in Workspace";
    static constexpr const char* kNotApplicable = "N/A";
    enum RowCommand { kViewWorkspace = 1, kViewMap = 2, kCompare = 3, kElementDifference = 4 };
    enum MenuCommand { kCopyToWorkspace = 1, kClearMapFiles = 2, kToggleLock = 34259 };

    // The two files of a comparison with their labels; the compare program
    // gets them as separate arguments.
    struct CompareRequest {
        std::string leftPath, leftLabel, rightPath, rightLabel;
        // {left, "-dl", left label, right, "-dr", right label}
        std::vector<std::string> Arguments() const;
    };
    using CompareLauncher = std::function<bool(const CompareRequest&)>;
    // Replaces the compare program (tests record); empty restores the
    // configuration viewer's compare (its program setting, else its own view).
    static void SetCompareLauncher(CompareLauncher launcher);

    explicit CValidateMapPaneDlg(QWidget* parent = nullptr);

    void AttachView(CTopologyBaseView* view);
    CTopologyBaseView* GetView() const;
    void SetLockState(bool locked);
    bool GetLockState() const { return m_locked; }
    // Rebuilds the rows; with rerun the map is compared with the workspace first.
    void Refresh(bool rerun);
    std::string GetConfigState(const std::string& deviceName) const;

    // The verdict on a map copy and a workspace file (empty path: missing).
    static std::string CompareConfigFiles(const std::string& mapCopy, const std::string& workspaceFile);
    // Which row commands a row offers, by its two verdicts.
    static bool IsRowCommandEnabled(RowCommand command, const std::string& config, const std::string& element);
    std::string MapCopyPath(const std::string& deviceName) const;
    std::string WorkspacePath(const std::string& deviceName) const;
    CompareRequest MakeCompareRequest(const std::string& deviceName) const;

    // The row menu of a row (owned by the caller) and its commands.
    std::unique_ptr<QMenu> MakeRowMenu(const QTreeWidgetItem& row) const;
    void RunRowCommand(int command, const QTreeWidgetItem& row);
    void RunMenuCommand(int command);
    void ToggleLock();

    QTreeWidget* GetReport() const { return m_report; }
    QToolButton* GetLockButton() const { return m_lock; }
    // The pane's help (its context id); none: the button does nothing.
    void SetHelp(std::function<void(unsigned contextId)> help) { m_help = std::move(help); }


private:
    void ShowRowMenu(const QPoint& at);
    void ShowFilesMenu();

    QPointer<CTopologyBaseView> m_view;
    bool m_locked = false;
    QToolButton* m_lock = nullptr;     // child
    QToolButton* m_files = nullptr;    // child
    QToolButton* m_validate = nullptr; // child
    QToolButton* m_update = nullptr;   // child
    QToolButton* m_helpButton = nullptr; // child
    QLabel* m_label = nullptr;         // child
    QTreeWidget* m_report = nullptr;   // child
    std::function<void(unsigned)> m_help;
};
