// The map view's editing commands beyond the drawing bar: the text dialog,
// label positions, map properties, crop, auto-link, auto-layout, save and
// save as, the tips switch, the route device list and realigning the device
// labels.
#include "mapview/CTopologyView.h"

#include "mapview/MapHost.h"

#include "devicetools/commands/CContextHelper.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/AdjustRectByFont.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CTextInputDlg.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"

using namespace graphics;

namespace {

// Kind of the objects whose presence makes a save refresh the validate pane.
constexpr int kValidateKind = 7;

} // namespace

// Binds command ids to short lambdas over the members below. The lambdas capture this, so the
// command map they go into must not outlive the view. Small actions are written in place. Longer
// ones go to their own methods, which check for a map, selection or document themselves, as no
// update handler here disables them.
void CTopologyView::RegisterEditingCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_CHANGE_TEXT, [this] { OnChangeText(); });
    // The position codes do not follow the visual order: the two inner places are 0 and 1, the two
    // outer ones 2 and 3. The table keeps the pairing in one place, and MoveSelectedLabel passes
    // the code on unchanged.
    const std::pair<UINT, int> positions[] = {
        {ID_YPOS_UPUP, 2}, {ID_YPOS_UP, 0}, {ID_YPOS_DOWN, 1}, {ID_YPOS_DOWNDOWN, 3}};
    // The init capture copies the code into each handler. A reference to the loop variable would
    // dangle once registration returns.
    for (const auto& [id, position] : positions)
        map.On(id, [this, position = position] { MoveSelectedLabel(position); });
    map.On(ID_MAP_PROPERTY, [this] { GuiMapCenter::Instance()->OpenMapProperties(this); });
    map.On(ID_CROP_MAP_SIZE, [this] { ReCropMapSize(nullptr); });
    // The preference is read on each run, so a changed width applies to the next auto-link. A
    // missing entry gives 1, and the lower bound turns 0 or -3 into 1 while 4 stays 4.
    map.On(ID_AUTO_LINK, [this] {
        const CConf prefs(QXFileSystem::GetCurrentUserFolder() + "Graphics.ini");
        AutoLinkSelected(nullptr, std::max(1, prefs.GetIntValue("Preference", "AutoLinkWidth", 1)));
    });
    // The map test comes first, so AutoLayout does not run without a map. Only a result above 0
    // marks the map as changed.
    map.On(ID_KELMAP_AUTOLAYOUT, [this] {
        if (GetNetMap() && AutoLayout(nullptr, 0, 1, 1) > 0)
            GetNetMap()->MarkChanged();
    });
    map.On(ID_MAP_SAVE, [this] { OnSaveMap(); });
    map.On(ID_MAP_SAVEAS, [this] { OnSaveMapAs(); });
    // The switch is written to the user's settings as soon as it flips. The update handler below
    // takes its check mark from the member, not from the file.
    map.On(ID_SHOWTIP, [this] {
        m_showTips = !m_showTips;
        CConf conf(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
        conf.SetValue("KelMap", "ShowTip", m_showTips);
    });
    map.OnUpdate(ID_SHOWTIP, [this](platform::CmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_showTips ? 1 : 0);
    });
    map.On(ID_KELMAP_KELROUTE_ADDTO_DEVLIST, [this] { OnAddToRouteList(); });
    map.On(ID_KELMAP_KELROUTE_DEVICES_REMOVE, [this] { OnRemoveFromRouteList(); });
    map.On(ID_CALC_PATH_GRAPH, [this] { OnPathBetweenSelection(); });
    map.On(ID_PROPERTY_WINDOW, [this] { UpdatePropertyBar(1); });
    // The user's external tools 0 to 9.
    map.OnRange(20, 29, [](UINT id) { CContextHelper::LaunchExternalTool(id); });
}

namespace {

// Builds one list item per name, in the same order and with duplicates kept. A name the map has no
// device for still gets an item, with type 0.
std::vector<DeviceListItem> ItemsOf(const std::vector<std::string>& names, const CNetMap& map)
{
    std::vector<DeviceListItem> items;
    const CMapCompFinder finder(&map);
    for (const std::string& n : names) {
        const CCompDevice* d = finder.FindDevice(n);
        items.push_back({n, d ? d->GetType() : 0});
    }
    return items;
}

} // namespace

void CTopologyView::OnAddToRouteList()
{
    if (!GetNetMap())
        return;
    // The selection comes first; with no device selected, all the devices of the map are added.
    // The message therefore appears only when the map has none.
    std::vector<std::string> names = GetMapSeleDeviceNames();
    if (names.empty())
        names = GetMapDeviceNames();
    if (names.empty()) {
        platform::MessageBox(this, QStringLiteral("There is no device in the Kel-map."), QString(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    GuiDeviceCenter::Instance()->AddToDeviceList(ItemsOf(names, *GetNetMap()), this, std::string());
}

void CTopologyView::OnRemoveFromRouteList()
{
    if (!GetNetMap())
        return;
    // Unlike adding, removing does not fall back to the whole map: an empty selection asks the
    // user to choose, so a stray command cannot take every map device off the list.
    const std::vector<std::string> names = GetMapSeleDeviceNames();
    if (names.empty()) {
        platform::MessageBox(this, QStringLiteral("Please select one or more devices in the Kel-map."), QString(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    GuiDeviceCenter::Instance()->RemoveFromDeviceList(ItemsOf(names, *GetNetMap()));
}

// Works on exactly two selected objects, both of them devices; anything else returns without a
// message.
void CTopologyView::OnPathBetweenSelection()
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    if (edit->GetSelectCount() != 2)
        return;
    auto* a = dynamic_cast<CCompDevice*>(edit->GetSelect(0));
    auto* b = dynamic_cast<CCompDevice*>(edit->GetSelect(1));
    if (!a || !b)
        return;
    // The path command may change what is on the map, so devices and interfaces are collected on
    // both sides of the call and the two states handed to the monitor adjustment. The first
    // collection has to precede the call, and the adjustment takes each "after" list ahead of its
    // "before" list.
    std::vector<std::string> devicesBefore, ifsBefore, devicesAfter, ifsAfter;
    GetDevicesAndIfs(devicesBefore, ifsBefore);
    CContextHelper::ShowPathsBetweenPoints(a->GetDevNmgrID(), b->GetDevNmgrID(), this, nullptr, true);
    GetDevicesAndIfs(devicesAfter, ifsAfter);
    AdjustInstantMonitorAfterUndoOrRedo(devicesAfter, devicesBefore, ifsAfter, ifsBefore);
}

// Replaces the text of the selected text component through a modal dialog. Cancelling leaves text,
// size and the map's changed state alone, though the component has by then become the sole
// selection.
void CTopologyView::OnChangeText()
{
    CNetMap* map = GetNetMap();
    CMapEditCtrl* edit = GetMapEditCtrl();
    auto* text = map ? dynamic_cast<CCompText*>(edit->GetCurrentSelect()) : nullptr;
    if (!text || edit->IsReadOnly())
        return;
    edit->SetObjectSelect(text, CBaseEditControl::SELECT_ONLY);
    CTextInputDlg dialog(text->GetText(), this);
    if (platform::DoModal(dialog) != platform::IDOK)
        return;
    // Font and zoomed rectangle are taken before the text changes: the font is put back
    // afterwards, and the old rectangle is needed to repaint the area the text used to cover.
    const TextFont font = text->GetFont();
    const GRect before = text->GetRect(map->GetZoom());
    text->SetText(dialog.GetText());
    // The new text is kept at any zoom, but the rectangle is fitted only at exactly 1.0. At 2.0
    // the component keeps its old size and the user is told why. The map size is adjusted after
    // the fit, so it sees the new rectangle.
    if (map->GetZoom() == 1.0) {
        map->SetComponentRect(text, AdjustRectByFont(text->GetRect(), text->GetText(), font.size));
        AdjustMapSize(nullptr, text);
    } else {
        platform::MessageBox(this, QStringLiteral("The size of text component cannot be adjusted automatically "
                                                  "unless the current zoom rate is equal to one"));
    }
    text->SetFont(font);
    // Both the old and the new area are invalidated, each widened by 20, since the text may have
    // shrunk or grown.
    InvalidRect(before.Inflated(20));
    InvalidRect(text->GetRect(map->GetZoom()).Inflated(20));
    map->MarkChanged();
    UpdateWndTitle();
}

void CTopologyView::MoveSelectedLabel(int position)
{
    CNetMap* map = GetNetMap();
    auto* label = map ? dynamic_cast<CCompLabel*>(GetMapEditCtrl()->GetCurrentSelect()) : nullptr;
    if (!label)
        return;
    // Refreshed on both sides of the move: first where the label was, then where it went. Without
    // the first call the old image could stay on screen.
    GetMapEditCtrl()->RefreshObject(label, map->GetZoom());
    map->MoveLabelYPos(this, label, position);
    GetMapEditCtrl()->RefreshObject(label, map->GetZoom());
}

// Stops at the first object of the kind. Without a map the loop is never entered and the answer is
// false.
bool CTopologyView::HasValidateObjects() const
{
    const CNetMap* map = GetNetMap();
    for (std::size_t i = 0; map && i < map->GetCompCount(); ++i)
        if (map->GetComp(i)->GetKind() == kValidateKind)
            return true;
    return false;
}

// Saves the map and refreshes the validate pane up to twice: before writing when the map holds
// validate objects, and afterwards when the save gave the map another name.
void CTopologyView::OnSaveMap()
{
    CTopologyBaseDoc* doc = GetTopologyDoc();
    if (!GetNetMap() || !doc)
        return;
    if (HasValidateObjects())
        GuiCenter::Instance()->RefreshValidateMap(this, false);
    // The name has to be read before saving, because a first save can give the map its file.
    const QString before = QString::fromStdString(GetMapFilePath().GetMapName(true));
    // A map without a file is given one first (the save-as question).
    const bool saved = doc->GetFilePathEx().isEmpty() ? doc->DoFileSave() : OnMapSave();
    // A failed save with no error text ends silently; otherwise the document's text is shown.
    // Neither case reaches the second refresh.
    if (!saved) {
        if (!doc->GetLastErrorText().isEmpty())
            platform::MessageBox(this, doc->GetLastErrorText());
        return;
    }
    const QString after = QString::fromStdString(CMapInternalFilePath(doc->GetFilePathEx().toStdString()).GetMapName(true));
    // Case is ignored, so going from "Core" to "core" does not count as a new name.
    if (before.compare(after, Qt::CaseInsensitive) != 0)
        GuiCenter::Instance()->RefreshValidateMap(this, false);
}

void CTopologyView::OnSaveMapAs()
{
    CTopologyBaseDoc* doc = GetTopologyDoc();
    if (!doc || !doc->GetDocTemplate())
        return;
    // An empty path means no file was chosen, and the command ends without a message. After a
    // successful save the validate pane is refreshed whether or not the name differs.
    const QString path = doc->GetDocTemplate()->PromptSaveAs(*doc, doc->GetPathName());
    if (path.isEmpty())
        return;
    if (doc->SaveAs(path))
        GuiCenter::Instance()->RefreshValidateMap(this, false);
    else
        platform::MessageBox(this, doc->GetLastErrorText());
}

// Moves the label of each visible device back below it. Devices without a label, hidden devices
// and other kinds of object are skipped.
void CTopologyView::RealignDeviceLabels()
{
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    const CMapCompFinder finder(map);
    for (std::size_t i = 0; i < map->GetCompCount(); ++i) {
        CCompBase* c = map->GetComp(i);
        if (c->GetKind() != KIND_DEVICE || !c->IsVisible())
            continue;
        CCompLabel* label = finder.FindLabel(c->GetId());
        if (!label)
            continue;
        const GRect d = c->GetRect();
        // The label starts 2 below the device, as wide as the device and 14 high: a device at left
        // 100, right 140, bottom 90 gives a label from 92 to 106. AdjustSize follows because it
        // fits this starting rectangle to the text, and the map is told of the change last, when
        // the size is final.
        map->SetComponentRect(label, {d.left, d.bottom + 2, d.right, d.bottom + 16});
        label->AdjustSize();
        map->ComponentChanged(label);
    }
    // One repaint of the whole viewport after the loop covers all the moved labels.
    viewport()->update();
}
