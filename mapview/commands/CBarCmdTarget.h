#pragma once
// The context toolbars' command target of one map view (type 7): most
// buttons are aliases of the view's own commands and are sent on to it; a
// few act on the view, search a drawn path, or shrink and restore the
// toolbar. The update handlers enable a button from the selected object and
// the device-type actions. The "Set as" commands (100 to 109) of the device
// menus change the selected device's type to the one their item names. The
// base view owns it; it keeps its view (which may be null: then it does
// nothing).
#include "platform/ui/CmdTarget.h"

class CTopologyView;
namespace graphics { class CCompBase; }

class CBarCmdTarget : public platform::CmdTarget {
public:
    explicit CBarCmdTarget(CTopologyView* view);
    ~CBarCmdTarget() override;
    CTopologyView* GetView() const { return m_view; }

    // The view command a toolbar command stands for; 0 for none.
    static UINT ForwardOf(UINT command);

private:
    void Forward(UINT command) const;
    graphics::CCompBase* Selection() const;
    bool WorkspaceActive() const;
    void BaseUpdate(platform::CmdUI& ui) const;
    void ActionRule(platform::CmdUI& ui) const;
    void OnNeighbor();
    void OnDiscoverPath(UINT command);
    void OnDesignReader();
    void OnPasteConfig();
    void OnTraceToLan();
    void OnSetAs(UINT id);

    CTopologyView* m_view;
};
