// Tooltips of the map: the tip window's layout and scrolling, the zoom text,
// the texts of devices and interfaces, and the tip a user sees when the
// mouse rests on a device.
#include "MapWindowSupport.h"

#include "mapview/tips/CXTTipWindowEx.h"
#include "mapview/tips/MapTipManager.h"
#include "mapview/tips/TipLayout.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>

using namespace mapview::test;
using namespace tiplayout;

// PlaceLeft tries the right of the item or anchor first, then the left. If neither side has room
// it falls back to the item's centre, or with an anchor to the larger side.
TEST(TipLayout, PlacesBesideTheItemAndFallsBackToTheOtherSideOrTheCentre)
{
    const QRect area(0, 0, 1000, 800);
    struct Case {
        QRect item;
        int width;
        std::optional<QPoint> anchor;
        int left;
        int anchorY;
    };
    // In the first row the item ends at x 150 and 150 + 200 stays within 1000, so the tip starts
    // there. In the second, 900 + 200 would pass the edge, so it ends where the item begins: 850 -
    // 200 = 650. In the fifth the anchor leaves 400 on the left and 600 on the right, both short
    // of 700, so the tip is pushed against the right edge: 1000 - 700 = 300.
    const Case cases[] = {
        {QRect(100, 100, 50, 40), 200, std::nullopt, 150, 140}, // room on the right
        {QRect(850, 100, 50, 40), 200, std::nullopt, 650, 140}, // only on the left
        {QRect(0, 0, 1000, 40), 300, std::nullopt, 500, 40},    // neither: from the centre, room right
        {QRect(0, 0, 10, 10), 200, QPoint(900, 50), 700, 50},   // anchor: ends there
        {QRect(0, 0, 10, 10), 700, QPoint(400, 50), 300, 50},   // no side fits: the larger side (right)
        {QRect(0, 0, 10, 10), 700, QPoint(600, 50), 0, 50},     // the larger side is the left
    };
    for (const Case& c : cases) {
        // An output of PlaceLeft. It starts at -1, a value no row expects, so a call that left it
        // unset would fail. Without an anchor it becomes the item's y plus its height, otherwise
        // the anchor's y.
        int y = -1;
        EXPECT_EQ(PlaceLeft(area, c.item, c.width, c.anchor, y), c.left) << c.item.x() << "," << c.width;
        EXPECT_EQ(y, c.anchorY);
    }
}

TEST(TipLayout, HeightFitAndScrollBands)
{
    std::vector<Line> lines{{0, 0, 0, 2, 1}, {1, 0, 0, 4, 3}, {0, 5000, 0, 2, 1}, {0, 10, 0, 0, 1}};
    // The callback stands in for font measuring and gets a line's index and the width left for its
    // text. The last line must be offered more than 250 of the 300 to measure 15; a narrower offer
    // would give 40 and break the sum.
    const int h = TipHeight(lines, 300, [](std::size_t i, int w) { return i == 0 ? 30 : w > 250 ? 15 : 40; });
    // Margins 10 + 10, 30 + 2, separator 3 + 4, a line whose indent is past the width is left out, 15.
    EXPECT_EQ(h, 10 + 32 + 7 + 15 + 10);

    const QRect area(0, 0, 1000, 600);
    // A tip 300 high starting at 450 would end at 750, past the area's 600, so it is moved up to
    // 600 - 300 = 300 and needs no scrolling.
    Placement fits = PlaceVertically(area, 10, 200, 300, 450);
    EXPECT_EQ(fits.rect, QRect(10, 300, 200, 300));
    EXPECT_FALSE(fits.scroll);
    Placement tall = PlaceVertically(area, 10, 200, 900, 100);
    EXPECT_TRUE(tall.scroll);
    EXPECT_EQ(tall.rect, QRect(10, 0, 200, 600));
    // The scroll range is the part that does not fit, 900 - 600, plus a fixed 18.
    EXPECT_EQ(tall.maxScroll, 18 + 300);
    // The lower band scrolls 10 a tick up to the end, the upper one back to 0.
    int offset = 0;
    // Forty ticks of 10 would make 400, so the offset has to stop at 318. As that is no multiple
    // of 10, the last step is a shortened one.
    for (int i = 0; i < 40; ++i)
        offset = ScrollTick(offset, 2, tall.maxScroll);
    EXPECT_EQ(offset, tall.maxScroll);
    EXPECT_EQ(ScrollTick(15, 1, tall.maxScroll), 5);
    EXPECT_EQ(ScrollTick(5, 1, tall.maxScroll), 0);
    EXPECT_EQ(BandAt(QPoint(5, 3), 600), 1);
    EXPECT_EQ(BandAt(QPoint(5, 590), 600), 2);
    EXPECT_EQ(BandAt(QPoint(5, 300), 600), 0);
}

TEST(TipWindow, ShowsAfterItsDelayScrollsWhenTallAndCopiesItsText)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    CXTTipWindowEx tip(&owner);
    ASSERT_TRUE(tip.Create(&owner));
    // A work area only 200 high forces the 20 lines below into scroll mode, whatever the real
    // screen's size.
    tip.SetWorkArea(QRect(0, 0, 800, 200));
    tip.AddTextLine(QStringLiteral("core-r1"));
    tip.AddSeparator();
    for (int i = 0; i < 20; ++i)
        tip.AddTextLine(QStringLiteral("line %1").arg(i), 10);
    ASSERT_TRUE(tip.ShowTipWindow(QRect(10, 10, 40, 40), 200, std::nullopt, 0, 30, 0, 0));
    EXPECT_TRUE(tip.IsPending());
    // While the first request is still waiting, the same request again is refused and leaves the
    // pending one in place.
    EXPECT_FALSE(tip.ShowTipWindow(QRect(10, 10, 40, 40), 200, std::nullopt, 0, 30, 0, 0));
    ASSERT_TRUE(uitest::waitUntil([&] { return tip.isVisible(); }));
    EXPECT_FALSE(tip.IsPending());
    EXPECT_TRUE(tip.IsScrollMode());
    EXPECT_EQ(tip.GetShowRect().top(), 0);
    EXPECT_GT(tip.GetMaxScroll(), 18);

    // Ctrl+C copies each text line with its indent / 5 spaces; Escape hides.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    // The key is handed straight to the window's filter; true means the tip has used it up.
    EXPECT_TRUE(tip.PreTranslateMessage(&copy));
    const QString text = QGuiApplication::clipboard()->text();
    // The indent of 10 becomes two spaces, and the separator between the two texts leaves no line
    // of its own.
    EXPECT_TRUE(text.startsWith(QStringLiteral("core-r1\n  line 0\n"))) << text.toStdString();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(tip.PreTranslateMessage(&esc));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_TRUE(tip.GetShowRect().isEmpty());
}

TEST(MapTips, ZoomTextsAndTheZoomBox)
{
    const std::pair<double, const char*> cases[] = {{0.33, "33%"}, {0.75, "75%"}, {1.0, "100%"}, {2.5, "250%"}};
    for (const auto& [zoom, text] : cases)
        EXPECT_EQ(MapTipManager::ZoomText(zoom), QString::fromLatin1(text)) << zoom;
    QComboBox box;
    box.setEditable(true);
    box.addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("200%")});
    MapTipManager::Instance()->SetZoomBox(&box);
    MapTipManager::Instance()->ShowZoom(2.0, nullptr);
    EXPECT_EQ(box.currentIndex(), 2);
    MapTipManager::Instance()->ShowZoom(0.33, nullptr);
    EXPECT_EQ(box.currentText(), QStringLiteral("33%")); // not an entry, shown all the same
    // The manager is a singleton and outlives this box on the stack, so the box has to be detached
    // before it is destroyed.
    MapTipManager::Instance()->SetZoomBox(nullptr);
}

namespace {

// Installs a one-router model and an access lookup for as long as it lives. Both are global, so
// the destructor clears them; its body runs before the model member is destroyed, so the global
// pointer is reset while the model still exists.
struct WorkspaceModel {
    WorkspaceModel()
    {
        RouterInfo* r = model.addRouter("core-r1");
        AnInterfaceInfo* itf = model.addInterface(*r, "GigabitEthernet0/1");
        itf->setAddress("10.1.2.1", "255.255.255.252");
        itf->setBandwidth(1000000);
        GlobalNetworkInfo::setInstance(&model);
        // Only core-r1 is filled in; other names get the facts in their default state.
        MapTipManager::Instance()->SetAccessLookup([](const std::string& device) {
            MapTipManager::AccessFacts f;
            if (device == "core-r1") {
                f.found = true;
                f.manageIp = "192.168.0.1";
                f.vendor = "Cisco";
                f.model = "2911";
                f.type = 1000;
            }
            return f;
        });
    }
    ~WorkspaceModel()
    {
        MapTipManager::Instance()->SetAccessLookup(nullptr);
        GlobalNetworkInfo::setInstance(nullptr);
    }
    GlobalNetworkInfo model;
};

} // namespace

TEST(MapTips, DeviceAndInterfaceTextsNeedTheWorkspace)
{
    MapTipManager* tips = MapTipManager::Instance();
    EXPECT_EQ(tips->DeviceText("core-r1"), "");
    {
        // The inner block ends the workspace early, so that the last check runs with the model and
        // the lookup removed again.
        WorkspaceModel ws;
        EXPECT_EQ(tips->DeviceText("core-r1"), "Management IP: 192.168.0.1\r\nModel: Cisco 2911");
        EXPECT_EQ(tips->DeviceText("nobody"), "");
        EXPECT_EQ(tips->InterfaceText("core-r1", "GigabitEthernet0/1"),
                  "Interface IP: 10.1.2.1/30\r\nDescription: connect to core-r1 GigabitEthernet0/1\r\n"
                  "Bandwidth: 1000000");
        EXPECT_EQ(tips->InterfaceText("core-r1", "Serial0/0"), "");
    }
    EXPECT_EQ(tips->InterfaceText("core-r1", "GigabitEthernet0/1"), "");
}

TEST_F(MapWindowFixture, TheMouseRestingOnADeviceShowsItsTip)
{
    WorkspaceModel ws;
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    // A view takes its initial switch from the user's settings, so the tips are turned on here
    // rather than relied on.
    view->SetShowTip(true);
    const graphics::CCompDevice* dev = graphics::CMapCompFinder(view->GetNetMap()).FindDevice("core-r1");
    ASSERT_NE(dev, nullptr);
    const graphics::GPoint c = dev->GetRect().Center();
    // The device's centre is in map coordinates and has to be converted to a viewport position for
    // the mouse event.
    QTest::mouseMove(view->viewport(), ToClient(view, QPoint(c.x, c.y)));
    CXTTipWindowEx* tip = view->GetTipWindow();
    ASSERT_TRUE(uitest::waitUntil([&] { return tip->isVisible(); }));
    QStringList lines;
    // Keeps the text lines, kind 0, and drops the separators, so the check does not depend on how
    // the tip is divided.
    for (const auto& l : tip->GetLines())
        if (l.kind == 0)
            lines << l.text;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("core-r1"), QStringLiteral("Management IP: 192.168.0.1"),
                                  QStringLiteral("Model: Cisco 2911")}));
    // With the tip up the keys go to it first: Escape closes it.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(tip->isVisible());
}
