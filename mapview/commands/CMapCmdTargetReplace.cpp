// The map command target's edits that replace a device symbol, each one undo
// step: an unknown device by the workspace device that owns its address,
// and a device by the device of a configuration file the user imports.
#include "mapview/commands/CMapCmdTarget.h"

#include "mapview/CTopologyView.h"
#include "mapview/dialogs/CResolveIPNetworkObjectDlg.h"
#include "mapview/drop/CDropAssistant.h"
#include "mapview/drop/DevicePlacement.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/confparse/ConfigParser.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdDel.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"
#include "outside/topoview/CTopoSelDev.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cstring>
#include <regex>

using namespace graphics;

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("mapview.edits");
}

// The device type of an identified configuration, in the registry's numbers.
int DeviceTypeOf(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::L2Switch: return WorkspaceModelBuilder::kSwitchType;
    case DeviceKind::L3Switch: return WorkspaceModelBuilder::kLayer3SwitchType;
    case DeviceKind::Firewall: return WorkspaceModelBuilder::kFirewallType;
    default: return WorkspaceModelBuilder::kRouterType;
    }
}

// Host names become workspace device names and file names.
bool IsUsableHostName(const std::string& name)
{
    static const std::regex kRule("^[0-9a-zA-Z \\.\\-_]+$");
    return name.size() < sizeof(placement::PlacementRecord::name) && std::regex_match(name, kRule);
}

// Deletes the component now, as the group's first step.
void DeleteInto(CNetMap* map, CCompBase* comp, CXCmdMultiple& group)
{
    auto del = std::make_unique<CXCmdDel>(map);
    del->Init(comp);
    del->Do();
    group.AddCommand(std::move(del));
}

} // namespace

void CMapCmdTarget::RegisterReplacements()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_RESOLVE_UNKNOWN_DEVICE, [this] { OnResolveUnknownDevice(); });
    map.On(ID_IMPORT_CONFIGFILE_FORICON, [this] { OnImportConfigForIcon(); });
}

void CMapCmdTarget::OnResolveUnknownDevice()
{
    if (!m_view || !m_edit || m_edit->GetSelectCount() != 1)
        return;
    CCompDevice* unknown = CTopoSelDev::GetUnknowDevWithValidIpEx(m_edit->GetSelect(0));
    if (!unknown)
        return;
    const std::string address = unknown->GetDevNmgrID().empty() ? unknown->GetName() : unknown->GetDevNmgrID();
    CResolveIPNetworkObjectDlg dialog(QString::fromStdString(address), m_view->GetCurrentGNI(), m_view);
    if (dialog.DoModal() != platform::IDOK)
        return;
    CNetMap* map = m_view->GetNetMap();
    if (!map)
        return;
    const GPoint centre = unknown->GetRect(map->GetZoom()).Center();
    auto group = std::make_unique<CXCmdMultiple>();
    DeleteInto(map, unknown, *group);
    CDropAssistant assistant(m_view);
    const CSymbol* symbol = QXDeviceFactory::Instance()->GetRegister(dialog.GetDeviceType())
                                ? CSymbolManager::Instance()->GetSymbolByDevType(dialog.GetDeviceType())
                                : nullptr;
    if (!symbol) {
        // Nothing to put in its place: the unknown device comes back.
        group->Undo();
        return;
    }
    assistant.AddDevice(0, symbol->id, dialog.GetDeviceType(), centre.x, centre.y, dialog.GetDeviceName(),
                        dialog.GetDeviceName(), group.get());
    m_view->RestartInstantMonitor();
    if (!group->IsEmpty()) {
        m_edit->AddMultiCmdToUndoList(std::move(group));
        m_view->InvalidateAll();
    }
}

void CMapCmdTarget::OnImportConfigForIcon()
{
    CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    auto* device = map && m_edit ? dynamic_cast<CCompDevice*>(m_edit->GetSelect(0)) : nullptr;
    if (!device)
        return;
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(device->GetSymbolId());
    const int symbolType = symbol ? symbol->deviceType : device->GetType();
    if (!QXDeviceFactory::Instance()->IsValidAction(symbolType, 18))
        return;
    const QString path = platform::GetOpenFileName(m_view, QStringLiteral("Import Configuration File"),
                                                   QStringLiteral("All Files (*)"));
    if (path.isEmpty())
        return;
    ParsedConfig config;
    std::string error;
    if (!ConfigParser::ParseFile(path.toStdString(), config, error)) {
        Log().warn("Import for a map device: %s: %s", path.toLocal8Bit().constData(), error.c_str());
        platform::MessageBox(m_view, QString::fromStdString(error), {}, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const std::string& host = config.hostname;
    if (host.empty() || !IsUsableHostName(host)) {
        platform::MessageBox(m_view, QStringLiteral("The imported configuration file is not valid."), {},
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const QString name = QString::fromStdString(host);
    if (CMapCompFinder(map).FindDevice(host)) {
        platform::MessageBox(m_view,
                             QStringLiteral("Failed to import the specified configuration file, because a device "
                                            "\nwith the same hostname('") +
                                 name + QStringLiteral("') exists on map already."),
                             {}, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    if (model && model->getDevice(host, false) &&
        platform::MessageBox(m_view,
                             QStringLiteral("the same hostname('") + name +
                                 QStringLiteral("') of device exists in workspace, do you want to replace it?"),
                             {}, platform::MB_YESNO | platform::MB_ICONINFORMATION) != platform::IDYES)
        return;
    GuiBaselineCenter* center = GuiBaselineCenter::Instance();
    if (center->ImportDeviceFiles({path.toStdString()}) <= 0) {
        Log().warn("Import for a map device: %s not imported: %s", path.toLocal8Bit().constData(),
                   center->GetLastError().empty() ? "no workspace is open" : center->GetLastError().c_str());
        return;
    }
    auto group = std::make_unique<CXCmdMultiple>();
    const GPoint centre = device->GetRect().Center();
    DeleteInto(map, device, *group);
    placement::PlacementRecord record;
    record.deviceType = DeviceTypeOf(config.kind);
    record.x = centre.x;
    record.y = centre.y;
    std::memcpy(record.name, host.data(), std::min(host.size(), sizeof record.name - 1));
    record.group = group.get();
    CCompDevice* placed = nullptr;
    m_view->WindowProc(placement::WM_PLACE_DEVICE, reinterpret_cast<WPARAM>(&record),
                       reinterpret_cast<LPARAM>(&placed));
    if (!group->IsEmpty())
        m_edit->AddMultiCmdToUndoList(std::move(group));
    m_view->KelMapVerify(nullptr, false);
    m_view->InvalidateAll();
}
