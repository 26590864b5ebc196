#pragma once
// The editing commands of one map view: drawing tools and map states,
// device symbols to draw, label and selection commands, and the drawing
// bar's style commands (line, fill, background and text colours, fonts,
// text alignment). Each view makes one and registers it with its base under
// type 5; the base owns it. It keeps the view and its edit control (neither
// owned).
#include "outside/graphics/GraphicsTypes.h"
#include "outside/graphics/TextFont.h"
#include "platform/ui/CmdTarget.h"

#include <optional>
#include <vector>

class CTopologyView;
namespace graphics {
class CCompBase;
class CMapEditCtrl;
} // namespace graphics

class CMapCmdTarget : public platform::CmdTarget {
public:
    explicit CMapCmdTarget(CTopologyView* view);
    ~CMapCmdTarget() override;

    int GetLastDeviceSymbol() const { return m_lastDeviceSymbol; }

    // Tools and states.
    void OnShapeTool(int tool);
    void OnViewTool(int tool);
    void OnRepeatTool();
    void OnMapState(int state);
    void OnDrawDevice(UINT id);

    // Style commands.
    void OnLineColor();
    void ApplyFillColor(graphics::COLORREF c);
    void OnNoFill();
    void OnBkColor();
    void ApplyTextColor(graphics::COLORREF c);
    void SetTextAlignment(int align);
    void OnFont();

    // Structure edits, one undo step each.
    void SetDeviceIconSize(int size);
    void OnChangedIcon();
    void OnResolveUnknownDevice();
    void OnImportConfigForIcon();
    // Device groups: mode 0 clears the highlight, 1 adds the group's
    // devices to it, 2 highlights only them.
    void OnHighlightDeviceGroup(int mode);
    void OnDeviceGroupProperty();
    void OnExtendDeviceGroup();

    // The symbol id a device command chooses (none: the command keeps the
    // last one), and the device type whose icon a symbol id shows.
    static std::optional<int> SymbolOfCommand(UINT id);
    static std::optional<int> DeviceTypeOfSymbol(int symbolId);
    // The icon resource of a drawing tool (0 for none), and of a map state.
    static UINT ToolIcon(int tool);
    static UINT MapStateIcon(int state);
    // The font the font dialog starts from: the first label or text shape
    // sets it, every later one clears the parts on which it differs (face
    // without case, weight, italic, underline). Weight is 400 or 700.
    struct MergedFont {
        graphics::TextFont font;
        int weight = 400;
        bool hasFace = true;
    };
    static MergedFont MergeFonts(const std::vector<graphics::CCompBase*>& selection);
    // The icon the repeat-tool button shows now.
    UINT GetRepeatToolIcon() const { return m_repeatIcon; }

private:
    void RegisterCommands();
    void RegisterUpdates();
    void RegisterEdits();
    void RegisterReplacements();
    void RegisterGroupCommands();
    // The selected device-group object, or null.
    graphics::CCompBase* SelectedGroupObject() const;
    // The read-only guard of the colour commands; true when refused.
    bool RefuseReadOnly(bool fullStop) const;
    // Invalidates the styled objects and marks the map changed; nothing when
    // the union of their areas is empty.
    void CommonFinish(const std::vector<graphics::CCompBase*>& changed, bool updateTitle = true);
    std::vector<graphics::CCompBase*> Selection() const;
    // The selection a colour command styles, with c resolved (-1: the colour
    // dialog's choice); empty when refused, cancelled or without a map.
    std::vector<graphics::CCompBase*> StyleSelection(graphics::COLORREF& c) const;

    CTopologyView* m_view;
    graphics::CMapEditCtrl* m_edit;
    int m_lastDeviceSymbol = 1;
    UINT m_repeatIcon = 0;
};
