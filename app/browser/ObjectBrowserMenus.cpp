// The object browser's context menus and commands.
#include "app/browser/ObjectBrowser.h"

#include "app/browser/WorkspaceDeviceEdits.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/QXContextHelper.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QMenu>
#include <QTreeWidget>

#include <log4cpp/Category.hh>

namespace {

constexpr UINT kTelnet = 33091;
constexpr UINT kPing = 33594;
constexpr UINT kTraceroute = 33593;

bool IsDown(const QString& text)
{
    return text.indexOf(QLatin1String("(No IP Address)"), 1) > 0 || text.indexOf(QLatin1String("(shutdown)"), 1) > 0;
}

// The address between the last "(" and the last ")" of an interface text.
QString AddressOf(const QString& text)
{
    const int open = text.lastIndexOf(QLatin1Char('('));
    const int close = text.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && open < close ? text.mid(open + 1, close - open - 1) : QString();
}

} // namespace

void ObjectBrowser::OnRightClick(QTreeWidgetItem* item, const QPoint& globalPos, LRESULT* result)
{
    if (result)
        *result = 0;
    QTreeWidget* tree = ActiveTree();
    if (!tree || !item)
        return;
    if (item->isSelected() && tree->selectedItems().size() != 1) {
        RunMenu(MultiMenu(), globalPos);
        return;
    }
    RunMenu(SingleMenu(item), globalPos);
}

std::vector<UINT> ObjectBrowser::MenuCommands(QTreeWidgetItem* item)
{
    QTreeWidget* tree = ActiveTree();
    std::vector<std::pair<UINT, QString>> items;
    if (tree && item)
        items = item->isSelected() && tree->selectedItems().size() != 1 ? MultiMenu() : SingleMenu(item);
    std::vector<UINT> ids;
    for (const auto& [id, text] : items)
        ids.push_back(id);
    return ids;
}

std::vector<std::pair<UINT, QString>> ObjectBrowser::SingleMenu(QTreeWidgetItem* item)
{
    std::vector<std::pair<UINT, QString>> menu;
    QTreeWidget* tree = ActiveTree();
    CNetworkBase* network = GetCurrentNetwork();
    if (!network || !tree || ItemImage(item) < 0)
        return menu;
    // Selecting for the menu: the item alone, and the property pane follows it.
    tree->clearSelection();
    tree->setCurrentItem(item);
    item->setSelected(true);
    OnClick(item, nullptr, 0);

    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const int image = ItemImage(item);
    const bool topLevel = !item->parent() || item->parent() == m_root;
    if (IsDeviceImage(image)) {
        const int type = DeviceTypeOfImage(image);
        QXDevice* reg = factory->GetRegister(type);
        if (!reg)
            return menu;
        const int main = reg->GetMainType();
        if (!topLevel) {
            if (type == 1024) {
                menu = {{33140, QStringLiteral("Add to Device Group...")},
                        {33953, QStringLiteral("Properties...")},
                        {33954, QStringLiteral("Remove from Workspace")}};
            } else {
                menu = {{kMultiRemove, QStringLiteral("Remove from Workspace")}};
            }
            return menu;
        }
        if (m_searchMode)
            return menu;
        if (main == 1000 || main == 1001 || main == 1002 || main == 1009 || main == 1030)
            menu.emplace_back(ID_ADD_DEVICE_CONFIG_FILE, QStringLiteral("Add Device Configuration"));
        return menu;
    }
    const int k = image - m_objectImageBase;
    if (k == kInterfaceImage && !topLevel && item->parent()) {
        const GlobalNetworkInfo* model = network->GetGNI();
        ConfDeviceInfo* device = model ? model->getDevice(item->parent()->text(0).toStdString(), false) : nullptr;
        if (!device || IsDown(item->text(0)))
            return menu;
        const int sub = factory->GetRegister(DeviceTypeOfImage(ItemImage(item->parent())))
                            ? DeviceTypeOfImage(ItemImage(item->parent()))
                            : -1;
        if (factory->IsValidAction(sub, 8))
            menu.emplace_back(kTelnet, QStringLiteral("Telnet/SSH"));
        if (factory->IsValidAction(sub, 9))
            menu.emplace_back(kPing, QStringLiteral("Ping"));
        if (factory->IsValidAction(sub, 10))
            menu.emplace_back(kTraceroute, QStringLiteral("Traceroute"));
    }
    return menu;
}

std::vector<std::pair<UINT, QString>> ObjectBrowser::MultiMenu() const
{
    QTreeWidget* tree = ActiveTree();
    if (!tree)
        return {};
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        if (item->parent() && IsDeviceImage(ItemImage(item)))
            return {{kMultiMap, QStringLiteral("Map")},
                    {kMultiRemove, QStringLiteral("Remove from Workspace")},
                    {kMultiAddToGroup, QStringLiteral("Add to Device Group")}};
    }
    return {};
}

void ObjectBrowser::RunMenu(const std::vector<std::pair<UINT, QString>>& items, const QPoint& globalPos)
{
    if (items.empty())
        return;
    UINT chosen = 0;
    if (m_menuRunner) {
        chosen = m_menuRunner(items);
    } else {
        QMenu menu(m_owner);
        for (const auto& [id, text] : items)
            menu.addAction(text)->setData(id);
        if (QAction* action = menu.exec(globalPos))
            chosen = action->data().toUInt();
    }
    if (chosen && !RouteCommand(chosen, 0, nullptr, nullptr))
        ForwardCommand(chosen);
}

void ObjectBrowser::ForwardCommand(UINT id)
{
    // The owner window's routing ends at the main frame.
    if (IShellFrame* shell = GetMainShell())
        shell->GetFrame()->RouteFrameCommand(id);
}

std::map<std::string, int> ObjectBrowser::CollectSelectedDevices() const
{
    std::map<std::string, int> devices;
    QTreeWidget* tree = ActiveTree();
    if (!tree)
        return devices;
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        const int image = ItemImage(item);
        if (!item->parent() || !IsDeviceImage(image))
            continue;
        const int type = DeviceTypeOfImage(image);
        if (QXDeviceFactory::Instance()->GetRegister(type))
            devices[item->text(0).toStdString()] = type;
    }
    return devices;
}

void ObjectBrowser::RemoveSelectedDevices()
{
    const std::map<std::string, int> devices = CollectSelectedDevices();
    if (devices.empty())
        return;
    // Removing deletes the devices' configuration files: the user confirms first.
    const QString question = devices.size() == 1
        ? QStringLiteral("Are you sure you want to remove the device '%1' from the workspace?")
              .arg(QString::fromStdString(devices.begin()->first))
        : QStringLiteral("Are you sure you want to remove the %1 selected devices from the workspace?")
              .arg(devices.size());
    if (platform::MessageBox(m_owner, question, QStringLiteral("Warning"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    std::vector<std::string> names;
    for (const auto& [name, type] : devices)
        names.push_back(name);
    std::string error;
    if (!workspaceedits::RemoveDevices(names, error) && !error.empty())
        platform::MessageBox(m_owner, QString::fromStdString(error), QStringLiteral("Error"),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool ObjectBrowser::RouteCommand(UINT id, int, void*, void*)
{
    QTreeWidget* tree = ActiveTree();
    if (!tree)
        return false;
    QTreeWidgetItem* item = tree->currentItem();
    switch (id) {
    case kMultiMap:
    case kMultiAddToGroup:
    case 2024:
    case 2028:
        // Maps and device groups of a selection belong to the map windows and
        // the device-group store, which this browser does not reach.
        return true;
    case kMultiRemove:
        RemoveSelectedDevices();
        return true;
    case ID_ADD_DEVICE_CONFIG_FILE: {
        if (m_searchMode || !item || ItemData(item) <= 0)
            return true;
        QFileDialog dialog(m_owner, QString(), QString(), QStringLiteral("All Files (*.*)"));
        dialog.setObjectName(QStringLiteral("AddDeviceConfigDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (platform::DoModal(dialog) != platform::IDOK || dialog.selectedFiles().isEmpty())
            return true;
        const QString path = dialog.selectedFiles().front();
        ConfigImportReport report;
        const bool built = QXRoot::Instance()->GetWorkspaceRoot().ImportConfigFiles({path.toStdString()}, report);
        Refill();
        if (!report.refused.empty())
            platform::MessageBox(m_owner, QString::fromStdString(report.refused.front().reason));
        else if (!built)
            platform::MessageBox(m_owner, QString::fromStdString(QXRoot::Instance()->GetWorkspaceRoot().GetLastError()));
        return true;
    }
    case kTelnet:
    case kPing:
    case kTraceroute: {
        if (!item || ObjectOffset(item) != kInterfaceImage || !item->parent())
            return true;
        const std::string address = AddressOf(item->text(0)).toStdString();
        if (address.empty())
            return true;
        if (id == kTelnet)
            GuiLiveAccessCenter::Instance()->OpenLiveCliOnAddress(item->parent()->text(0).toStdString(), 0, address);
        else if (id == kPing)
            QXContextHelper::Instance()->PingAddress(address.c_str(), 1000);
        else
            GuiLiveAccessCenter::Instance()->TracerouteToAddress(address, 0, m_owner);
        return true;
    }
    default:
        return false;
    }
}

void ObjectBrowser::ExecuteCommand(UINT id)
{
    QTreeWidget* tree = ActiveTree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (id == ID_DIAGRAM_DEVICE_FROM_HERE || id == ID_DIAGRAM_DEVICE_FROM_HERE + 1) {
        if (!item)
            return;
        if (id == ID_DIAGRAM_DEVICE_FROM_HERE) {
            m_previousSource = m_pathSource;
            m_pathSource = item->text(0);
            PlacePathEnd(m_pathSource, 1);
        } else {
            m_previousDestination = m_pathDestination;
            m_pathDestination = item->text(0);
            PlacePathEnd(m_pathDestination, 2);
        }
        return;
    }
    // As a command of the owner window: the browser first, then the frame.
    if (!RouteCommand(id, 0, nullptr, nullptr))
        ForwardCommand(id);
}

void ObjectBrowser::PlacePathEnd(const QString& name, int kind)
{
    // Path ends are drawn by the map windows, which this browser does not reach yet.
    log4cpp::Category::getInstance("gui").info("Path %s set to '%s'", kind == 1 ? "source" : "destination",
                                               name.toStdString().c_str());
}

void ObjectBrowser::ShowPathOnMap(const QString& source, const QString& destination, int)
{
    m_pathSource = source;
    m_pathDestination = destination;
}
