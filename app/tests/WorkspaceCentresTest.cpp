// The centres through which a user's command reaches the libraries, on the
// workspace the running program opened: the route-table compare runs the
// analysis library on two data sets of the workspace, and the path between
// two devices of a map is the path library's; a device's tip shows its
// access settings.
#include "app/CGuiApp.h"
#include "app/CMainFrame.h"
#include "app/tests/ShellTestSupport.h"
#include "devicetools/commands/CContextHelper.h"
#include "facetpack/ResourceIds.h"
#include "mapview/CTopologyView.h"
#include "mapview/tips/CXTTipWindowEx.h"
#include "mapview/tips/MapTipManager.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTableWidget>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct RunningCentres : RunningProgram {
    std::string ws;

    void SetUp() override
    {
        ws = MakeSampleWorkspace(temp, "ws");
        // core-r1 reaches edge-r3's second LAN over the shared LAN in "base"
        // and over its third interface in "cur"; edge-r2's tables are the same.
        WriteRoutes("base", "core-r1",
                    "10.0.12.0/30 3 - Serial0/0/0\n172.16.2.0/24 1 10.0.12.2 Serial0/0/0\n"
                    "172.16.13.0/24 1 10.0.0.2 GigabitEthernet0/0\n");
        WriteRoutes("cur", "core-r1",
                    "10.0.12.0/30 3 - Serial0/0/0\n172.16.2.0/24 1 10.0.12.2 Serial0/0/0\n"
                    "172.16.13.0/24 1 10.0.100.3 GigabitEthernet0/2\n");
        for (const char* set : {"base", "cur"})
            WriteRoutes(set, "edge-r2", "172.16.2.0/24 3 - GigabitEthernet0/0\n0.0.0.0/0 1 10.0.12.1 Serial0/0/0\n");
        // The data sets are there before the program starts.
        RunningProgram::SetUp();
        ASSERT_TRUE(frame->OpenPath(QString::fromStdString(ws)));
        ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    }
    // The sample's map, opened from the workspace's map folder.
    CTopologyView* OpenSampleMap()
    {
        const std::string map = ws + "/Topology/sample.xmap";
        fs::copy_file(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap", map,
                      fs::copy_options::overwrite_existing);
        if (!app->OpenMapFile(QString::fromStdString(map)))
            return nullptr;
        return frame->GetActiveTopologyView();
    }
    void WriteRoutes(const std::string& set, const std::string& device, const std::string& text)
    {
        const std::string folder = ws + "/Live/" + set + "/RouteTable/";
        fs::create_directories(folder);
        std::ofstream(folder + device + ".rt") << text;
    }
    // The user picks the two data sets by their names.
    void PickDataSets(const QString& base, const QString& current)
    {
        script.PushDialogAction([base, current](QDialog& dialog) {
            auto* first = dialog.findChild<QComboBox*>(QStringLiteral("first"));
            auto* second = dialog.findChild<QComboBox*>(QStringLiteral("second"));
            if (!first || !second || first->findText(base) < 0 || second->findText(current) < 0)
                return platform::IDCANCEL;
            first->setCurrentIndex(first->findText(base));
            second->setCurrentIndex(second->findText(current));
            return platform::IDOK;
        });
    }
    // What the result window shows: the header, then each row's cells.
    std::vector<QStringList> shown;
    void ReadResultWindow()
    {
        script.PushDialogAction([this](QDialog& dialog) {
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("result"));
            if (!table)
                return platform::IDCANCEL;
            QStringList header;
            for (int c = 0; c < table->columnCount(); ++c)
                header << table->horizontalHeaderItem(c)->text();
            shown.push_back(header);
            for (int r = 0; r < table->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < table->columnCount(); ++c)
                    row << (table->item(r, c) ? table->item(r, c)->text() : QString());
                shown.push_back(row);
            }
            return platform::IDCANCEL;
        });
    }
};

} // namespace

TEST_F(RunningCentres, RouteTableCompareOfARouterShowsTheAnalysisOfItsTwoDataSets)
{
    PickDataSets(QStringLiteral("base"), QStringLiteral("cur"));
    ReadResultWindow();
    // The device tools' forwarder of the route-table centre, as the device
    // menu and the feature libraries reach it.
    EXPECT_EQ(CContextHelper::RTCenterOp25("core-r1", 0, 0, 0, 0), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].mid(0, 2), (QStringList{QStringLiteral("Device"), QStringLiteral("Subnet Group")}));
    EXPECT_EQ(shown[1].front(), QStringLiteral("core-r1"));
    // One route of core-r1 changed its next hop: the row counts a change.
    const int modified = static_cast<int>(shown[0].indexOf(QStringLiteral("Modified")));
    const int fresh = static_cast<int>(shown[0].indexOf(QStringLiteral("New")));
    ASSERT_GE(modified, 0);
    ASSERT_GE(fresh, 0);
    EXPECT_NE(shown[1][modified].toInt() + shown[1][fresh].toInt(), 0) << shown[1].join(",").toStdString();
    EXPECT_TRUE(script.AllAnswersUsed());
}

TEST_F(RunningCentres, TheCompareCommandAtTheMainFrameComparesEveryRouterOfTheWorkspace)
{
    PickDataSets(QStringLiteral("base"), QStringLiteral("cur"));
    ReadResultWindow();
    ASSERT_TRUE(frame->OnCmdMsg(ID_MANAGE_ROUTING_TABLE, platform::CN_COMMAND, nullptr, nullptr));
    ASSERT_GE(shown.size(), 3u);
    QStringList devices;
    for (std::size_t i = 1; i < shown.size(); ++i)
        devices << shown[i].front();
    EXPECT_TRUE(devices.contains(QStringLiteral("core-r1"))) << devices.join(",").toStdString();
    EXPECT_TRUE(devices.contains(QStringLiteral("edge-r2"))) << devices.join(",").toStdString();
}

// The device bar's Route > Compare on a map compares the selected router's
// route tables.
TEST_F(RunningCentres, RouteCompareOnTheMapsDeviceBarComparesTheSelectedRouter)
{
    CTopologyView* view = OpenSampleMap();
    ASSERT_NE(view, nullptr);
    graphics::CCompDevice* router = graphics::CMapCompFinder(view->GetNetMap()).FindDevice("core-r1");
    ASSERT_NE(router, nullptr);
    view->GetMapEditCtrl()->SetObjectSelect(router, graphics::CBaseEditControl::SELECT_ONLY);
    PickDataSets(QStringLiteral("base"), QStringLiteral("cur"));
    ReadResultWindow();

    ASSERT_TRUE(view->RouteCommand(33876));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].front(), QStringLiteral("core-r1"));
    EXPECT_TRUE(script.AllAnswersUsed());
}

TEST_F(RunningCentres, TheWorkspaceItselfOrACancelledPickComparesNothing)
{
    // Cancelled: nothing shown, nothing said.
    script.PushReject();
    EXPECT_EQ(CContextHelper::RTCenterOp25("core-r1", 0, 0, 0, 0), -1);
    EXPECT_TRUE(script.Boxes().empty());
    // The workspace has no route tables of its own: the user is told.
    PickDataSets(QStringLiteral("Workspace"), QStringLiteral("cur"));
    EXPECT_EQ(CContextHelper::RTCenterOp25("core-r1", 0, 0, 0, 0), -1);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("Route tables are compared between two different data sets."));
    EXPECT_EQ(script.Dialogs().size(), 2u); // the two picks, no result window
}

// Two routers selected on the workspace's map: the path between them is the
// path search's on the workspace's network, drawn on the map.
TEST_F(RunningCentres, PathBetweenTwoSelectedRoutersFollowsTheWorkspacesNetwork)
{
    CTopologyView* view = OpenSampleMap();
    ASSERT_NE(view, nullptr);
    graphics::CNetMap* net = view->GetNetMap();
    const graphics::CMapCompFinder finder(net);
    graphics::CCompDevice* from = finder.FindDevice("edge-r2");
    graphics::CCompDevice* to = finder.FindDevice("edge-r3");
    ASSERT_TRUE(from && to);
    view->GetMapEditCtrl()->SetObjectSelect(from, graphics::CBaseEditControl::SELECT_ONLY);
    view->GetMapEditCtrl()->SetObjectSelect(to, graphics::CBaseEditControl::SELECT_ADD);
    const std::size_t before = net->GetCompCount();

    script.PushAccept(); // one path at most
    ASSERT_TRUE(view->RouteCommand(ID_CALC_PATH_GRAPH));
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front().text.toStdString();
    ASSERT_EQ(net->GetCompCount(), before + 1);
    auto* drawn = dynamic_cast<graphics::CCompPathLink*>(net->GetComp(net->GetCompCount() - 1));
    ASSERT_NE(drawn, nullptr);
    std::vector<std::string> through;
    for (graphics::CompId id : drawn->GetLinkedComps())
        if (auto* device = dynamic_cast<graphics::CCompDevice*>(net->FindComp(id)))
            through.push_back(device->GetDevNmgrID());
    // Over the serial lines and the core routers' own link.
    EXPECT_EQ(through, (std::vector<std::string>{"edge-r2", "core-r1", "core-r2", "edge-r3"}));
}

// The mouse over a device of the map: its tip shows the access settings that
// the open workspace keeps for it.
TEST_F(RunningCentres, ADevicesTipShowsItsAccessSettings)
{
    DeviceSetting* setting =
        QXRoot::Instance()->GetCurrentBaseline()->GetNetwork()->GetDevices().Find("core-r1")->getDeviceSetting(nullptr);
    ASSERT_NE(setting, nullptr);
    setting->setManageIp("10.9.9.1");
    setting->setVendor("Cisco");
    setting->setModel("2911");
    CTopologyView* view = OpenSampleMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsShowTip());
    graphics::CNetMap* net = view->GetNetMap();
    const graphics::CCompDevice* device = graphics::CMapCompFinder(net).FindDevice("core-r1");
    ASSERT_NE(device, nullptr);
    frame->resize(1200, 800);
    frame->show(); // the mouse reaches windows on the screen only
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    const graphics::GPoint c = device->GetRect().Center();
    const double z = net->GetZoom();
    QTest::mouseMove(view->viewport(), view->DocToClient({int(c.x * z), int(c.y * z)}));
    CXTTipWindowEx* tip = view->GetTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(WaitFor([tip] { return tip->isVisible(); }, 2000));
    QStringList lines;
    for (const auto& line : tip->GetLines())
        if (line.kind == 0)
            lines << line.text;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("core-r1"), QStringLiteral("Management IP: 10.9.9.1"),
                                  QStringLiteral("Model: Cisco 2911")}));
}

// The workspace the user opened is the one the libraries' record names; the
// close takes it away again.
TEST_F(RunningCentres, TheOpenWorkspaceIsTheLibrariesCurrentRecord)
{
    QXBaselineInfo* info = GetCurrBaselineInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->GetAdoDB(), nullptr);
    EXPECT_EQ(fs::weakly_canonical(info->GetFolder()), fs::weakly_canonical(ws));
    ChooseMenu(*frame, ID_FILE_CLOSE_CURRENT);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_EQ(GetCurrBaselineInfo(), nullptr);
    EXPECT_FALSE(MapTipManager::Instance()->GetAccessFacts("core-r1").found);
}
