// The trace-route result dialog: the prompt and source of a pasted output,
// and the path it draws on a layer-3 map.
#include "mapview/dialogs/CTraceRouteResultDlg.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Tests the trace-route dialog at two levels: tables for the static prompt and source functions,
// then the whole dialog from pasted text to the path drawn on a map. The Network model is
// installed as the global instance, so the dialog sees the same routers as the tables. In the
// dialog tests a map is made with named devices, the text is set, accept is called, and the map is
// searched for a path component. TestDialog replaces the choice of active view and the live run,
// so no real window focus or network is needed.
std::string Output(const char* name)
{
    std::ifstream in(std::string(FERRANOX_SOURCE_DIR) + "/outside/prefiller/tests/data/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// R1 -10.1.1.0/30- R2 -10.2.2.0/30- R3 (10.3.3.3), and a switch S1.
struct Network {
    // The global instance only borrows this model by pointer, so the Network object must live as
    // long as anything looks it up.
    GlobalNetworkInfo model;
    Network()
    {
        RouterInfo* r1 = model.addRouter("R1");
        RouterInfo* r2 = model.addRouter("R2");
        RouterInfo* r3 = model.addRouter("R3");
        model.addInterface(*r1, "Gi0/9")->setAddress("192.168.9.1", "255.255.255.0");
        model.addInterface(*r1, "Gi0/0")->setAddress("10.1.1.1", "255.255.255.252");
        model.addInterface(*r2, "Gi0/0")->setAddress("10.1.1.2", "255.255.255.252");
        model.addInterface(*r2, "Gi0/1")->setAddress("10.2.2.1", "255.255.255.252");
        model.addInterface(*r3, "Gi0/0")->setAddress("10.2.2.2", "255.255.255.252");
        model.addInterface(*r3, "Gi0/1")->setAddress("10.3.3.3", "255.255.255.0");
        model.addSwitch("S1");
        GlobalNetworkInfo::setInstance(&model);
    }
    // The destructor body runs before the model member is destroyed, so the global pointer is
    // cleared while it still points to a live object.
    ~Network() { GlobalNetworkInfo::setInstance(nullptr); }
};

class TestDialog : public CTraceRouteResultDlg {
public:
    // Stands in for the view of the active map window. A test must set it where the dialog is to
    // draw on a given map.
    CTopologyBaseView* active = nullptr;
    int liveRuns = 0;
    // Makes the base class's choice of target view callable from the tests.
    CTopologyBaseView* Target() { return TargetView(); }

protected:
    CTopologyBaseView* ActiveMapView() override { return active; }
    // Counts the request and starts nothing, so the link can be tested without a network.
    void RunLiveTraceroute() override { ++liveRuns; }
};

class TraceRouteDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmpl = platform::MultiDocTemplate::Create<CTopologyBaseDoc, platform::ChildFrame, CTopologyBaseView>(118);
        tmpl->SetMainFrame(&frame);
        // The map centre gets a raw pointer while the fixture keeps ownership, which is why
        // TearDown has to take it back.
        GuiMapCenter::Instance()->SetDocTemplate(tmpl.get());
    }
    void TearDown() override
    {
        // Maps are closed without saving while the template is still registered. Only then is the
        // pointer dropped, and pending events run while the frame and the template still exist.
        GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
        GuiMapCenter::Instance()->SetDocTemplate(nullptr);
        QApplication::processEvents();
    }
    // Opens a new map window of the given type and puts the named devices in a row, 120 apart. The
    // names equal those in the Network model, which ties a hop's address to a device on the map.
    CTopologyBaseView* MapWith(int mapType, std::initializer_list<const char*> devices)
    {
        CTopologyBaseView* view = GuiMapCenter::Instance()->NewMapWindow(mapType, 0);
        int x = 100;
        for (const char* name : devices) {
            view->GetNetMap()->AddDeviceComponent(graphics::RectAround({x, 100}, 40, 40), 1000)->SetDevNmgrID(name);
            x += 120;
        }
        return view;
    }
    // Returns the first path component on the map, or null if there is none. It does not show
    // whether more than one was drawn.
    static const graphics::CCompPathLink* DrawnPath(CTopologyBaseView* view)
    {
        for (std::size_t i = 0; i < view->GetNetMap()->GetCompCount(); ++i)
            if (auto* path = dynamic_cast<const graphics::CCompPathLink*>(view->GetNetMap()->GetComp(i)))
                return path;
        return nullptr;
    }

    platform::MainFrameBase frame;
    std::unique_ptr<platform::MultiDocTemplate> tmpl;
    // Members are destroyed in reverse order: the model goes first, then the template, and the
    // frame it points to last.
    Network network;
};

} // namespace

TEST(TraceRoutePrompt, IsTheTextBeforeTheCommandOnItsLine)
{
    // The prompt is taken from the command's own line, so the earlier ping line adds nothing. The
    // command matches in any case, as TraceRoute shows. A line that starts with the command, or
    // with only a > before it, gives an empty prompt, and so does a name in angle brackets.
    struct Case {
        const char* text;
        const char* prompt;
    } cases[] = {
        {"traceroute 10.3.3.3\n 1 10.1.1.2 1 ms", ""},
        {">traceroute 10.3.3.3", ""},
        {"R1>traceroute 10.3.3.3", "R1"},
        {"Core-R1#TraceRoute 10.3.3.3", "Core-R1"},
        {"show clock\nR1#ping 10.3.3.3\nR1#traceroute 10.3.3.3", "R1"},
        {"<HW-R1>tracert 10.3.3.3", ""},
        {"10.0.0.7>traceroute 10.3.3.3", "10.0.0.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTraceRouteResultDlg::FindPrompt(c.text), c.prompt) << c.text;
}

TEST(TraceRouteSource, FollowsThePromptTheFirstHopAndTheModel)
{
    Network network;
    struct Case {
        const char* prompt;
        const char* firstHop;
        const char* source;
    } cases[] = {
        {"10.0.0.7", "10.1.1.2", "10.0.0.7"}, // a host's prompt is its address
        {"R1", "10.1.1.2", "10.1.1.1"},       // the router's interface on the first hop's network
        {"R1", "10.77.0.1", ""},              // no such interface and no management address
        {"R3", "10.1.1.2", ""},
        {"S1", "10.1.1.2", ""},               // a switch without a management address
        {"nobody", "10.1.1.2", ""},
        {"", "10.1.1.2", ""},
        {"0.0.0.0", "10.1.1.2", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTraceRouteResultDlg::ResolveSource(c.prompt, c.firstHop, &network.model), c.source)
            << c.prompt << " " << c.firstHop;
}

TEST_F(TraceRouteDialog, ADeviceOutputDrawsFromThePromptsRouterOnTheActiveLayer3Map)
{
    CTopologyBaseView* view = MapWith(GuiMapCenter::kLayer3Map, {"R1", "R2", "R3"});
    TestDialog dialog;
    dialog.active = view;
    dialog.show();
    dialog.SetResultText(QString::fromStdString(Output("ios-traceroute.txt")));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    const graphics::CCompPathLink* path = DrawnPath(view);
    ASSERT_NE(path, nullptr);
    // The three components are R1, R2 and R3: the source router is part of the path, not only the
    // hops that answered.
    EXPECT_EQ(path->GetLinkedComps().size(), 3u);
    // This is R1's address on the first hop's network, the same answer the source table gives for
    // prompt R1.
    EXPECT_EQ(path->GetSrcText(), "10.1.1.1");
    EXPECT_EQ(path->GetDestText(), "10.3.3.3");
}

TEST_F(TraceRouteDialog, TheSystemsOutputHasNoSourceAndALayer2MapGetsANewWindow)
{
    CTopologyBaseView* l2 = MapWith(GuiMapCenter::kLayer2Map, {"R1", "R2", "R3"});
    TestDialog dialog;
    dialog.active = l2;
    // With a layer-2 map active the dialog may not draw there, so the target must be another view
    // whose map is of the layer-3 type.
    CTopologyBaseView* target = dialog.Target();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, l2);
    EXPECT_EQ(target->GetNetMap()->GetMapType(), GuiMapCenter::kLayer3Map);

    CTopologyBaseView* l3 = MapWith(GuiMapCenter::kLayer3Map, {"R2", "R3"});
    dialog.active = l3;
    dialog.SetResultText(QString::fromStdString(Output("linux-traceroute.txt")));
    dialog.accept();
    const graphics::CCompPathLink* path = DrawnPath(l3);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetSrcText(), "192.168.1.1"); // no prompt: the first hop starts the path
    EXPECT_EQ(DrawnPath(l2), nullptr);
}

TEST_F(TraceRouteDialog, AnEmptyTextOrOneWithoutHopsKeepsTheDialogOpen)
{
    // Records the message boxes, so the test can count them and read their text.
    platform::UiScript script;
    TestDialog dialog;
    dialog.show();
    dialog.accept();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Please input a traceroute result."));
    EXPECT_TRUE(dialog.isVisible());

    // The command line is valid but its only hop timed out, so there is nothing to draw. The
    // dialog stays open, and the box count of 1 below shows that no second message appears.
    dialog.SetResultText(QStringLiteral("R1#traceroute 10.3.3.3\n 1 * * *\n"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(script.Boxes().size(), 1u);

    // Emitting the label's signal stands for a click on the link. The dialog must ask for exactly
    // one live run and hide itself.
    emit dialog.GetLink()->linkActivated(QStringLiteral("traceroute"));
    EXPECT_EQ(dialog.liveRuns, 1);
    EXPECT_FALSE(dialog.isVisible());
}
