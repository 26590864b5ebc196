/*
 * Shows one device's configuration and lets the user switch between its copies, narrow the text to
 * one part, save it and copy it between workspace and map. Each load through the base dialog's
 * SetFullPath calls back here twice: first the filter list is rebuilt, then the title, the
 * location entry and the copy direction are set. Whether the shown path equals the workspace path
 * decides how saving and copying work. The device name, owner and map folder have to be set before
 * the first load, because the location list is built then and kept. The m_filling flag marks the
 * times when the code itself changes the combos.
 */
#include "devicetools/viewer/CShowDeviceConfigFileDlg.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/dialogs/CCompareDeviceConfigFileDlg.h"
#include "devicetools/viewer/ConfigCompareView.h"
#include "devicetools/viewer/ConfigHighlighter.h"
#include "outside/confparse/QXParserGetConfig.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include <sstream>

namespace {

constexpr const char* kCaption = "Ferranox Deskhall";

QString ModifiedTime(const QString& path)
{
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString UniformLineEnds(QString text)
{
    // The pair is replaced first; the other way round each CR LF would become two line feeds and
    // double the lines.
    text.replace("\r\n", "\n").replace('\r', '\n');
    return text;
}

bool SamePath(const QString& a, const QString& b)
{
    // An empty first path equals nothing, so an unset path never counts as the workspace's file or
    // the map's copy. Case is ignored.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The open map whose configuration copies live in the folder; null when it was closed.
CTopologyBaseView* OpenMapOfFolder(const QString& folder)
{
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews()) {
        // Both folders are cleaned before they are compared, so a trailing or doubled slash makes
        // no difference.
        QString own = QString::fromStdString(MapUtil::GetMapConfigPath(view->GetMapFilePath().GetFilePath()));
        if (!own.isEmpty() && QDir::cleanPath(own) == QDir::cleanPath(folder))
            return view;
    }
    return nullptr;
}

} // namespace

CShowDeviceConfigFileDlg::CShowDeviceConfigFileDlg(QWidget* parent) : CShowFileContentDlg(parent)
{
    setObjectName("CShowDeviceConfigFileDlg");
    // Bound to the editor's document, so it colours whole files and filtered parts alike.
    m_highlighter = new ConfigHighlighter(GetEditor()->document());
    QToolBar* bar = GetToolBar();
    bar->setWindowTitle(QStringLiteral("Device configuration"));
    bar->addWidget(new QLabel(QStringLiteral("Location: "), this));
    m_location = new QComboBox(this);
    m_location->setObjectName("location");
    m_location->setMinimumWidth(160);
    m_location->setMaximumWidth(210);
    bar->addWidget(m_location);
    bar->addWidget(new QLabel(QStringLiteral(" Filter: "), this));
    m_filter = new QComboBox(this);
    m_filter->setObjectName("filter");
    m_filter->setMinimumWidth(160);
    m_filter->setMaximumWidth(210);
    bar->addWidget(m_filter);
    // The base dialog creates this field but gives it no place; it becomes visible through this
    // tool bar.
    bar->addWidget(GetFindEdit());
    QAction* find = bar->addAction(QStringLiteral("Find"), this, [this] { Find(GetFindEdit()->text()); });
    find->setToolTip(QStringLiteral("Find by Input Word"));
    m_save = bar->addAction(QStringLiteral("Save"), this, [this] { Save(); });
    m_save->setToolTip(QStringLiteral("Save File"));
    m_copy = bar->addAction(QStringLiteral("Copy to Workspace"), this, [this] { CopyFile(); });
    QAction* compare = bar->addAction(QStringLiteral("Compare"), this, [this] { Compare(); });
    compare->setToolTip(QStringLiteral("Compare Configuration files"));
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // selecting an entry in code does not load a file.
    connect(m_location, &QComboBox::activated, this, &CShowDeviceConfigFileDlg::ChooseLocation);
    connect(m_filter, &QComboBox::activated, this, &CShowDeviceConfigFileDlg::ChooseFilter);
}

void CShowDeviceConfigFileDlg::SetDeviceName(const QString& name)
{
    m_name = name;
    const int type = WorkspaceConfigOps::GetDeviceType(name.toStdString());
    // An unknown device leaves the default type in place, which AddDeviceFile needs when the file
    // is new to the workspace.
    if (type > 0)
        m_type = type;
    // A path already set is kept, so another call does not undo the path that a save has moved to.
    if (m_workspacePath.isEmpty())
        m_workspacePath = QString::fromStdString(WorkspaceConfigOps::GetWorkspaceConfigPath(name.toStdString()));
}

void CShowDeviceConfigFileDlg::SetMapConfigFolder(const QString& folder, const QString& mapName)
{
    m_mapFolder = folder;
    m_mapName = mapName;
}

QString CShowDeviceConfigFileDlg::MapCopyPath() const
{
    // An empty answer means there is no map copy; SamePath and QFile::exists both give false for
    // it, so callers need no test of their own.
    if (m_mapFolder.isEmpty())
        return {};
    QString folder = m_mapFolder;
    if (!folder.endsWith('/'))
        folder += '/';
    // With the folder /maps/lab and a host name that transforms to R1, the copy is
    // /maps/lab/R1.config, whether or not the folder ended with a slash.
    return folder + QString::fromStdString(WorkspaceConfigOps::TransformHostName(m_name.toStdString())) + ".config";
}

bool CShowDeviceConfigFileDlg::IsConfigOfDevice(const QString& text) const
{
    // Converted back to the local 8-bit encoding, the same one in which the base dialog reads and
    // writes files.
    return ConfigFileEntry::IsConfigOfDevice(text.toLocal8Bit(), m_name);
}

void CShowDeviceConfigFileDlg::FillLocations()
{
    // A viewer with an owner but no given folder takes the map of the active view. A folder set
    // earlier by SetMapConfigFolder wins.
    if (m_owner && m_mapFolder.isEmpty())
        if (auto* view = dynamic_cast<CTopologyBaseView*>(GuiCenter::Instance()->GetActiveView(true)))
            SetMapConfigFolder(QString::fromStdString(MapUtil::GetMapConfigPath(view->GetMapFilePath().GetFilePath())),
                               QString::fromStdString(view->GetMapFilePath().GetMapName(false)));
    m_filling = true;
    // The entries run parallel to the combo's items, so a combo index is also an index into
    // m_locations.
    m_locations.clear();
    if (!m_workspacePath.isEmpty() && QFile::exists(m_workspacePath))
        m_locations.push_back({QStringLiteral("in Workspace"), m_workspacePath, ConfigFileEntry::kWorkspace});
    if (m_owner && QFile::exists(MapCopyPath()))
        m_locations.push_back({QStringLiteral("in ") + m_mapName, MapCopyPath(), ConfigFileEntry::kMapCopy});
    // This entry must stay last, since OnAfterLoad selects it by count() - 1. Its path is empty
    // until the user picks a file.
    m_locations.push_back({QStringLiteral("Browse Config File"), QString(), ConfigFileEntry::kBrowse});
    m_location->clear();
    for (const ConfigFileEntry& location : m_locations)
        m_location->addItem(location.label);
    m_filling = false;
}

void CShowDeviceConfigFileDlg::FillFilters()
{
    m_filling = true;
    m_filter->clear();
    // One kind for each combo item, in the same order: 0 is the whole file, 1 an interface, 2 a
    // routing protocol, 3 an access list. Any addItem needs its push_back, or ChooseFilter would
    // read the wrong kind.
    m_filterKinds.clear();
    m_filter->addItem(QStringLiteral("--- All ---"));
    m_filterKinds.push_back(0);
    const std::string path = GetFullPath().toStdString();
    CNetworkBase* network = WorkspaceConfigOps::GetNetwork();
    if (!path.empty() && network && network->GetGNI()) {
        // The interfaces come from the network model, while protocols and access lists are parsed
        // from the file. Without a network the list simply has no interfaces.
        for (AnInterfaceInfo* intf : network->GetGNI()->getRouterInterfaces(m_name.toStdString(), false)) {
            const std::string address = intf->getPrimaryIp();
            m_filter->addItem(QString::fromStdString("- " + intf->getName() + " (" +
                                                     (address == "0.0.0.0" ? std::string("No IP Address") : address) +
                                                     ")"));
            m_filterKinds.push_back(1);
        }
    }
    if (!path.empty()) {
        std::string protocols;
        qxparser::QXParserGetConfig::GetRoutingProtocols(path, 0, protocols);
        std::istringstream lines(protocols);
        std::string line;
        while (std::getline(lines, line)) {
            const QString text = QString::fromStdString("* " + line);
            // Blank lines and protocols already listed are skipped; the kind is added only
            // together with the item.
            if (!line.empty() && m_filter->findText(text) < 0) {
                m_filter->addItem(text);
                m_filterKinds.push_back(2);
            }
        }
        std::vector<std::string> acls;
        qxparser::QXParserGetConfig::getAcls(path, 0, acls);
        for (const std::string& acl : acls) {
            // Only the first line of an access list is its label, and the same text is later the
            // key for getAclConfig.
            m_filter->addItem(QString::fromStdString("+ " + acl.substr(0, acl.find('\n'))));
            m_filterKinds.push_back(3);
        }
    }
    m_filter->setCurrentIndex(0);
    // Lifts the read-only state that a filter has set, now that the editor holds the whole file
    // again.
    GetEditor()->setReadOnly(!IsEditable());
    m_filling = false;
}

bool CShowDeviceConfigFileDlg::AskSaveFirst()
{
    // Unmodified text needs no question, so callers can ask before every change of the shown text.
    if (!IsModified())
        return true;
    const int answer = platform::MessageBox(this, QStringLiteral("The configuration file was modified.\nDo you want to save it?"),
                                            kCaption, platform::MB_YESNO);
    if (answer == platform::IDYES)
        Save();
    // After a No the edits are given up, and the cleared flag says so.
    SetModified(false);
    return true;
}

void CShowDeviceConfigFileDlg::ChooseFilter(int index)
{
    // Ignores calls made while the lists are being filled, and an index outside the list, such as
    // -1 from an empty combo.
    if (m_filling || index < 0 || index >= int(m_filterKinds.size()))
        return;
    const std::string path = GetFullPath().toStdString();
    if (index == 0) {
        GetEditor()->setReadOnly(!IsEditable());
        // The editor may hold only a part, so the whole text is read from the disk again. This
        // also rebuilds the filter list through OnAfterSetPath.
        SetFullPath(GetFullPath());
        return;
    }
    AskSaveFirst();
    GetEditor()->setReadOnly(true); // a part of the file is never saved as the whole
    // Cuts the mark and the blank in front, so "* ospf 1" becomes "ospf 1".
    const std::string item = m_filter->itemText(index).mid(2).toStdString();
    std::string text;
    switch (m_filterKinds[index]) {
    case 1: {
        // The last bracket is the one that opens the address, so a bracket inside the interface
        // name stays part of the name.
        const auto open = item.rfind('(');
        const std::string name = open != std::string::npos && open > 0 ? item.substr(0, open) : item;
        qxparser::QXParserGetConfig::getInterfaceConfig(
            path, 0, InterfaceTypeCfg::Instance()->getFullIfNameFromBkn(name), text);
        break;
    }
    case 2:
        qxparser::QXParserGetConfig::GetRoutingProtocolConfig(path, 0, item, text);
        break;
    default:
        qxparser::QXParserGetConfig::getAclConfig(path, 0, item, text);
        break;
    }
    // Only the text is replaced: the path still names the whole file, so the next filter reads
    // from the full configuration.
    SetText(UniformLineEnds(QString::fromStdString(text)));
    // Keeps the combo right when the caller is not the combo itself. It emits no activated signal,
    // so this method is not entered again.
    m_filter->setCurrentIndex(index);
}

void CShowDeviceConfigFileDlg::ChooseLocation(int index)
{
    if (m_filling || index < 0 || index >= int(m_locations.size()))
        return;
    AskSaveFirst();
    // A reference, because a browsed path is stored in the entry. It stays valid through
    // SetFullPath, as OnAfterLoad fills the list only when it is empty.
    ConfigFileEntry& location = m_locations[index];
    if (location.kind == ConfigFileEntry::kBrowse) {
        const QString path = ConfigFileEntry::BrowseConfigOfDevice(this, m_name);
        if (!path.isEmpty()) {
            location.path = path;
            SetFullPath(path);
        } else {
            OnAfterLoad(); // the current file stays, and its entry is selected again
        }
        return;
    }
    if (location.path.isEmpty()) {
        platform::MessageBox(this, QStringLiteral("The configuration file does not exist."));
        return;
    }
    SetFullPath(location.path);
}

void CShowDeviceConfigFileDlg::OnAfterSetPath()
{
    // Runs at each load before OnAfterLoad, so the filters belong to the file now shown and start
    // at the whole file.
    FillFilters();
}

void CShowDeviceConfigFileDlg::OnAfterLoad()
{
    const QString path = GetFullPath();
    if (!QFile::exists(path))
        return;
    // Filled at the first load only; later loads just select an entry, which also keeps a browsed
    // path.
    if (m_locations.empty())
        FillLocations();
    setWindowTitle(QStringLiteral("Device Configuration(%1 Modified at %2)").arg(m_name, ModifiedTime(path)));
    SetStatusText(QStringLiteral("File Path: ") + path);
    m_save->setVisible(IsEditable());
    // Keeps the selections below from being taken for a choice by the user.
    m_filling = true;
    // The copy action points away from the shown file: any file outside the workspace can go to
    // the workspace, the workspace's own file can go to the map. CopyFile decides by the same
    // comparison.
    if (!SamePath(path, m_workspacePath)) {
        m_copy->setText(QStringLiteral("Copy to Workspace"));
        m_copy->setVisible(true);
        const bool mapCopy = SamePath(path, MapCopyPath());
        // A file that is neither the workspace's nor the map's copy selects the last entry, the
        // one for browsing.
        m_location->setCurrentIndex(mapCopy ? (m_workspacePath.isEmpty() ? 0 : 1) : m_location->count() - 1);
    } else {
        m_copy->setText(QStringLiteral("Copy to Map"));
        // Without a map folder there is no target for the workspace's file, so the action
        // disappears.
        m_copy->setVisible(!m_mapFolder.isEmpty());
        m_location->setCurrentIndex(0);
    }
    m_filling = false;
}

CShowFileContentDlg::SaveStep CShowDeviceConfigFileDlg::OnBeforeSave(QString& content)
{
    // Changes the caller's text, so the base dialog writes line feeds too when the answer is
    // Write.
    content = UniformLineEnds(content);
    const QString path = GetFullPath();
    if (!SamePath(path, m_workspacePath)) {
        // A file outside the workspace must still name this device, or it would no longer be a
        // configuration of the device it is listed under.
        if (!IsConfigOfDevice(content)) {
            platform::MessageBox(this, QStringLiteral("Device name in the new configuration file is not equal to the "
                                                      "old device name.\r\nThe system failed to save it."));
            return SaveStep::Refuse;
        }
        // Only the map's copy can be locked, and only while its map is open; for other files the
        // pointer stays null and no question is asked.
        CTopologyBaseView* map = SamePath(path, MapCopyPath()) ? OpenMapOfFolder(m_mapFolder) : nullptr;
        if (map && map->GetNetMap() && map->GetNetMap()->IsLock() &&
            platform::MessageBox(this,
                                 QStringLiteral("The configuration files in the map are locked, are you sure \r\nyou "
                                                "want to update the configuration file in the map?"),
                                 {}, platform::MB_YESNO) != platform::IDYES)
            return SaveStep::Refuse;
        return SaveStep::Write;
    }
    std::string newPath;
    std::string error;
    // The workspace's file is changed through the model instead of by writing the file here. A
    // negative result means failure, and the edits stay in the editor.
    if (WorkspaceConfigOps::Instance()->ReplaceDeviceConfigText(path.toStdString(), content.toStdString(), newPath,
                                                                error) < 0) {
        platform::MessageBox(this, QString::fromStdString(error) + "\nFailed to save the configuration file.");
        return SaveStep::Refuse;
    }
    // The replacement can give the file another path. The viewer follows it, or the next save
    // would no longer see the file as the workspace's own.
    if (!newPath.empty() && !SamePath(QString::fromStdString(newPath), path)) {
        m_workspacePath = QString::fromStdString(newPath);
        SetPathOnly(m_workspacePath);
    }
    // Tells Save that the text is already stored, so it does not write the file a second time.
    return SaveStep::Written;
}

bool CShowDeviceConfigFileDlg::CopyFile()
{
    if (!WorkspaceConfigOps::GetNetwork())
        return false;
    // The copy is made from the file on the disk, so unsaved edits would be left out of it without
    // notice. A No or a refused save ends the copy.
    if (IsModified()) {
        if (platform::MessageBox(this,
                                 QStringLiteral("The configuration file was modified, you must save it \nbefore "
                                                "copying to workspace. Do you want to save now?"),
                                 kCaption, platform::MB_YESNO) != platform::IDYES) {
            platform::MessageBox(this, QStringLiteral("Failed to copy to workspace."), kCaption);
            return false;
        }
        if (!Save())
            return false;
    }
    // Read after the save, which may have changed the path.
    const QString path = GetFullPath();
    // An empty file is refused so that it cannot replace a filled configuration.
    if (!QFile::exists(path) || QFileInfo(path).size() == 0) {
        platform::MessageBox(this, QStringLiteral("The configuration file does not exist or the file is empty."));
        return false;
    }
    std::string error;
    if (!SamePath(path, m_workspacePath)) {
        bool done = false;
        // A device with a workspace path has its text replaced; without one, the file is added as
        // a new device of type m_type.
        if (!m_workspacePath.isEmpty()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            std::string newPath;
            done = WorkspaceConfigOps::Instance()->ReplaceDeviceConfigText(
                       m_workspacePath.toStdString(), UniformLineEnds(QString::fromLocal8Bit(file.readAll())).toStdString(),
                       newPath, error) >= 0;
        } else {
            done = WorkspaceConfigOps::Instance()->AddDeviceFile(path.toStdString(), m_type, error);
        }
        if (!done) {
            if (!error.empty())
                platform::MessageBox(this, QString::fromStdString(error));
            return false;
        }
        platform::MessageBox(this, QStringLiteral("The Workspace configuration is successfully updated."), {},
                             platform::MB_ICONINFORMATION);
        return true;
    }
    const QString target = MapCopyPath();
    // The map has to be open, because the device and the lock are looked up in it, not in the
    // folder.
    CTopologyBaseView* map = target.isEmpty() ? nullptr : OpenMapOfFolder(m_mapFolder);
    if (!map || !map->GetNetMap()) {
        platform::MessageBox(this, QStringLiteral("The map has been closed."), {}, platform::MB_ICONINFORMATION);
        return false;
    }
    if (!graphics::CMapCompFinder(map->GetNetMap()).FindDevice(m_name.toStdString())) {
        platform::MessageBox(this, QStringLiteral("Cannot find the device in the map."), {}, platform::MB_ICONINFORMATION);
        return false;
    }
    // Unlike a save into the map's copy, which asks, copying over a locked map is refused
    // outright.
    if (map->GetNetMap()->IsLock()) {
        platform::MessageBox(this, QStringLiteral("The map configuration has been locked, cannot update it."), {},
                             platform::MB_ICONINFORMATION);
        return false;
    }
    QDir().mkpath(m_mapFolder);
    // QFile::copy does not overwrite, so a leftover from an earlier attempt would make the copy
    // fail.
    QFile::remove(target + ".part");
    // The order matters: the full copy is made beside the target first, so a failed copy leaves
    // the old one untouched. The target is removed before the rename because QFile::rename does
    // not replace an existing file.
    if (!QFile::copy(path, target + ".part") || (QFile::exists(target) && !QFile::remove(target)) ||
        !QFile::rename(target + ".part", target)) {
        QFile::remove(target + ".part");
        platform::MessageBox(this, QStringLiteral("The map configuration could not be updated."));
        return false;
    }
    platform::MessageBox(this, QStringLiteral("The map configuration is successfully updated."), {},
                         platform::MB_ICONINFORMATION);
    return true;
}

void CShowDeviceConfigFileDlg::Compare()
{
    // Lives on the stack, since the modal call returns only when the comparison is closed.
    CCompareDeviceConfigFileDlg dialog(this);
    dialog.SetPreferredPath(GetFullPath());
    dialog.SetDeviceName(m_name);
    platform::DoModal(dialog);
}
