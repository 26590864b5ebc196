/*
 * Fills a three-column report with a row for each compared device that is still on the map, and
 * offers commands on those rows. A row joins two separate results: the map's stored comparison
 * with the workspace, and a fresh line-by-line comparison of the device's configuration file kept
 * with the map against the one in the workspace. The row's texts are also its data, since the
 * context menu reads them back to decide which commands apply and which device they act on. Map
 * access goes through the attached view, so AttachView comes first and Refresh then builds the
 * rows; without a view or a map the report stays empty.
 */
#include "mapview/panes/CValidateMapPaneDlg.h"

#include "mapview/dialogs/CMapElementDeffDlg.h"
#include "devicetools/dialogs/CClearMapCfgDlg.h"
#include "devicetools/dialogs/CCopyCfgtoWSDlg.h"
#include "devicetools/dialogs/CDlgCfgUpdatetoMap.h"
#include "devicetools/viewer/ConfigCompareView.h"
#include "devicetools/viewer/DeviceConfigFileOpener.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/Document.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// One launcher shared by all panes of the process. It starts out empty, and then the Compare
// command opens the built-in compare view.
CValidateMapPaneDlg::CompareLauncher& Launcher()
{
    static CValidateMapPaneDlg::CompareLauncher launcher;
    return launcher;
}

bool Exists(const std::string& path)
{
    // The error code overload keeps a failing lookup from throwing; it gives false instead. A
    // directory is not a regular file, so it counts as missing as well.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file's creation time where the file system keeps one, else its last
// change, as "%Y-%m-%d %H:%M:%S" local time; empty when it cannot be read.
std::string CreationTime(const std::string& path)
{
    struct statx sx {};
    std::time_t when = 0;
    // An empty path fails here too, so callers may pass the path of a missing file and get an
    // empty text back.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return {};
    // The mask tells which times the file system really filled in. Without the test, a missing
    // creation time would read as zero and show as 1970.
    when = (sx.stx_mask & STATX_BTIME) ? static_cast<std::time_t>(sx.stx_btime.tv_sec)
                                       : static_cast<std::time_t>(sx.stx_mtime.tv_sec);
    std::tm local {};
    if (!::localtime_r(&when, &local))
        return {};
    char text[32];
    // The text takes 19 characters and its terminator, well within the 32. When strftime returns 0
    // the buffer's content is undefined, so it must not be used.
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? std::string(text) : std::string();
}

// A device type that carries configuration files: the layer-3 devices and
// the switches.
bool HasConfigurationAction(int deviceType)
{
    // A type without a main type gives a negative number and is then judged by its own value: 1001
    // with no main type still passes the range test below.
    int main = QXDeviceFactory::Instance()->GetMainType(deviceType);
    if (main < 0)
        main = deviceType;
    return (main >= 1000 && main <= 1002) || main == 1009;
}

} // namespace

// Each label is a single argument, so the run of spaces inside it survives without quoting.
std::vector<std::string> CValidateMapPaneDlg::CompareRequest::Arguments() const
{
    return {leftPath, "-dl", leftLabel, rightPath, "-dr", rightLabel};
}

// Replaces the launcher for every pane, including those already open; an empty one brings the
// built-in compare view back.
void CValidateMapPaneDlg::SetCompareLauncher(CompareLauncher launcher)
{
    Launcher() = std::move(launcher);
}

CValidateMapPaneDlg::CValidateMapPaneDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CValidateMapPaneDlg"));
    // The object name is the control's id as text, by which a button can be looked up among the
    // pane's children. The pane is the parent and deletes the buttons.
    const auto button = [this](UINT id, const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::number(id));
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    m_lock = button(5, QStringLiteral("Lock"), QStringLiteral("Lock / Unlock"));
    m_files = button(242, QStringLiteral("Config Files"), QString());
    m_files->setArrowType(Qt::DownArrow);
    m_files->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_validate = button(271, QStringLiteral("Validate"), QString());
    m_update = button(370, QStringLiteral("Update"), QString());
    m_helpButton = button(6379, QStringLiteral("?"), QStringLiteral("Help"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("6272"));
    QFont small = m_label->font();
    small.setPixelSize(10);
    m_label->setFont(small);

    m_report = new QTreeWidget(this);
    m_report->setObjectName(QStringLiteral("101"));
    m_report->setHeaderLabels({QStringLiteral("Device in Map"), QStringLiteral("Map Element"),
                               QStringLiteral("Configuration")});
    for (int c = 0; c < 3; ++c)
        m_report->setColumnWidth(c, 120);
    m_report->setRootIsDecorated(false);
    // ShowRowMenu acts on exactly one selected row, which this mode matches.
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this policy the tree never emits customContextMenuRequested, and the row menu would
    // not open.
    m_report->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(m_files);
    top->addWidget(m_label, 1);
    top->addWidget(m_lock);
    top->addWidget(m_validate);
    top->addWidget(m_update);
    top->addWidget(m_helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_report, 1);

    connect(m_lock, &QToolButton::clicked, this, &CValidateMapPaneDlg::ToggleLock);
    connect(m_files, &QToolButton::clicked, this, &CValidateMapPaneDlg::ShowFilesMenu);
    // The view is tested at each click, not when connecting, because it is attached after
    // construction and can be detached again.
    connect(m_validate, &QToolButton::clicked, this, [this] {
        if (m_view)
            m_view->OnCmdMsg(ID_VALIDATEMAP_EXEXUTE, 0, nullptr, nullptr);
    });
    connect(m_update, &QToolButton::clicked, this, [this] {
        if (!m_view)
            return;
        CDlgCfgUpdatetoMap dialog(m_view, this);
        platform::DoModal(dialog);
    });
    connect(m_helpButton, &QToolButton::clicked, this, [this] {
        if (m_help)
            m_help(kDialogId + 0x20000);
    });
    connect(m_report, &QTreeWidget::customContextMenuRequested, this, &CValidateMapPaneDlg::ShowRowMenu);
}

// Null detaches the view and drops its rows. Attaching a view only brings the lock button up to
// date; the rows come from Refresh.
void CValidateMapPaneDlg::AttachView(CTopologyBaseView* view)
{
    m_view = view;
    if (!view)
        m_report->clear();
    // No view, or a view without a map, shows as unlocked.
    SetLockState(view && view->GetNetMap() && view->GetNetMap()->IsLock());
}

CTopologyBaseView* CValidateMapPaneDlg::GetView() const
{
    return m_view;
}

// Only records and shows the state; the map itself is changed in ToggleLock. The recorded value
// also picks the wording in the files menu.
void CValidateMapPaneDlg::SetLockState(bool locked)
{
    m_locked = locked;
    // Bitmap 3545 shows a locked map, 3546 an unlocked one.
    m_lock->setText(locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));
    m_lock->setProperty("bitmap", locked ? 3545 : 3546);
}

// With rerun the map compares its devices with the workspace again; without it the rows are
// rebuilt from the results the map already holds. The configuration column is worked out from the
// files in both cases.
void CValidateMapPaneDlg::Refresh(bool rerun)
{
    // Cleared before the map is tested, so that no rows of an earlier map remain when there is
    // none now.
    m_report->clear();
    graphics::CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!map)
        return;
    if (rerun) {
        if (const graphics::IMapWorkspace* workspace = m_view->GetMapWorkspace())
            map->CompareAllDevicesBetweenMapAndWorkspace(*workspace);
    }
    const graphics::CMapCompFinder finder(map);
    for (const auto& [name, result] : map->GetCompareResults()) {
        const graphics::CCompDevice* device = finder.FindDevice(name, false);
        if (!device)
            continue; // no longer on the map
        // Devices that carry no configuration get the fixed text and cost no file access.
        const std::string config =
            HasConfigurationAction(device->GetType()) ? GetConfigState(name) : std::string(kNotApplicable);
        // Constructing the item with the tree as parent appends it and hands over ownership. The
        // texts must stay these constants, because IsRowCommandEnabled compares against them.
        new QTreeWidgetItem(m_report, {QString::fromStdString(name),
                                       QString::fromLatin1(result.changed ? kChanged : kUnchanged),
                                       QString::fromStdString(config)});
    }
}

std::string CValidateMapPaneDlg::MapCopyPath(const std::string& deviceName) const
{
    if (!m_view)
        return {};
    return MapUtil::GetMapConfigPathOfDevice(m_view->GetMapFilePath().GetFilePath(), deviceName);
}

// Any missing link in the chain (network, model, device record, file name, file system) gives an
// empty path, which CompareConfigFiles then treats as a missing file.
std::string CValidateMapPaneDlg::WorkspacePath(const std::string& deviceName) const
{
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    const ConfDeviceInfo* record = model ? model->getDevice(deviceName, true) : nullptr;
    QXFileSystem* files = GetCurrBaselineFileSystem();
    if (!record || record->configFileName.empty() || !files)
        return {};
    return files->GetConfigFilePath(record->configFileName, DeviceTypeCode::KindOf(*record), false);
}

std::string CValidateMapPaneDlg::CompareConfigFiles(const std::string& mapCopy, const std::string& workspaceFile)
{
    // A copy whose path names no file is missing too.
    const bool inMap = Exists(mapCopy);
    const bool inWorkspace = Exists(workspaceFile);
    // Tested first, since either of the single tests below would otherwise report a file missing
    // on both sides as missing on one only.
    if (!inMap && !inWorkspace)
        return kNotInBoth;
    if (!inMap)
        return kNotInMap;
    if (!inWorkspace)
        return kNotInWorkspace;
    std::ifstream left(mapCopy, std::ios::binary);
    std::ifstream right(workspaceFile, std::ios::binary);
    // A file that cannot be read cannot be shown to match.
    if (!left || !right)
        return kChanged;
    std::string a, b;
    // Both files are read one line per pass, so they stay in step. With "x\ny\n" against "x" the
    // first pass matches and the second finds a line on the left only, which means changed. Two
    // empty files end together on the first pass and are unchanged.
    for (;;) {
        const bool moreLeft = static_cast<bool>(std::getline(left, a));
        const bool moreRight = static_cast<bool>(std::getline(right, b));
        // Unchanged needs both files to run out in the same pass and at their real end; a read
        // error leaves eof unset and counts as changed. getline drops the newline, so "x\n" equals
        // "x", while a carriage return stays in the line and makes a difference.
        if (!moreLeft || !moreRight)
            return moreLeft == moreRight && left.eof() && right.eof() ? kUnchanged : kChanged;
        if (a != b)
            return kChanged;
    }
}

std::string CValidateMapPaneDlg::GetConfigState(const std::string& deviceName) const
{
    return CompareConfigFiles(MapCopyPath(deviceName), WorkspacePath(deviceName));
}

// Decides from the row's texts alone. With kNotInMap, for example, the workspace file can be
// viewed, but the map's file and the comparison are off. The element difference depends on the
// element column only, whatever the state of the files.
bool CValidateMapPaneDlg::IsRowCommandEnabled(RowCommand command, const std::string& config,
                                              const std::string& element)
{
    const bool none = config == kNotInBoth || config == kNotApplicable;
    switch (command) {
    case kViewWorkspace:
        return !none && config != kNotInWorkspace;
    case kViewMap:
        return !none && config != kNotInMap;
    case kCompare:
        return !none && config != kNotInMap && config != kNotInWorkspace;
    case kElementDifference:
        return element == kChanged;
    }
    return false;
}

// The workspace file is always on the left and the map's copy on the right. A file that cannot be
// read leaves its label ending in the eight spaces, with no time after them.
CValidateMapPaneDlg::CompareRequest CValidateMapPaneDlg::MakeCompareRequest(const std::string& deviceName) const
{
    const std::string spaces(8, ' ');
    CompareRequest request;
    request.leftPath = WorkspacePath(deviceName);
    request.leftLabel = "in Workspace" + spaces + CreationTime(request.leftPath);
    request.rightPath = MapCopyPath(deviceName);
    const std::string mapName = m_view ? m_view->GetMapFilePath().GetMapName(true) : std::string();
    request.rightLabel = "in " + mapName + spaces + CreationTime(request.rightPath);
    return request;
}

// Columns 1 and 2 are the element and configuration texts in the order Refresh writes them;
// changing the columns means changing these indexes too. The menu has no parent, so the caller
// owns it.
std::unique_ptr<QMenu> CValidateMapPaneDlg::MakeRowMenu(const QTreeWidgetItem& row) const
{
    const std::string element = row.text(1).toStdString();
    const std::string config = row.text(2).toStdString();
    auto menu = std::make_unique<QMenu>();
    const auto add = [&](RowCommand id, const char* text) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        // The command travels in the action's data, from which ShowRowMenu takes it for
        // RunRowCommand.
        action->setData(static_cast<int>(id));
        action->setEnabled(IsRowCommandEnabled(id, config, element));
    };
    add(kViewWorkspace, "View Workspace Configuration");
    add(kViewMap, "View Map Configuration");
    add(kCompare, "Compare Configurations");
    menu->addSeparator();
    add(kElementDifference, "View Map Element Difference");
    return menu;
}

// Does not test whether the command applies to the row; it relies on the menu, where a disabled
// action cannot be chosen.
void CValidateMapPaneDlg::RunRowCommand(int command, const QTreeWidgetItem& row)
{
    const std::string name = row.text(0).toStdString();
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    switch (command) {
    case kViewWorkspace: {
        // The two view commands differ only in this context: no view for the workspace's
        // configuration, the attached view for the map's.
        MapOpContext context{network, nullptr};
        DeviceConfigFileOpener(name.c_str(), 0, &context).ShowConfigFile(0, nullptr);
        break;
    }
    case kViewMap: {
        MapOpContext context{network, m_view};
        DeviceConfigFileOpener(name.c_str(), 0, &context).ShowConfigFile(0, nullptr);
        break;
    }
    case kCompare: {
        const CompareRequest request = MakeCompareRequest(name);
        if (Launcher())
            Launcher()(request);
        else
            ConfigCompareView::Start(QString::fromStdString(request.leftPath),
                                     QString::fromStdString(request.leftLabel),
                                     QString::fromStdString(request.rightPath),
                                     QString::fromStdString(request.rightLabel), window());
        break;
    }
    case kElementDifference: {
        CMapElementDeffDlg dialog(m_view, name, window());
        platform::DoModal(dialog);
        break;
    }
    default:
        break;
    }
}

void CValidateMapPaneDlg::ShowRowMenu(const QPoint& at)
{
    const QList<QTreeWidgetItem*> selected = m_report->selectedItems();
    if (selected.size() != 1)
        return;
    // The menu owns its actions, so it has to outlive the reading of the chosen action's data
    // below.
    const std::unique_ptr<QMenu> menu = MakeRowMenu(*selected.front());
    // The position arrives in the viewport's coordinates, hence the mapping from the viewport and
    // not from the tree. Dismissing the menu gives null and runs nothing.
    if (QAction* chosen = menu->exec(m_report->viewport()->mapToGlobal(at)))
        RunRowCommand(chosen->data().toInt(), *selected.front());
}

void CValidateMapPaneDlg::ToggleLock()
{
    graphics::CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!map)
        return;
    // Flips the map's own state instead of the pane's m_locked, and the button is set from the map
    // afterwards, so the two agree even if the lock was changed elsewhere.
    map->SetLock(!map->IsLock());
    // The lock is part of what the map holds, so both the map and its document are marked as
    // changed.
    map->SetModified(true);
    if (platform::Document* doc = m_view->GetDocument())
        doc->SetModifiedFlag(true);
    SetLockState(map->IsLock());
}

// The dialogs work on the attached view, so nothing runs without one; an unknown command is
// ignored.
void CValidateMapPaneDlg::RunMenuCommand(int command)
{
    if (!m_view)
        return;
    if (command == kCopyToWorkspace) {
        CCopyCfgtoWSDlg dialog(m_view, this);
        platform::DoModal(dialog);
    } else if (command == kClearMapFiles) {
        CClearMapCfgDlg dialog(m_view, this);
        platform::DoModal(dialog);
    } else if (command == kToggleLock) {
        ToggleLock();
    }
}

void CValidateMapPaneDlg::ShowFilesMenu()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Copy Config Files in Map to Workspace"))->setData(int(kCopyToWorkspace));
    menu.addAction(QStringLiteral("Clear Config Files in Map"))->setData(int(kClearMapFiles));
    menu.addAction(m_locked ? QStringLiteral("Unlock Config Files in Map") : QStringLiteral("Lock Config Files in Map"))
        ->setData(int(kToggleLock));
    // The point is the button's lower left corner, so the menu drops down beneath it.
    if (QAction* chosen = menu.exec(m_files->mapToGlobal(QPoint(0, m_files->height()))))
        RunMenuCommand(chosen->data().toInt());
}
