// CTopologyBaseView: neighbour extension, instant monitoring, labels, legend,
// printing and in-place editing. The view's core is CTopologyBaseView.cpp.
#include "outside/topoview/CTopologyBaseView.h"

#include "outside/graphics/CColorCategory.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CEmbedEdit.h"
#include "outside/graphics/CXCmdChangedText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CBezierTracer.h"
#include "outside/topoview/CDeviceDetailWnd.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/NetMapHelper.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/PrinterSetup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <sstream>

using namespace graphics;

namespace {

// Type given to devices the workspace does not know: AddUnknownDevice uses it outright, and
// ExtendNeighbours falls back on it when the device type lookup answers a negative number.
constexpr int kUnknownDeviceType = 1036;
constexpr int kClusterType = 1026;
// Distance in map units at zoom 1 between a symbol's starting point and what it is placed beside
// or below; GetAppropriatePos receives the point before the symbol is added.
constexpr int kNeighbourStep = 120;

// The name under which the workspace and the monitoring session know a device. The ID wins and the
// displayed name is only the fallback, so changing the name of a device that has an ID does not
// change its key. The result is empty when both are empty, and callers that list or label devices
// test for that.
std::string KeyOf(const CCompDevice* d)
{
    return d->GetDevNmgrID().empty() ? d->GetName() : d->GetDevNmgrID();
}

// Builds the interface form of a session entry: device "R1" and interface "Gi0/1" give "R1|Gi0/1".
// Device and interface entries share one set, and the bar tells them apart.
std::string IfEntry(const std::string& device, const std::string& ifName)
{
    return device + "|" + ifName;
}

} // namespace

// Common step behind clusters, neighbours, unknown devices and pasted configurations. It uses
// m_map without a test, so the caller must have checked that a map is bound. Callers also refresh
// the scroll sizes and repaint; this method does neither.
CCompDevice* CTopologyBaseView::AddNamedDevice(const std::string& name, int type, GPoint centre,
                                               CXCmdMultiple* group)
{
    const int half = IconEdgeForSize(ICON_NORMAL) / 2;
    CCompDevice* d = m_map->AddDeviceComponent(RectAround(centre, half, half), type, type);
    d->SetName(name);
    // ID and name start out equal, so KeyOf answers the same name that was used to ask the
    // workspace.
    d->SetDevNmgrID(name);
    CCompLabel* label = m_map->ShowDeviceLabel(d, this, name, 1);
    // Runs before the two add commands are filed, so a size change recorded in the group comes
    // ahead of the device that caused it.
    m_edit->AdjustMapSize(group, d);
    // The label is recorded after its device, so undo takes it first.
    if (group) {
        group->AddCommand(CreateAddCmd(d));
        group->AddCommand(CreateAddCmd(label));
    }
    return d;
}

// ---- editing helpers ---------------------------------------------------------

bool CTopologyBaseView::PreDoForDelete()
{
    // The map test comes first, so without a map the edit control is not asked at all.
    return m_map && !m_edit->IsReadOnly() && m_edit->GetSelectCount() > 0;
}

GPoint CTopologyBaseView::GetAddPoint() const
{
    if (!m_map || m_map->GetCompCount() == 0)
        return {100, 100};
    const GRect b = m_map->GetContentBounds();
    // The point lies 120 below the lowest content and half an icon in from its left edge, but
    // never left of x = 70. Contents that end at y = 300 give y = 420.
    return {std::max(70, b.left + IconEdgeForSize(ICON_NORMAL) / 2), b.bottom + kNeighbourStep};
}

std::unique_ptr<CXCmdAddComp> CTopologyBaseView::CreateAddCmd(CCompBase* comp)
{
    return m_edit->CreateAddCmd(comp);
}

// An empty name finds nothing, so devices without a name cannot be matched by accident. A non-null
// result also proves that a map is bound, which callers rely on when they use m_map afterwards
// without a test.
CCompDevice* CTopologyBaseView::FindDeviceByName(const std::string& name) const
{
    if (!m_map || name.empty())
        return nullptr;
    return CMapCompFinder(m_map).FindDevice(name);
}

// Answers only for a selection of exactly one component that is a device; with two devices
// selected the result is null, and the extend commands then do nothing.
CCompDevice* CTopologyBaseView::SelectedDevice() const
{
    if (m_edit->GetSelectCount() != 1)
        return nullptr;
    CCompBase* c = m_edit->GetCurrentSelect();
    return c && c->GetKind() == KIND_DEVICE ? static_cast<CCompDevice*>(c) : nullptr;
}

bool CTopologyBaseView::CheckNeighborPlus(CCompBase* comp, CXCmdMultiple*)
{
    auto* dev = dynamic_cast<CCompDevice*>(comp);
    if (!m_map || !dev)
        return false;
    bool missing = false;
    // Only IP (0) and layer-2 (1) neighbours count for the plus sign; unknown devices on a LAN (2)
    // do not. In the base view both lists are empty, so a sign that was set is cleared here.
    for (int kind : {0, 1})
        for (const std::string& n : GetWorkspaceNeighbors(KeyOf(dev), kind, {}))
            if (!FindDeviceByName(n))
                missing = true;
    // The symbol is redrawn only when the mark really changes, which matters because CalcCompState
    // runs this for every device of the map.
    if (dev->HasPlusSign() != missing) {
        dev->SetPlusSign(missing);
        m_edit->RefreshObject(dev, m_map->GetZoom());
    }
    return missing;
}

void CTopologyBaseView::CalcCompState()
{
    if (!m_map)
        return;
    for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d))
        CheckNeighborPlus(d, nullptr);
    viewport()->update();
}

int CTopologyBaseView::CheckKelNoteInfo(CCompBase*, CXCmdMultiple*)
{
    return 0;
}

// Counts the notes on the map and repaints; the notes themselves are not altered here.
int CTopologyBaseView::RefreshAllKelNote()
{
    if (!m_map)
        return 0;
    int notes = 0;
    for (std::size_t i = 0; i < m_map->GetCompCount(); ++i)
        if (m_map->GetComp(i)->GetType() == TYPE_KELNOTE)
            ++notes;
    viewport()->update();
    return notes;
}

CCompDevice* CTopologyBaseView::CreateCluster(CCompBase* groupObj, const std::string& name, CXCmdMultiple* group)
{
    // The group object must belong to this map; a component that is not in it is refused just like
    // null.
    if (!m_map || !groupObj || m_map->IndexOf(groupObj) < 0)
        return nullptr;
    const GRect g = groupObj->GetRect();
    // Starts to the right of the group object, level with its middle: a right edge at 400 gives x
    // = 520.
    GPoint at{g.right + kNeighbourStep, g.Center().y};
    NetMapHelper::GetAppropriatePos(at, m_map, 50, 10);
    CCompDevice* cluster = AddNamedDevice(name, kClusterType, at, group);
    UpdateScrollSizes();
    viewport()->update();
    return cluster;
}

// ---- neighbours --------------------------------------------------------------

std::vector<std::string> CTopologyBaseView::GetWorkspaceNeighbors(const std::string&, int, const std::string&) const
{
    return {};
}

int CTopologyBaseView::GetWorkspaceDeviceType(const std::string&) const
{
    return -1;
}

// Returns true only when a link was really added. A null end, a link from a device to itself and a
// pair already joined directly are all refused, so repeating an extension does not double the
// links. The caller must have a map bound.
bool CTopologyBaseView::LinkDevices(CCompDevice* a, CCompDevice* b, CXCmdMultiple* group)
{
    if (!a || !b || a == b)
        return false;
    const auto linked = m_map->GetDirectNeighbors(a);
    if (std::find(linked.begin(), linked.end(), b) != linked.end())
        return false;
    auto link = std::make_unique<CCompLink>();
    link->SetEnds(a->GetId(), b->GetId());
    // A new link takes the colour and width currently set in the edit control.
    link->SetColor(m_edit->GetContext().lineColor);
    link->SetWidth(m_edit->GetContext().width);
    CCompBase* added = m_map->AddNewComponent(std::move(link));
    if (group)
        group->AddCommand(CreateAddCmd(added));
    return true;
}

// Devices already on the map are not added again but are still linked, so the result can be 0
// although the group holds new links. Without a map or device, or when read-only, nothing happens.
int CTopologyBaseView::ExtendNeighbours(CCompDevice* device, const std::vector<std::string>& names,
                                        CXCmdMultiple* group)
{
    if (!m_map || !device || m_edit->IsReadOnly())
        return 0;
    int added = 0;
    for (const std::string& name : names) {
        CCompDevice* other = FindDeviceByName(name);
        if (!other) {
            // A negative answer means that the workspace has no type for the name; the device is
            // then still added, as an unknown one.
            const int type = GetWorkspaceDeviceType(name);
            GPoint at{device->GetRect().Center().x + kNeighbourStep, device->GetRect().Center().y};
            NetMapHelper::GetAppropriatePos(at, m_map, kNeighbourStep, 10);
            other = AddNamedDevice(name, type < 0 ? kUnknownDeviceType : type, at, group);
            ++added;
        }
        LinkDevices(device, other, group);
    }
    // Checked after the loop, once the missing neighbours are on the map, so the plus sign
    // reflects the finished state.
    CheckNeighborPlus(device, group);
    UpdateScrollSizes();
    viewport()->update();
    return added;
}

CCompDevice* CTopologyBaseView::AddUnknownDevice(const std::string& name, GPoint point, CXCmdMultiple* group)
{
    if (!m_map || name.empty() || m_edit->IsReadOnly())
        return nullptr;
    CCompDevice* d = AddNamedDevice(name, kUnknownDeviceType, point, group);
    UpdateScrollSizes();
    viewport()->update();
    return d;
}

// The unknown device must be on the map already; nothing is added but links. Only links made by
// this call are counted, so a device linked to it earlier adds nothing to the result.
int CTopologyBaseView::ExtendNuknowDeviceOnLan(const std::string& name, CXCmdMultiple* group)
{
    CCompDevice* unknown = FindDeviceByName(name);
    if (!unknown)
        return 0;
    int links = 0;
    // The devices on the unknown device's LAN are those that name it there.
    for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d)) {
        if (d == unknown)
            continue;
        // The question is put to the other devices, not to the unknown one, and the name must
        // match exactly.
        const auto lan = GetWorkspaceNeighbors(KeyOf(d), 2, {});
        if (std::find(lan.begin(), lan.end(), name) != lan.end() && LinkDevices(d, unknown, group))
            ++links;
    }
    viewport()->update();
    return links;
}

int CTopologyBaseView::ExtendOnPortEx(const std::string& device, const std::string& ifName, int,
                                      CXCmdMultiple* group)
{
    // The number for reserved is ignored. A device that is not on the map arrives as null, and
    // ExtendNeighbours answers it with 0.
    return ExtendNeighbours(FindDeviceByName(device), GetWorkspaceNeighbors(device, 0, ifName), group);
}

int CTopologyBaseView::ExtendSelected(int kind)
{
    CCompDevice* dev = SelectedDevice();
    if (!dev || m_edit->IsReadOnly())
        return 0;
    auto group = std::make_unique<CXCmdMultiple>();
    const int added = ExtendNeighbours(dev, GetWorkspaceNeighbors(KeyOf(dev), kind, {}), group.get());
    // Filed whatever the count is, since links between devices already present are undoable work
    // too; FileGroup drops a group that stayed empty.
    FileGroup(std::move(group));
    NotifyPanZoomBar();
    return added;
}

int CTopologyBaseView::OnExtendIPNeighbour()
{
    return ExtendSelected(0);
}

int CTopologyBaseView::OnExtendL2Neighbor()
{
    return ExtendSelected(1);
}

int CTopologyBaseView::OnExtendUnKnowDeviceOnLan()
{
    return ExtendSelected(2);
}

// Takes only the host name from the text; the rest of the configuration is not kept. The returned
// name does not prove that a device was added, because a host already on the map is returned as
// well.
std::string CTopologyBaseView::PasteConfigText(const std::string& text)
{
    if (!m_map || m_edit->IsReadOnly())
        return {};
    std::istringstream in(text);
    std::string line, host;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        // The first line whose first word is exactly "hostname" and which has a second word ends
        // the search. " hostname R1" gives "R1", leading blanks being skipped; "hostname" alone or
        // "Hostname R1" does not match and reading goes on.
        if (words >> key && key == "hostname" && words >> host)
            break;
        host.clear();
    }
    if (host.empty())
        return {};
    if (FindDeviceByName(host))
        return host; // already on the map: nothing to add
    const int type = GetWorkspaceDeviceType(host);
    GPoint at = GetAddPoint();
    NetMapHelper::GetAppropriatePos(at, m_map, 50, 10);
    auto group = std::make_unique<CXCmdMultiple>();
    // Without a workspace type a pasted configuration becomes a router, unlike an extended
    // neighbour, which becomes an unknown device.
    AddNamedDevice(host, type < 0 ? TYPE_ROUTER : type, at, group.get());
    FileGroup(std::move(group));
    UpdateScrollSizes();
    viewport()->update();
    return host;
}

std::string CTopologyBaseView::OnPasteConfig()
{
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb ? PasteConfigText(cb->text().toStdString()) : std::string();
}

void CTopologyBaseView::InitSwitchMap(const CMapInternalFilePath& path, bool hidden)
{
    // Set before RebindMap, which looks the map up by this path.
    m_mapPath = path;
    CNetMap* map = nullptr;
    if (CTopologyBaseDoc* doc = GetTopologyDoc()) {
        // Asked without creating, before the next call creates the map; afterwards a new map could
        // not be told from an old one, and an existing sub-map would have its type overwritten.
        const bool existed = doc->GetSubMap(path.GetSubMap(), false) != nullptr;
        map = doc->GetSubMap(path.GetSubMap(), true);
        if (!existed && map && path.IsSubMap())
            map->SetMapType(2);
    }
    // Replacing the map drops the undo lists and the selection, so binding the same map again must
    // not count as a replacement.
    RebindMap(map != m_map);
    if (hidden)
        hide();
}

// ---- labels, highlights, legend ----------------------------------------------

void CTopologyBaseView::NoBlink()
{
    m_blinkTimer->stop();
    m_blinkId = 0;
    m_blinkLeft = 0;
    viewport()->update();
}

void CTopologyBaseView::ClearAllHighlight()
{
    NoHighlightDeviceList();
    NoBlink();
}

int CTopologyBaseView::ShowDeviceLables(int labelKind, bool show)
{
    if (!m_map)
        return 0;
    // The edit control handles the labels that exist; the loop below only adds missing name
    // labels, and only when showing. Devices with an empty key are passed over, and the result
    // counts both kinds of change.
    int changed = m_edit->ShowDeviceLables(labelKind, show);
    if (labelKind == LABEL_DEVICE_NAME && show)
        // A device without a name label gets one.
        for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d))
            if (!CMapCompFinder(m_map).FindLabel(d->GetId(), LABEL_DEVICE_NAME) && !KeyOf(d).empty()) {
                m_map->ShowDeviceLabel(d, this, KeyOf(d), 1);
                ++changed;
            }
    if (changed)
        m_map->MarkChanged();
    viewport()->update();
    return changed;
}

void CTopologyBaseView::OnShowLinkInfos()
{
    // The flag starts as true, so the first call hides the interface names and the second shows
    // them again.
    m_linkInfoShown = !m_linkInfoShown;
    ShowDeviceLables(LABEL_INTERFACE, m_linkInfoShown);
}

int CTopologyBaseView::OnHighlightBothProtocol()
{
    return HighlightDeviceList(GetBothProtocolDevices(), true);
}

// Names that are not on the map are skipped. A device named in two lists ends in the colour of the
// later one and counts twice in the result.
int CTopologyBaseView::ApplyDeviceListColors(const std::vector<CColorCategory>& lists)
{
    if (!m_map)
        return 0;
    int painted = 0;
    for (const CColorCategory& list : lists) {
        m_map->AddColorCategory(list);
        for (const std::string& name : list.devices)
            if (CCompDevice* d = FindDeviceByName(name)) {
                d->SetBackColor(list.color);
                d->SetHasBackColor(true);
                ++painted;
            }
    }
    // Done once after all categories are in, since their positions are worked out together.
    m_map->CalculateColorCategorysPosition();
    viewport()->update();
    return painted;
}

bool CTopologyBaseView::IsHighlightLengendEmpty() const
{
    return !m_map || m_map->GetColorCategories().empty();
}

void CTopologyBaseView::OnBtnClickedLegend()
{
    m_legendVisible = !m_legendVisible;
    viewport()->update();
}

// ---- printing ----------------------------------------------------------------

void CTopologyBaseView::RenderPrintPage(QPainter& painter, const QRect& page) const
{
    if (!m_map || page.isEmpty())
        return;
    const GSize size = m_map->GetMapSize();
    // The smaller ratio keeps the whole map on the page without distorting it: a 2000 by 1000 map
    // on a 1000 by 1000 page is scaled by 0.5 and fills the upper half, starting at the top left
    // corner.
    const double scale = std::min(double(page.width()) / size.cx, double(page.height()) / size.cy);
    // The map is drawn at zoom 1 and scaled as a whole onto the page.
    CNetMap& map = *m_map;
    const double zoom = map.GetZoom();
    map.SetZoom(1.0);
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    CMapPainter::Paint(painter, map, {0, 0, size.cx, size.cy});
    painter.restore();
    // The zoom belongs to the map that the screen also shows, so it must be put back before
    // returning; an early exit added above would leave the view at zoom 1.
    map.SetZoom(zoom);
}

int CTopologyBaseView::OnFilePrintPreview()
{
    if (!m_map)
        return platform::IDCANCEL;
    // The application's printer setting when there is one; a map prints across the page until the
    // user has chosen otherwise.
    std::optional<platform::PrinterSetup> own;
    platform::PrinterSetup& setup = platform::PrinterSetup::InstalledOr(own);
    QPrinter& printer = setup.Printer();
    if (!setup.IsChosen())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        // The painter's origin already lies at the corner of the printable area, so the rectangle
        // is moved to start at 0,0. One at (100, 100) sized 800 by 600 becomes (0, 0) with the
        // same size; without this the margin would count twice.
        RenderPrintPage(painter, p->pageLayout().paintRectPixels(p->resolution()).translated(
                                     -p->pageLayout().paintRectPixels(p->resolution()).topLeft()));
    });
    return platform::DoModal(dlg);
}

// ---- in-place editing --------------------------------------------------------

CEmbedEdit* CTopologyBaseView::StartLabelEdit(CCompLabel* label)
{
    if (!m_map || !label || m_map->IndexOf(label) < 0 || m_edit->IsReadOnly() || m_map->IsLocked() || label->IsReadOnly() ||
        label->IsMonitorLabel())
        return nullptr;
    // Only one editor is open at a time; the text of the earlier one is taken before m_embedEdit
    // is overwritten.
    EndEditing();
    auto* edit = new CEmbedEdit(m_map, label, viewport()); // the viewport owns it until it closes
    edit->setGeometry(CEmbedEdit::EditRect(*label, m_map->GetZoom(), GetScrollPosition()));
    // Gives the editor the address of the member, so that it can clear the pointer when it goes
    // and EndEditing does not reach a closed editor.
    edit->SetThis(&m_embedEdit);
    m_embedEdit = edit;
    // A new text is one undo step.
    connect(edit, &CEmbedEdit::finished, this, [this, edit](bool changed) {
        if (changed && m_map)
            if (CCompBase* comp = m_map->FindComp(edit->GetLabelId())) {
                auto group = std::make_unique<CXCmdMultiple>();
                group->AddCommand(std::make_unique<CXCmdChangedText>(m_map, comp, edit->GetTextBefore(),
                                                                     edit->GetRectBefore()));
                FileGroup(std::move(group));
            }
        viewport()->update();
    });
    edit->show();
    edit->setFocus();
    return edit;
}

CDeviceDetailWnd* CTopologyBaseView::GetDetailWnd(int mapType)
{
    // A reference to the member, so the window created below is stored and the next call returns
    // the same one. Type 2 has its own window; every other type shares the layer-3 one.
    CDeviceDetailWnd*& wnd = mapType == 2 ? m_detailL2 : m_detailL3;
    if (!wnd) {
        wnd = new CDeviceDetailWnd(mapType == 2 ? 2 : 1, this); // a child of the view
        // Goes through the virtual GetDeviceDetails at the time of asking, so a derived view
        // supplies the details.
        wnd->SetSource([this](const std::string& device, int subType, int type) {
            return GetDeviceDetails(device, subType, type);
        });
    }
    return wnd;
}

void CTopologyBaseView::HideDetailWnd(int mapType)
{
    // Reads the members directly instead of calling GetDetailWnd, which would create a window just
    // to hide it.
    if (CDeviceDetailWnd* wnd = mapType == 2 ? m_detailL2 : m_detailL3)
        wnd->hide();
}

void CTopologyBaseView::HideDetailWnds()
{
    HideDetailWnd(1);
    HideDetailWnd(2);
}

std::vector<std::string> CTopologyBaseView::GetDeviceDetails(const std::string&, int, int) const
{
    return {};
}

void CTopologyBaseView::EndEditing()
{
    if (m_embedEdit)
        m_embedEdit->Commit();
}

// ---- instant monitoring ------------------------------------------------------

bool CTopologyBaseView::IsDeviceCanBeMonitored(const CCompDevice* device) const
{
    if (!device)
        return false;
    const int t = device->GetType();
    return (t >= 1000 && t <= 1002) || t == 1009 || t == TYPE_SWITCH;
}

// Sets the mark on the map only. The session to poll follows when RestartInstantMonitor rebuilds
// it from the marks. An already monitored device gives false, as does one of an unsuitable type.
bool CTopologyBaseView::AddDeviceToInstantMonitor(const std::string& device)
{
    CCompDevice* d = FindDeviceByName(device);
    if (!d || !IsDeviceCanBeMonitored(d) || d->IsMonitored())
        return false;
    d->SetMonitored(true);
    m_edit->RefreshObject(d, m_map->GetZoom());
    return true;
}

bool CTopologyBaseView::RemoveDeviceFromInstantMonitor(const std::string& device)
{
    CCompDevice* d = FindDeviceByName(device);
    if (!d || (!d->IsMonitored() && d->GetMonitoredIfs().empty()))
        return false;
    d->SetMonitored(false);
    // The names are copied because the loop removes them from the device's own list while walking
    // them.
    const std::vector<std::string> ifs = d->GetMonitoredIfs();
    for (const std::string& i : ifs)
        d->RemoveMonitoredIf(i);
    m_edit->RefreshObject(d, m_map->GetZoom());
    return true;
}

bool CTopologyBaseView::AddDeviceInterfaceToInstantMonitor(const std::string& device, const std::string& ifName)
{
    CCompDevice* d = FindDeviceByName(device);
    if (!d || !IsDeviceCanBeMonitored(d))
        return false;
    // The device is marked along with its interface, because GetDevicesAndIfs skips the interfaces
    // of an unmarked device. The result speaks of the interface only.
    d->SetMonitored(true);
    return d->AddMonitoredIf(ifName);
}

bool CTopologyBaseView::RemoveDeviceInterfaceFromInstantMonitor(const std::string& device, const std::string& ifName)
{
    CCompDevice* d = FindDeviceByName(device);
    // The device keeps its own mark, even when its last interface goes.
    return d && d->RemoveMonitoredIf(ifName);
}

bool CTopologyBaseView::AddSwitchToInstantMonitor(const std::string& device)
{
    return AddDeviceToInstantMonitor(device);
}

bool CTopologyBaseView::AddSwitchPortToInstantMonitor(const std::string& device, const std::string& port)
{
    return AddDeviceInterfaceToInstantMonitor(device, port);
}

void CTopologyBaseView::GetDevicesAndIfs(std::vector<std::string>& devices, std::vector<std::string>& ifs) const
{
    // Cleared first, so callers get empty lists rather than old entries when no map is bound.
    devices.clear();
    ifs.clear();
    if (!m_map)
        return;
    for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d)) {
        if (!d->IsMonitored())
            continue;
        devices.push_back(KeyOf(d));
        for (const std::string& i : d->GetMonitoredIfs())
            ifs.push_back(IfEntry(KeyOf(d), i));
    }
}

int CTopologyBaseView::RestartInstantMonitor()
{
    std::vector<std::string> devices, ifs;
    GetDevicesAndIfs(devices, ifs);
    // The session is rebuilt from nothing, so entries whose marks are gone disappear. The signal
    // is sent even when the set comes out the same, unlike in the adjustment after undo or redo.
    m_monitorSession.clear();
    m_monitorSession.insert(devices.begin(), devices.end());
    m_monitorSession.insert(ifs.begin(), ifs.end());
    if (m_map)
        m_map->SetMonitoring(!devices.empty());
    emit instantMonitorChanged();
    viewport()->update();
    return int(devices.size());
}

void CTopologyBaseView::AdjustInstantMonitorAfterUndoOrRedo(const std::vector<std::string>& devicesNow,
                                                            const std::vector<std::string>& devicesBefore,
                                                            const std::vector<std::string>& ifsNow,
                                                            const std::vector<std::string>& ifsBefore)
{
    bool changed = false;
    // Applies only the difference between the lists. With R1 and R2 before and R2 and R3 now, R1
    // is erased, R3 is inserted and R2 is left as it is. The flag rises only when the set itself
    // changed, so an entry that was already absent or present sends no signal.
    auto apply = [&](const std::vector<std::string>& now, const std::vector<std::string>& before) {
        for (const std::string& b : before)
            if (std::find(now.begin(), now.end(), b) == now.end())
                changed |= m_monitorSession.erase(b) > 0;
        for (const std::string& n : now)
            if (std::find(before.begin(), before.end(), n) == before.end())
                changed |= m_monitorSession.insert(n).second;
    };
    apply(devicesNow, devicesBefore);
    apply(ifsNow, ifsBefore);
    // Follows the devices alone: with none left, monitoring is switched off on the map.
    if (m_map)
        m_map->SetMonitoring(!devicesNow.empty());
    if (changed)
        emit instantMonitorChanged();
    viewport()->update();
}

// Returns workspace keys rather than displayed names; links, labels and devices with an empty key
// are left out.
std::vector<std::string> CTopologyBaseView::GetMapSeleDeviceNames() const
{
    std::vector<std::string> out;
    for (CCompBase* c : m_edit->GetSelection())
        if (c->GetKind() == KIND_DEVICE && !KeyOf(static_cast<CCompDevice*>(c)).empty())
            out.push_back(KeyOf(static_cast<CCompDevice*>(c)));
    return out;
}

std::vector<std::string> CTopologyBaseView::GetMapDeviceNames() const
{
    std::vector<std::string> out;
    if (m_map)
        for (CCompDevice* d = m_map->GetNextDevice(nullptr); d; d = m_map->GetNextDevice(d))
            if (!KeyOf(d).empty())
                out.push_back(KeyOf(d));
    return out;
}
