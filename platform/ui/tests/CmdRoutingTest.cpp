#include "platform/ui/CmdTarget.h"
#include "platform/ui/CmdUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A target with a name, recording the commands it ran.
class Named : public CmdTarget {
public:
    explicit Named(std::string n) : name(std::move(n)) {}
    CommandMap& map() { return GetCommandMap(); }
    void handle(UINT id)
    {
        map().On(id, [this, id] { ran.push_back(name + ":" + std::to_string(id)); });
    }
    std::string name;
    std::vector<std::string> ran;
};

// A frame whose override gates some update requests before its map, as the main frame does.
class GatedFrame : public Named {
public:
    GatedFrame() : Named("frame") {}
    bool OnCmdMsg(UINT id, int code, void* extra, void* info) override
    {
        if (code == CN_UPDATE_COMMAND_UI && id == 32793 && !haveWorkspace) {
            static_cast<CmdUI*>(extra)->Enable(false);
            return true;
        }
        return Named::OnCmdMsg(id, code, extra, info);
    }
    bool haveWorkspace = false;
};

struct Chain {
    Named view{"view"}, doc{"doc"}, child{"child"};
    GatedFrame frame;
    Named app{"app"};
    Chain()
    {
        view.SetNextCmdTarget(&doc);
        doc.SetNextCmdTarget(&child);
        child.SetNextCmdTarget(&frame);
        frame.SetNextCmdTarget(&app);
    }
};

TEST(CmdRouting, CommandReachesTheFirstTargetOfTheChainThatHandlesIt)
{
    Chain c;
    c.doc.handle(100);
    c.frame.handle(100); // the document comes first
    c.frame.handle(200);
    c.app.handle(300);
    EXPECT_TRUE(c.view.RouteCommand(100));
    EXPECT_TRUE(c.view.RouteCommand(200));
    EXPECT_TRUE(c.view.RouteCommand(300));
    EXPECT_FALSE(c.view.RouteCommand(400));
    EXPECT_EQ(c.doc.ran, (std::vector<std::string>{"doc:100"}));
    EXPECT_EQ(c.frame.ran, (std::vector<std::string>{"frame:200"}));
    EXPECT_EQ(c.app.ran, (std::vector<std::string>{"app:300"}));
    // Routing from the middle of the chain never goes back to the view.
    c.view.handle(500);
    EXPECT_FALSE(c.frame.RouteCommand(500));
}

TEST(CmdRouting, DecliningHandlerLetsTheNextTargetRun)
{
    Chain c;
    int declined = 0;
    c.view.map().OnEx(100, [&](UINT) {
        ++declined;
        return false;
    });
    c.app.handle(100);
    EXPECT_TRUE(c.view.RouteCommand(100));
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(c.app.ran.size(), 1u);
}

TEST(CmdRouting, RangesAndSingleIds)
{
    Named t("t");
    std::vector<UINT> got;
    t.map().OnRange(20, 29, [&](UINT id) { got.push_back(id); });
    t.map().On(25, [&] { got.push_back(1000); }); // a single id wins over the range
    for (const UINT id : {19u, 20u, 25u, 29u, 30u})
        t.RouteCommand(id);
    EXPECT_EQ(got, (std::vector<UINT>{20, 1000, 29}));
}

TEST(CmdRouting, FindCommandHandlerRunsNothing)
{
    Chain c;
    c.frame.handle(200);
    EXPECT_EQ(c.view.FindCommandHandler(200), &c.frame);
    EXPECT_EQ(c.view.FindCommandHandler(201), nullptr);
    EXPECT_TRUE(c.frame.ran.empty());
}

// The update-UI rules as a table: what handlers a chain has, and what the item then shows.
TEST(CmdRouting, UpdateUiRules)
{
    struct Case {
        const char* what;
        bool command;
        int update; // 0 none, 1 enables, 2 disables, 3 sets only the check
        std::optional<bool> expectEnabled; // empty: the item's enable state is left as it was
    };
    const Case cases[] = {
        {"no handler at all", false, 0, false},
        {"a command handler only", true, 0, true},
        {"an update handler that disables", true, 2, false},
        {"an update handler that enables without a command", false, 1, true},
        {"an update handler that leaves enable alone", false, 3, std::nullopt},
    };
    for (const Case& k : cases) {
        Chain c;
        if (k.command)
            c.app.handle(700);
        if (k.update)
            c.frame.map().OnUpdate(700, [&](CmdUI& ui) {
                if (k.update == 1)
                    ui.Enable(true);
                else if (k.update == 2)
                    ui.Enable(false);
                else
                    ui.SetCheck(1);
            });
        CmdUI ui(700);
        ui.DoUpdate(c.view, true);
        EXPECT_EQ(ui.Enabled(), k.expectEnabled) << k.what;
    }
}

TEST(CmdRouting, UpdateGateAndContinueRouting)
{
    Chain c;
    c.frame.handle(32793);
    CmdUI gated(32793);
    gated.DoUpdate(c.view, true);
    EXPECT_EQ(gated.Enabled(), false);
    c.frame.haveWorkspace = true;
    CmdUI open(32793);
    open.DoUpdate(c.view, true);
    EXPECT_EQ(open.Enabled(), true);

    // A view that sets the text and lets the frame decide the rest.
    c.view.map().OnUpdate(800, [](CmdUI& ui) {
        ui.SetText("Check Update");
        ui.ContinueRouting();
    });
    c.frame.map().OnUpdate(800, [](CmdUI& ui) { ui.SetRadio(true); });
    CmdUI both(800);
    both.DoUpdate(c.view, true);
    EXPECT_EQ(both.Text(), QString("Check Update"));
    EXPECT_EQ(both.Radio(), true);
    EXPECT_FALSE(both.Enabled().has_value());
}

TEST(CmdRouting, DestroyedTargetLeavesTheChain)
{
    Named view("view");
    Named app("app");
    app.handle(1);
    {
        Named doc("doc");
        view.SetNextCmdTarget(&doc);
        doc.SetNextCmdTarget(&app);
        EXPECT_TRUE(view.RouteCommand(1));
    }
    EXPECT_EQ(view.GetNextCmdTarget(), nullptr);
    EXPECT_FALSE(view.RouteCommand(1));
    {
        Named last("last");
        view.SetNextCmdTarget(&last);
        last.SetNextCmdTarget(&app);
    } // the link from last to app is gone with last; app must not keep a dangling back-link
    view.SetNextCmdTarget(&app);
    EXPECT_TRUE(view.RouteCommand(1));
}

TEST(CmdRouting, LoopOfTargetsEnds)
{
    Named a("a"), b("b");
    a.SetNextCmdTarget(&b);
    b.SetNextCmdTarget(&a);
    EXPECT_FALSE(a.RouteCommand(9));
}

TEST(CmdRouting, HandlerMayReplaceItsOwnEntry)
{
    Named t("t");
    int first = 0, second = 0;
    t.map().On(5, [&] {
        ++first;
        t.map().On(5, [&] { ++second; });
    });
    EXPECT_TRUE(t.RouteCommand(5));
    EXPECT_TRUE(t.RouteCommand(5));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
