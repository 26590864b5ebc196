/*
 * Checks that table rows become working actions and that an updater keeps their enabled, checked
 * and text state in line with the command targets. The fixture routes from view to frame, and its
 * plain members are the state that the handlers change and the update rules read. Tests either
 * switch idle updates off and call UpdateNow, or leave them on and wait for a pass to show its
 * effect.
 */
#include "platform/ui/ActionTable.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/IdleCmdUpdater.h"

#include "UiTestWait.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <array>

using namespace platform;

namespace {

constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_VIEW_PANE = 32793;
constexpr UINT ID_CHECK_UPDATE = 34089;
constexpr UINT ID_NOBODY = 34262;

// The rows differ on purpose: a shortcut taken from the text after the tab, a shortcut field that
// competes with the text, an icon path that does not exist, and a row with nothing but its text.
const std::array<ActionSpec, 4> kTable{{
    {ID_FILE_SAVE, "&Save\tCtrl+S", nullptr, nullptr, "Save the active map\nSave"},
    {ID_VIEW_PANE, "&Property Pane\tCtrl+P", "Alt+1", "", "Show or hide the property pane"},
    {ID_CHECK_UPDATE, "Check Update", nullptr, "/no/such/icon.png", nullptr},
    {ID_NOBODY, "Orphan", nullptr, nullptr, nullptr},
}};

class Target : public CmdTarget {
public:
    CommandMap& map() { return GetCommandMap(); }
};

// A main window with a menu (and submenu) and a toolbar holding the table's actions, and a
// two-target chain (view -> frame) behind them.
struct Fixture {
    QMainWindow window;
    // Must stay declared after window, whose address it takes, so that it is also destroyed first.
    ActionTable table{&window};
    Target view, frame;
    bool paneVisible = false;
    bool workspaceOpen = false;
    int saves = 0;
    QString updateText = "Check Update";

    Fixture()
    {
        view.SetNextCmdTarget(&frame);
        table.AddAll(kTable);
        table.SetRouteStart([this] { return &view; });
        QMenu* file = window.menuBar()->addMenu("&File");
        file->addAction(table.Find(ID_FILE_SAVE));
        QMenu* sub = file->addMenu("&Panes");
        sub->addAction(table.Find(ID_VIEW_PANE));
        // This id gets no handler and no update rule here, so it shows what happens to an item
        // that no target claims.
        sub->addAction(table.Find(ID_NOBODY));
        QToolBar* bar = window.addToolBar("Standard");
        bar->addAction(table.Find(ID_FILE_SAVE));
        bar->addAction(table.Find(ID_CHECK_UPDATE));

        view.map().On(ID_FILE_SAVE, [this] { ++saves; });
        view.map().OnUpdate(ID_FILE_SAVE, [this](CmdUI& ui) { ui.Enable(workspaceOpen); });
        frame.map().On(ID_VIEW_PANE, [this] { paneVisible = !paneVisible; });
        frame.map().OnUpdate(ID_VIEW_PANE, [this](CmdUI& ui) { ui.SetCheck(paneVisible ? 1 : 0); });
        // The body can be empty because the tests read this action's text and never trigger it.
        frame.map().On(ID_CHECK_UPDATE, [] {});
        frame.map().OnUpdate(ID_CHECK_UPDATE, [this](CmdUI& ui) { ui.SetText(updateText); });
    }
    QAction* action(UINT id) { return table.Find(id); }
};

TEST(ActionTable, BuildsActionsFromTheTable)
{
    Fixture f;
    ASSERT_EQ(f.table.Actions().size(), kTable.size());
    QAction* save = f.action(ID_FILE_SAVE);
    EXPECT_EQ(ActionCommandId(save), ID_FILE_SAVE);
    EXPECT_EQ(save->text(), "&Save");
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The prompt is split at its line break into status tip and tool tip. The pane's prompt has no
    // break, so both of its tips get the whole text.
    EXPECT_EQ(save->statusTip(), "Save the active map");
    EXPECT_EQ(save->toolTip(), "Save");
    QAction* pane = f.action(ID_VIEW_PANE);
    EXPECT_EQ(pane->text(), "&Property Pane");
    EXPECT_EQ(pane->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1)); // the field wins over the text
    EXPECT_EQ(pane->statusTip(), "Show or hide the property pane");
    EXPECT_EQ(pane->toolTip(), "Show or hide the property pane");
    EXPECT_TRUE(f.action(ID_CHECK_UPDATE)->icon().isNull()); // a missing icon file is left out
    EXPECT_EQ(f.table.Find(1), nullptr);
    EXPECT_EQ(ActionCommandId(nullptr), 0u);
}

TEST(ActionTable, TriggeredActionRoutesItsCommand)
{
    Fixture f;
    f.action(ID_FILE_SAVE)->trigger();
    f.action(ID_VIEW_PANE)->trigger(); // handled by the frame, behind the view
    EXPECT_EQ(f.saves, 1);
    EXPECT_TRUE(f.paneVisible);
    // With no target to start from the command goes nowhere, so the count stays at 1.
    f.table.SetRouteStart([] { return nullptr; });
    f.action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(f.saves, 1);
}

TEST(IdleCmdUpdater, UpdateAppliesEnableCheckAndText)
{
    Fixture f;
    IdleCmdUpdater updater([&] { return &f.view; });
    // Without idle passes the actions change only when UpdateNow is called, which keeps the checks
    // below exact.
    updater.SetIdleUpdates(false);
    updater.AddWidget(f.window.menuBar());
    updater.AddWidget(f.window.findChild<QToolBar*>());

    // The part from the tab on is not shown, so the action is expected to read just "Checking
    // patch".
    f.updateText = "Checking patch\tF9";
    updater.UpdateNow();
    EXPECT_FALSE(f.action(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(f.action(ID_VIEW_PANE)->isEnabled()); // a command handler and no enable rule
    // The table row says nothing about check marks; SetCheck(0) in the update rule is what should
    // leave the action checkable yet unchecked.
    EXPECT_TRUE(f.action(ID_VIEW_PANE)->isCheckable());
    EXPECT_FALSE(f.action(ID_VIEW_PANE)->isChecked());
    EXPECT_FALSE(f.action(ID_NOBODY)->isEnabled()); // in a submenu, handled by nobody
    EXPECT_EQ(f.action(ID_CHECK_UPDATE)->text(), "Checking patch");

    f.workspaceOpen = true;
    f.paneVisible = true;
    updater.UpdateNow();
    EXPECT_TRUE(f.action(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(f.action(ID_VIEW_PANE)->isChecked());
}

TEST(IdleCmdUpdater, UpdatesOnIdleAfterActivity)
{
    Fixture f;
    IdleCmdUpdater updater([&] { return &f.view; });
    updater.AddWidget(f.window.findChild<QToolBar*>());
    // A new action starts enabled, so the test first waits for a pass to disable it. Otherwise the
    // last wait could succeed on that initial state.
    ASSERT_TRUE(uitest::waitUntil([&] { return !f.action(ID_FILE_SAVE)->isEnabled(); }));

    // Something happens later (here a posted call); the next idle pass shows it.
    QMetaObject::invokeMethod(&f.window, [&] { f.workspaceOpen = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(uitest::waitUntil([&] { return f.action(ID_FILE_SAVE)->isEnabled(); }));
}

TEST(IdleCmdUpdater, RestsWhenNothingHappens)
{
    Fixture f;
    int passes = 0;
    // Counts the passes: the view has no rule for this id, so the request travels on to the frame.
    f.frame.map().OnUpdate(ID_NOBODY, [&](CmdUI& ui) {
        ++passes;
        ui.Enable(false);
    });
    IdleCmdUpdater updater([&] { return &f.view; });
    updater.AddWidget(f.window.menuBar());
    ASSERT_TRUE(uitest::waitUntil([&] { return passes > 0; }));
    // Lets the passes set off by building the window die down before the count is taken.
    uitest::spin(100);
    const int settled = passes;
    uitest::spin(400); // a pass per 50 ms would show as about eight more
    EXPECT_LE(passes - settled, 2);
}

TEST(IdleCmdUpdater, NoRouteStartLeavesActionsAsTheyAre)
{
    Fixture f;
    IdleCmdUpdater updater([] { return nullptr; });
    updater.SetIdleUpdates(false);
    updater.AddWidget(f.window.menuBar());
    updater.UpdateNow();
    // A route that exists but has no handler would disable this item, as in
    // UpdateAppliesEnableCheckAndText. Staying enabled shows that a null start skips the update
    // altogether.
    EXPECT_TRUE(f.action(ID_NOBODY)->isEnabled());
}

TEST(IdleCmdUpdater, RemovedOrDeletedWidgetsAreSkipped)
{
    Fixture f;
    IdleCmdUpdater updater([&] { return &f.view; });
    updater.SetIdleUpdates(false);
    auto* extra = new QToolBar; // deleted below, while still watched
    extra->addAction(f.action(ID_NOBODY));
    updater.AddWidget(extra);
    // A widget only lists its actions, so the action itself survives and can still be checked.
    delete extra;
    updater.UpdateNow();
    EXPECT_TRUE(f.action(ID_NOBODY)->isEnabled());
}

} // namespace
