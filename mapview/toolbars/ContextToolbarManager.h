#pragma once
// The floating toolbar over the active map view that fits what the user is
// doing: one bar per context type (map, device, LAN, WAN, layer-2 map, MPLS,
// device group) and the minimal "Max bar". Every bar but the current one is
// hidden; the current one sits with its lower-right corner on the anchor.
// One per process (Instance). The bars are tool windows the manager owns
// (Qt parent: the main window given to CreateToolbars).
#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QPointer>
#include <QToolBar>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

class ContextToolbarManager {
public:
    struct BarSpec {
        int contextType; // 0: the default bar
        UINT resource;
        const char* caption;
    };
    // The bars in the order they are created.
    static constexpr BarSpec kBars[] = {
        {1, 3730, "Map bar"}, {3, 3731, "Device bar"}, {7, 3733, "Wan bar"}, {6, 3732, "Lan bar"},
        {2, 3677, "L2Map bar"}, {8, 3734, "MPLS bar"}, {9, 3735, "Device Group bar"}, {0, 3525, "Max bar"},
    };
    static constexpr UINT ID_BAR_MIN = 33866;
    static constexpr UINT ID_BAR_MAX = 33867;

    static ContextToolbarManager& Instance();

    // Creates the bars under the window (floating tool windows); a button
    // runs its command through run. 1.
    int CreateToolbars(QWidget* mainWindow, std::function<void(UINT)> run);
    void DestroyToolbars();
    void SetContext(int contextType);
    void SetAnchor(int x, int y);
    void Minimise();
    void Restore();
    // Hides every bar and shows the one of the context; false when the
    // context has no bar.
    bool UpdateToolbar();

    QToolBar* GetBar(int contextType) const;
    QToolBar* GetDefaultBar() const { return m_default; }
    QToolBar* GetCurrentBar() const { return m_current; }
    int GetContext() const { return m_context; }
    bool IsMinimised() const { return m_minimised; }

    // How a button of a bar is shown: whether it drops down a menu, shows
    // its caption, and the caption it gets (empty: unchanged). False when
    // the bar and command have no rule.
    struct ControlStyle {
        bool popup = false;
        bool iconAndCaption = false;
        QString caption;
    };
    static bool OnCreateContextControl(UINT bar, UINT command, ControlStyle& style);

private:
    QToolBar* CreateToolbar(int contextType, UINT resource, const char* caption, QWidget* parent);
    // The buttons of a bar resource; empty for an unknown one.
    static std::vector<UINT> ButtonsOf(UINT resource);

    std::function<void(UINT)> m_run;

    std::map<int, QPointer<QToolBar>> m_bars;
    QPointer<QToolBar> m_default;
    QPointer<QToolBar> m_current;
    int m_context = 0;
    bool m_minimised = false;
    QPoint m_anchor;
};
