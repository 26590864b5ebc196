/*
 * Turns dropped data into map objects. DropData picks a handler by data format; text is parsed
 * into records, and each device record passes through AddByStencilIndex, which resolves type,
 * symbol and name, then AddDevice, which creates the component, and OnDeviceAdded, which labels
 * it. The undo group travels down this chain as a raw pointer and is filed by whichever method
 * created it, after the last step that writes to it. Stencil symbols go to the base class instead,
 * and files are passed to a handler shared by all assistants.
 */
#include "mapview/drop/CDropAssistant.h"

#include "mapview/CTopologyView.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/drop/DragText.h"
#include "mapview/tips/MapTipManager.h"

#include "outside/basekit/CConf.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/topoview/NetMapHelper.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include <cstring>

using namespace graphics;

namespace {

// The handler is a function-local static because an assistant lives for a single drop, while the
// handler is installed once and must outlast them.
std::function<void(const QStringList&)>& FileDropHandler()
{
    static std::function<void(const QStringList&)> handler;
    return handler;
}

// The -1 for a type without a symbol is what makes AddByStencilIndex fall back to the unclassified
// type.
int SymbolOfType(int deviceType)
{
    const CSymbol* s = CSymbolManager::Instance()->GetSymbolByDevType(deviceType);
    return s ? s->id : -1;
}

} // namespace

GPoint CDropAssistant::MapPoint(QPoint client) const
{
    // Client plus scroll position, divided by the zoom, truncated toward zero.
    const GPoint doc = m_topView->ClientToDoc(client);
    // Objects are stored at zoom 1: a document x of 301 at zoom 2 gives 150.5, cut to 150.
    const double z = GetMap()->GetZoom();
    return {static_cast<int>(doc.x / z), static_cast<int>(doc.y / z)};
}

CDropAssistant::CDropAssistant(CTopologyView* view) : CDropAssistantBase(view), m_topView(view) {}

CDropAssistant::~CDropAssistant() = default;

void CDropAssistant::SetFileDropHandler(std::function<void(const QStringList&)> handler)
{
    FileDropHandler() = std::move(handler);
}

bool CDropAssistant::CanDrop(const QMimeData* data)
{
    return data && (CStencilWnd::SymbolIdFromMime(data) != 0 || data->hasText() || data->hasUrls() ||
                    data->hasFormat(QString::fromLatin1(kNoteMime)));
}

// The inverse of DeviceOfIndex. With 40 registered types, 1004 gives 47, and DeviceOfIndex takes
// 47 - 40 = 7 back to 1004. An unregistered type's -1 is refused there, as it is neither in range
// nor a known offset.
int CDropAssistant::StencilIndexOf(int deviceType)
{
    QXDeviceFactory* f = QXDeviceFactory::Instance();
    const int count = f->GetTypeCount();
    switch (deviceType) {
    case 1004:
        return count + kOffsetEndSystem;
    case 1007:
        return count + kOffsetLan;
    case 1008:
        return count + kOffsetWan;
    default:
        return f->GetImageIndex(deviceType);
    }
}

CCompDevice* CDropAssistant::FindDevice(const std::string& name) const
{
    return GetMap() ? CMapCompFinder(GetMap()).FindDevice(name) : nullptr;
}

// The order of the tests matters when the data carries several formats: stencil symbol, text,
// URLs, then note. Data with both text and URLs is therefore read as drag text and its files are
// not opened.
int CDropAssistant::DropData(const QMimeData* data, int, QPoint clientPoint)
{
    CNetMap* map = GetMap();
    if (!m_topView || !map || !data)
        return 0;
    // On a map of type 2 the drop counts as handled but adds nothing, whatever the data holds.
    if (map->GetMapType() == 2)
        return 1;
    if (const int symbol = CStencilWnd::SymbolIdFromMime(data)) {
        const GPoint at = MapPoint(clientPoint);
        return DropStencilItem(symbol, at.x, at.y);
    }
    if (data->hasText())
        return DropText(data->text().toStdString(), clientPoint);
    if (data->hasUrls()) {
        QStringList files;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        // URLs that are not local files were left out above, so a drop of web links alone is
        // refused. The queued call copies the list and looks the handler up again, since it runs
        // later from the event loop and the handler may have changed by then.
        if (files.isEmpty() || !FileDropHandler())
            return 0;
        // The main window opens them once this drop has ended.
        QMetaObject::invokeMethod(
            qApp, [files] { if (FileDropHandler()) FileDropHandler()(files); }, Qt::QueuedConnection);
        return 1;
    }
    if (data->hasFormat(QString::fromLatin1(kNoteMime))) {
        const QByteArray block = data->data(QString::fromLatin1(kNoteMime));
        // A block shorter than four bytes would make the copy below read past its end; bytes
        // beyond the first four are ignored.
        if (block.size() < static_cast<int>(sizeof(std::int32_t)))
            return 0;
        std::int32_t value = 0;
        std::memcpy(&value, block.constData(), sizeof value);
        // The hit test takes the unscaled document point together with the zoom, so MapPoint,
        // which has already divided by the zoom, must not be used here. A note dropped beside a
        // device still counts as handled.
        const GPoint doc = m_topView->ClientToDoc(clientPoint);
        if (CCompDevice* d = m_topView->HitTestDevice(doc, map->GetZoom()))
            MapTipManager::Instance()->OnNoteDropped(d, value, m_topView);
        return 1;
    }
    return 1;
}

int CDropAssistant::DropText(const std::string& text, QPoint clientPoint)
{
    CNetMap* map = GetMap();
    CMapEditCtrl* edit = GetEditCtrl();
    if (edit->IsReadOnly())
        return 0;
    GPoint point = MapPoint(clientPoint);
    // The records, links and layout of this drop share this group, so a single undo takes them
    // back together.
    auto group = std::make_unique<CXCmdMultiple>();
    std::vector<std::string> added;
    CCompDevice* firstNew = nullptr;
    // A record that does not parse ends the drop; what the records before it
    // added stays on the map, and its undo step is filed so that it can
    // still be taken back.
    std::vector<dragtext::DragRecord> records;
    const bool broken = !dragtext::ParseText(text, records);
    for (const dragtext::DragRecord& r : records) {
        if (r.AddsDevice()) {
            // AddByStencilIndex also returns 1 for a device that was already on the map, so its
            // presence is checked beforehand. Only then can firstNew be trusted to mean a new
            // device; once a name has been added the lookup is no longer needed.
            const CCompDevice* before = added.empty() ? FindDevice(r.name) : nullptr;
            if (AddByStencilIndex(r.id, r.index, r.name, point.x, point.y, group.get())) {
                if (added.empty() && !before)
                    firstNew = FindDevice(r.name);
                added.push_back(r.name);
            }
        }
        // The point moves on after each record, including one that added nothing, so the next
        // device gets its own position.
        NetMapHelper::GetAppropriatePos(point, map, 50, 10);
    }
    // A broken text skips linking and layout and reports failure, though the records before the
    // error remain.
    if (broken) {
        FileGroupOf(std::move(group));
        m_topView->viewport()->update();
        return 0;
    }
    const int width = placement::AutoLinkWidth();
    if (added.size() >= 2) {
        // Linking and layout work on the selection, so it is reduced to the dropped names first.
        // SendMessage is synchronous, which lets the receiver write into the group through the raw
        // pointer while it is still owned here.
        edit->SelectClear();
        for (const std::string& name : added)
            if (CCompDevice* d = FindDevice(name))
                edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
        m_topView->AutoLinkSelected(group.get(), width);
        platform::SendMessage(m_topView->GetMessageTarget(), WM_LAYOUT_INTO_GROUP, 1,
                              reinterpret_cast<LPARAM>(group.get()));
    } else if (firstNew && map->IndexOf(firstNew) >= 0) {
        // A single new device is linked to the devices already present. The selection then takes
        // the visible devices that follow it in the map's order, without the new one itself, so
        // the layout leaves it where it was dropped.
        m_topView->AutoLinkToOtherDevices(firstNew, width, false, false, group.get());
        edit->SelectClear();
        for (CCompDevice* d = map->GetNextDevice(firstNew); d; d = map->GetNextDevice(d))
            if (d->IsVisible())
                edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
        // With nothing behind the new device there is nothing to lay out and no message is sent.
        if (edit->GetSelectCount() > 0)
            platform::SendMessage(m_topView->GetMessageTarget(), WM_LAYOUT_INTO_GROUP, 1,
                                  reinterpret_cast<LPARAM>(group.get()));
    }
    if (firstNew)
        m_topView->CheckNeighborPlus(firstNew, group.get());
    // Filing moves the group away, so every step that records into it has to come before this
    // line.
    FileGroupOf(std::move(group));
    m_topView->viewport()->update();
    return 1;
}

// An empty group is dropped, otherwise the user would get an undo step that changes nothing.
void CDropAssistant::FileGroupOf(std::unique_ptr<CXCmdMultiple> group)
{
    if (group && !group->IsEmpty())
        GetEditCtrl()->AddMultiCmdToUndoList(std::move(group));
}

bool CDropAssistant::DeviceOfIndex(int index, int& deviceType, int& symbolId) const
{
    QXDeviceFactory* f = QXDeviceFactory::Instance();
    const int count = f->GetTypeCount();
    // Indexes below the type count are registry positions; those above are fixed offsets from it.
    // A true result can still come with a symbol of -1, which the caller has to handle.
    if (index >= 0 && index < count) {
        deviceType = f->GetDeviceTypeByIndex(index);
        symbolId = SymbolOfType(deviceType);
        return deviceType >= 0;
    }
    switch (index - count) {
    case kOffsetLan:
        deviceType = 1007;
        break;
    case kOffsetWan:
        deviceType = 1008;
        break;
    case kOffsetEndSystem:
        deviceType = 1004;
        break;
    default:
        return false;
    }
    symbolId = SymbolOfType(deviceType);
    return true;
}

// The result says that the index was understood, not that a device was added: AddDevice's own
// result is not passed on, so a duplicate also gives 1. Callers that need the device look it up by
// name afterwards.
int CDropAssistant::AddByStencilIndex(std::int64_t id, int index, const std::string& name, int x, int y,
                                      CXCmdMultiple* group)
{
    CNetMap* map = GetMap();
    if (!map || !m_topView)
        return 0;
    const int offset = index - QXDeviceFactory::Instance()->GetTypeCount();
    int deviceType = -1;
    int symbolId = -1;
    std::string key = name;
    if (offset == kOffsetGroup || offset == kOffsetGroupToo) {
        AddDeviceGroup(name, x, y);
        return 1;
    }
    // The name is an interface address here. It is replaced by the name of the device that owns
    // it, so AddDevice checks for duplicates by device and not by address.
    if (offset == kOffsetAddress) {
        const GlobalNetworkInfo* model = m_topView->GetCurrentGNI();
        const ConfDeviceInfo* device = model ? model->getDeviceByAddress(name) : nullptr;
        if (!device)
            return 0;
        deviceType = placement::RegistryTypeOf(*device);
        symbolId = SymbolOfType(deviceType);
        key = device->name;
    } else if (!DeviceOfIndex(index, deviceType, symbolId)) {
        return 0;
    }
    if (deviceType == kMplsCloudType && map->GetMapType() == 2) {
        platform::MessageBox(m_topView, QStringLiteral("The MPLS Cloud can't be dragged to the L2 Kel-map."), {},
                             platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // A group made here is filed here. One passed in stays the caller's to file, which lets
    // several additions share an undo step.
    std::unique_ptr<CXCmdMultiple> own;
    if (!group) {
        own = std::make_unique<CXCmdMultiple>();
        group = own.get();
    }
    // Type and symbol are replaced together, so the component never carries a type that disagrees
    // with its picture.
    if (symbolId < 0) {
        deviceType = kUnclassifiedType;
        symbolId = SymbolOfType(kUnclassifiedType);
    }
    AddDevice(static_cast<std::uint32_t>(id), symbolId, deviceType, x, y, key, key, group);
    m_topView->RestartInstantMonitor();
    if (own)
        FileGroupOf(std::move(own));
    return 1;
}

int CDropAssistant::AddDevice(std::uint32_t id, int symbolId, int deviceType, int x, int y, const std::string& label,
                              const std::string& key, CXCmdMultiple* group)
{
    CNetMap* map = GetMap();
    CMapEditCtrl* edit = GetEditCtrl();
    if (!map || !edit || key.empty())
        return 0;
    // A device may be on the map once: the existing one is shown to the user and nothing is
    // recorded.
    if (CCompDevice* there = FindDevice(key)) {
        m_topView->BlinkObject(there);
        m_topView->CenterComp(there);
        return 0;
    }
    // The symbol is checked before the map is touched, so a missing one leaves no half-made
    // component behind.
    if (!CSymbolManager::Instance()->FindSymbol(symbolId))
        return 0;
    // The point is the centre of an 80 by 80 box: 300, 300 gives 260 to 340 on both axes.
    CCompDevice* d = map->AddDeviceComponent(GRect{x - 40, y - 40, x + 40, y + 40}, symbolId, deviceType);
    if (!d || map->IndexOf(d) < 0)
        return 0;
    // The identifier is the drag's id when it is free; the map numbers it otherwise.
    (void)id;
    d->SetName(key);
    d->SetDevNmgrID(key);
    edit->AdjustMapSize(group, d);
    if (group)
        group->AddCommand(edit->CreateAddCmd(d));
    m_topView->CheckNeighborPlus(d, nullptr);
    m_topView->CheckKelNoteInfo(d, nullptr);
    map->ApplyDeviceBackColor(d);
    edit->RefreshObject(d, map->GetZoom());
    // The label comes last because it is attached to a component that must already be on the map
    // and named. An override can change this step.
    OnDeviceAdded(d, label, group);
    return 1;
}

CCompLabel* CDropAssistant::OnDeviceAdded(CCompDevice* device, const std::string& label, CXCmdMultiple* group)
{
    CNetMap* map = GetMap();
    CCompLabel* shown = map->ShowDeviceLabel(device, m_topView, label, 1);
    if (shown) {
        GetEditCtrl()->AdjustMapSize(group, shown);
        // The label is recorded after its device, so undo takes it first.
        if (group)
            group->AddCommand(GetEditCtrl()->CreateAddCmd(shown));
    }
    m_topView->setFocus();
    return shown;
}

void CDropAssistant::AddDeviceGroup(const std::string& name, int x, int y)
{
    CNetMap* map = GetMap();
    if (!map || GetEditCtrl()->IsReadOnly())
        return;
    if (map->GetMapType() == 2) {
        platform::MessageBox(nullptr, QStringLiteral("The Device Group cannot be dragged to the L2 Kel-map."));
        return;
    }
    // Only an object of the device-group type counts as a duplicate; another kind of object with
    // the same name does not stop the addition.
    if (CCompBase* there = CMapCompFinder(map).FindLinkObj(name); there && there->GetType() == kDeviceGroupType) {
        m_topView->BlinkObject(there);
        m_topView->CenterComp(there);
        return;
    }
    auto comp = std::make_unique<CCompShape>(TYPE_DEVICE_GROUP, KIND_GROUP);
    comp->SetRect(GRect{x - 50, y - 40, x + 50, y + 40});
    comp->SetName(name);
    // The map takes ownership here, so comp is empty afterwards and the returned pointer is the
    // one to use.
    CCompBase* added = map->AddNewComponent(std::move(comp));
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(GetEditCtrl()->CreateAddCmd(added));
    GetEditCtrl()->RefreshObject(added, map->GetZoom());
    GetEditCtrl()->AddMultiCmdToUndoList(std::move(group));
    m_topView->setFocus();
}

int CDropAssistant::DropStencilItem(int symbolId, int x, int y)
{
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(symbolId);
    if (!symbol || !GetMap())
        return 0;
    // The base class wants a client point, so this reverses MapPoint. Since MapPoint truncates, a
    // small shift can remain: document 301 at zoom 2 became 150 and returns as 300.
    const double z = GetMap()->GetZoom();
    const QPoint client = m_topView->DocToClient({static_cast<int>(x * z), static_cast<int>(y * z)});
    CCompDevice* d = DropFromStencilBar(symbol, {client.x(), client.y()});
    if (!d)
        return 0;
    GetEditCtrl()->SetObjectSelect(d);
    m_topView->setFocus();
    return 1;
}
