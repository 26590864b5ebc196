// The IP detector: how a word is explained, the related addresses, the tip's
// rows, history and placement, and the word under the mouse in a text view.
#include "devicetools/detector/CSkTipIpDlg.h"
#include "devicetools/detector/CWordCapture.h"
#include "devicetools/detector/IPExplanation.h"
#include "devicetools/tests/DeviceToolsSupport.h"
#include "devicetools/tests/GridFixture.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTest>
#include <QTreeWidget>

namespace {

// Checks how the IP detector explains a word, first through IPExplanation and then through the tip
// that shows the result. SetUp spreads the facts over three sources: interfaces in the network
// model, a management address in a store row, and an explanation text in the settings. The tip is
// a single shared instance, so each test that uses it must destroy it at the end, or its word and
// history would reach the next one. The later tests cover picking a word out of a view and passing
// an address on to the live access functions.
class DetectorTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        model = std::make_unique<GlobalNetworkInfo>();
        // The global pointer only borrows the model, which the fixture owns.
        GlobalNetworkInfo::setInstance(model.get());
        RouterInfo* r1 = model->addRouter("core-1");
        ASSERT_TRUE(model->addInterface(*r1, "GigabitEthernet0/0")->setAddress("10.1.1.1", "255.255.255.0"));
        ASSERT_TRUE(model->addInterface(*r1, "Loopback0")->setAddress("192.168.9.9", "255.255.255.255"));
        RouterInfo* r2 = model->addRouter("edge-2");
        ASSERT_TRUE(model->addInterface(*r2, "Ethernet1")->setAddress("10.1.1.2", "255.255.255.0"));
        LATQ_Router* row = Store().AddGniDevices("edge-2", "edge-2.cfg", 2);
        std::strcpy(row->ManageIPAddress, "172.16.0.5");
        std::strcpy(row->ManageIPMask, "255.255.0.0");
        ASSERT_TRUE(CGlobalSet::Instance()->GetSecondConf()->SetValue("IP-Explain", "8.8.8.8", "Public resolver"));
    }
    void TearDown() override
    {
        // Destroying the tip saves its history, so it goes first, while the fixture is still up.
        // The global pointer is then cleared before the model it points to is freed.
        CSkTipIpDlg::DestroyInstance();
        GlobalNetworkInfo::setInstance(nullptr);
        model.reset();
        GridFixture::TearDown();
    }

    std::unique_ptr<GlobalNetworkInfo> model;
    platform::UiScript script;
};

TEST_F(DetectorTest, ExplainsAddressesMasksAndNamesInItsOrder)
{
    struct Case {
        const char* word;
        int found;
        const char* device;
        const char* itf;
        const char* withMask;
        const char* explanation;
    };
    const Case cases[] = {
        {"10.1.1.1/24", 1, "core-1", "GigabitEthernet0/0", "10.1.1.1/24", ""},
        {"10.1.1.2", 1, "edge-2", "Ethernet1", "10.1.1.2/24", ""},
        {"8.8.8.8", 1, "", "", "", "Public resolver"},
        {"255.255.255.0", 1, "", "", "", "This is a 24 length IP mask."},
        {"172.16.0.5", 1, "edge-2", "", "", ""},
        {"edge-2", 1, "edge-2", "", "172.16.0.5/16", ""},
        {"10.9.9.9", 0, "", "", "", ""},
        {"nobody", 0, "", "", "", ""},
        {"", 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A fresh object for each word, so that nothing found for one can show up in the next.
        IPExplanation e;
        e.Explain(c.word);
        EXPECT_EQ(e.found, c.found);
        EXPECT_EQ(e.deviceName, c.device);
        EXPECT_EQ(e.interfaceName, c.itf);
        EXPECT_EQ(e.addressWithMask, c.withMask);
        EXPECT_EQ(e.explanation, c.explanation);
    }
}

TEST_F(DetectorTest, RelatedAddressesAreTheNetworksOthers)
{
    std::vector<IPExplanation> related;
    // The last argument is the address to leave out, so the owner is not listed as its own
    // neighbour.
    EXPECT_EQ(IPExplanation::FindRelatedAddresses("10.1.1.1/24", related, "10.1.1.1/24"), 1);
    ASSERT_EQ(related.size(), 1u);
    EXPECT_EQ(related[0].deviceName, "edge-2");
    EXPECT_EQ(related[0].addressWithMask, "10.1.1.2/24");
    // A prefix longer than 32 bits is no network and gives nothing.
    EXPECT_EQ(IPExplanation::FindRelatedAddresses("10.1.1.1/33", related, ""), 0);
    // Length 0 matches everything and nothing is left out, so all three interface addresses count.
    // The management address in the store is not among them.
    EXPECT_EQ(IPExplanation::FindRelatedAddresses("10.1.1.1/0", related, ""), 3);
}

TEST_F(DetectorTest, TheTipListsTheOwnerAndItsNeighboursOrShowsTheExplanation)
{
    CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
    tip.CreateTip();
    tip.EnterWord("  10.1.1.1/24 ");
    QTreeWidget* list = tip.ResultList();
    // The exact owner comes first and its neighbours follow; the blanks around the word are
    // trimmed before the lookup.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "core-1.GigabitEthernet0/0");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "10.1.1.1/24");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "edge-2.Ethernet1");
    EXPECT_EQ(tip.HistoryCombo()->currentText(), "10.1.1.1/24");

    tip.EnterWord("10.77.0.1");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "[No exact match]");

    tip.EnterWord("8.8.8.8");
    // isHidden asks for the widget's own flag, so it answers correctly even if the tip itself is
    // not on the screen.
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(tip.ExplanationLabel()->isHidden());
    EXPECT_EQ(tip.ExplanationLabel()->text(), "Public resolver");

    // Actions need a selected row and an open workspace.
    tip.EnterWord("10.1.1.2");
    EXPECT_FALSE(tip.Ping());
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "Please open or build a workspace before you use this.");
    EXPECT_EQ(script.Boxes()[0].caption, "IP Detector");
    list->setCurrentItem(nullptr);
    // No workspace is open here either, yet the message is about the selection, so that is checked
    // first.
    EXPECT_FALSE(tip.Traceroute());
    EXPECT_EQ(script.Boxes().back().text, "Please select a item form list");
}

TEST_F(DetectorTest, HistoryKeepsTheTenNewestAndIsSavedAtExit)
{
    CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
    tip.CreateTip();
    for (int i = 0; i < 12; ++i)
        tip.EnterWord(QString("10.0.0.%1").arg(i));
    tip.EnterWord("10.0.0.11");   // already there: not again
    const QStringList history = tip.History();
    // Of the twelve addresses .0 to .11, the two oldest drop out, leaving .11 at the front down to
    // .2.
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), "10.0.0.11");
    EXPECT_EQ(history.back(), "10.0.0.2");
    CSkTipIpDlg::DestroyInstance();
    CSkTipIpDlg& again = CSkTipIpDlg::Instance();
    again.CreateTip();
    EXPECT_EQ(again.History(), history);
}

TEST_F(DetectorTest, TheTipIsPlacedBesideThePointAndKeptOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
    QPoint p(100, 100);
    // The point goes in as the wanted place and comes back as the place used, moved by 30 to the
    // right and 20 down.
    tip.ShowTipNear(QString(), "10.1.1.1", p);
    EXPECT_EQ(p, QPoint(130, 120));
    EXPECT_TRUE(tip.isVisible());
    tip.hide();
    QPoint corner(screen.width() - 2, screen.height() - 2);
    // The call overwrites the corner, and the check on y needs the point as it was asked for.
    const QPoint asked = corner;
    tip.ShowTipNear(QString(), "10.1.1.2", corner);
    // At the right edge the tip is pushed back to leave 5 pixels, and at the bottom it is put
    // above the point instead of below.
    EXPECT_EQ(corner.x(), screen.width() - tip.width() - 5);
    EXPECT_EQ(corner.y(), asked.y() - tip.height() - 45);
    tip.hide();
    QPoint negative(-50, -50);
    tip.ShowTipNear(QString(), "10.1.1.2", negative);
    // Negative coordinates count as 0 before the usual shift of 30 and 20 is added.
    EXPECT_EQ(negative, QPoint(30, 20));
    tip.m_autoHide = 1;
    tip.HideIfMouseAway(QPoint(screen.width() - 1, screen.height() - 1));
    EXPECT_FALSE(tip.isVisible());
}

} // namespace

TEST(WordCapture, TakesTheAddressOrNameUnderThePointer)
{
    // The address covers positions 11 to 18, so 14 lies inside it. In the next line the slash and
    // length belong to the word, but the closing full stop does not.
    EXPECT_EQ(CWordCapture::WordAt("ip address 10.1.1.1 255.255.255.0", 14), "10.1.1.1");
    EXPECT_EQ(CWordCapture::WordAt("route to 10.2.0.0/16.", 12), "10.2.0.0/16");
    EXPECT_EQ(CWordCapture::WordAt("hostname core-1", 12), "core-1");
    EXPECT_EQ(CWordCapture::WordAt("a  b", 2), "");

    QPlainTextEdit view;
    view.setPlainText("interface Gi0/0\n ip address 10.1.1.1 255.255.255.0\n");
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTextCursor c(view.document()->findBlockByNumber(1));
    // The second line begins with a blank, so the address starts at 12 and position 14 is again
    // inside it.
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 14);
    // cursorRect counts from the viewport, so the viewport is also the widget that gets asked.
    const QPoint at = view.cursorRect(c).center();
    EXPECT_EQ(CWordCapture::WordUnder(view.viewport(), at), "10.1.1.1");

    QLineEdit secret;
    secret.setEchoMode(QLineEdit::Password);
    secret.setText("10.1.1.1");
    // A password field gives no word, although its text is a plain address.
    EXPECT_EQ(CWordCapture::WordUnder(&secret, QPoint(5, 5)), "");
}

TEST(DetectorActions, PingTracerouteAndTheLiveCommandLineGoToTheLiveAccessCentre)
{
    devicetools_test::Recorders recorders;
    platform::UiScript script;
    devicetools_test::OpenWorkspace ws;
    ASSERT_TRUE(ws.ok());
    CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
    tip.CreateTip();
    // The address belongs to no known device, and the actions still work with it as typed.
    tip.EnterWord("10.77.0.1");
    EXPECT_TRUE(tip.Ping());
    EXPECT_TRUE(tip.Traceroute());
    EXPECT_TRUE(tip.LiveCommandLine());
    EXPECT_EQ(devicetools_test::Log(),
              (std::vector<std::string>{"PingAddress(10.77.0.1,1021)", "TracerouteDevice(10.77.0.1,1021)",
                                        "NewLiveCli(10.77.0.1,0)[]"}));
    EXPECT_TRUE(script.Boxes().empty());
    // This test does not use the fixture, so it has to remove the shared tip itself.
    CSkTipIpDlg::DestroyInstance();
}
