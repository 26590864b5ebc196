// The device property page: the name rule, Apply's refusals in their order,
// a new device stored in the workspace, its layer-2 ports saved with it, and
// SNMP Get against a real agent.
#include "devicetools/page/CGenericDevicePage.h"
#include "devicetools/page/CIpAddressCtrl.h"
#include "devicetools/page/CSwitchPortDlg.h"
#include "devicetools/tests/GridFixture.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/netsense/tests/SnmpAgentFixture.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "switchfacts/SwitchPort.h"
#include "platform/core/FileText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

class PageTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The config folder is asked for only after the workspace folder has been set.
        QXFileSystem::Instance()->SetCurrentBaselineFolder(home + "/ws/");
        folder = QXFileSystem::Instance()->GetConfigFileFolder();
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before Rebuild reads the folder.
        std::ofstream(folder + "core-1.config") << "hostname core-1\n!\ninterface Ethernet0\n"
                                                << " ip address 10.1.1.1 255.255.255.0\n!\nend\n";
        ASSERT_TRUE(network.Rebuild(folder));
        // The tests for taken names and addresses need core-1 in the model; a failed ASSERT here
        // keeps the test body from running.
        ASSERT_NE(network.GetGNI()->getDevice("core-1", false), nullptr);
        page = std::make_unique<CGenericDevicePage>();
        page->SetNetwork(&network);
        page->InitPage();
    }
    void Fill(const char* name, const char* community, const char* address, bool withRow = true)
    {
        page->NameEdit()->setText(name);
        page->CommunityEdit()->setText(community);
        page->AddressCtrl()->SetAddress(address);
        page->L3List()->clear();
        if (withRow)
            page->AddInterfaceRow("Ethernet0", "10.2.2.1", "255.255.255.0", "100000");
    }
    QString LastMessage() { return script.Boxes().empty() ? QString() : script.Boxes().back().text; }

    std::string folder;
    CNetworkBase network;
    std::unique_ptr<CGenericDevicePage> page;
    platform::UiScript script;
};

// "a b" passes here although Apply refuses it later with a message of its own about the space. The
// last bad name holds a letter written as two UTF-8 bytes, which shows that only plain ASCII
// letters count.
TEST(GenericDevicePage, DeviceNamesAreLettersDigitsBlanksDotsHyphensAndUnderscores)
{
    for (const char* ok : {"r1", "core-1.lab_2", "a b", "A"})
        EXPECT_TRUE(CGenericDevicePage::IsValidDeviceName(ok)) << ok;
    for (const char* bad : {"", "a/b", "a*b", "..\\x", "na\xc3\xafve"})
        EXPECT_FALSE(CGenericDevicePage::IsValidDeviceName(bad)) << bad;
    EXPECT_FALSE(CGenericDevicePage::IsValidDeviceName(nullptr));
}

TEST_F(PageTest, ApplyRefusesInItsOrder)
{
    struct Case {
        const char* name;
        const char* community;
        const char* address;
        bool row;
        const char* message;
    };
    // The cases keep only pointers from c_str(), so both strings must live as long as the table.
    // 33 characters are one too many; 32 pass the length check and get as far as the community
    // check.
    const std::string n32(32, 'n'), n33(33, 'n');
    const Case cases[] = {
        {"", "public", "10.9.9.9", true, "Please enter a device name."},
        {n33.c_str(), "public", "10.9.9.9", true,
         "This device name is too long, it cannot be longer than 32 characters."},
        {"a*b", "public", "10.9.9.9", true, "Please enter a valid device name"},
        {"a b", "public", "10.9.9.9", true, "The device name cannot include the space character."},
        {n32.c_str(), "  ", "10.9.9.9", true, "Please enter the SNMP RO string."},
        {"r2", "pub lic", "10.9.9.9", true, "The SNMP community string cannot include the space character."},
        {"r2", "public", "10.9.9", true, "Please enter a valid IP address."},
        {"r2", "public", "10.9.9.9", false, "Please add L3 interface information."},
        {"core-1", "public", "10.9.9.9", true, "The hostname already in the workspace, please enter another one."},
        {"r2", "public", "10.1.1.1", true, "The management IP is in Workspace."},
    };
    // Some entries break two rules and so pin the order: an empty name is also not a valid one,
    // and a community of two blanks also contains a space. In both the message about the missing
    // value has to win.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fill(c.name, c.community, c.address, c.row);
        EXPECT_FALSE(page->OnApply());
        EXPECT_EQ(LastMessage(), c.message);
    }
    // Addresses taken by other devices, 127.0.0.1 never.
    Fill("r2", "public", "10.9.9.9");
    page->AddInterfaceRow("Loopback0", "127.0.0.1", "255.0.0.0", "8000000");
    page->AddInterfaceRow("Ethernet1", "10.1.1.1", "255.255.255.0", "100000");
    EXPECT_FALSE(page->OnApply());
    EXPECT_EQ(LastMessage(), "The following IP is in Workspace:\r\n10.1.1.1\r\n");
}

// The second row differs in name from the one Fill added and shares only its address, which is
// enough to push the older row out.
TEST_F(PageTest, AddingARowReplacesOneOfTheSameNameOrAddress)
{
    Fill("r2", "public", "10.9.9.9");
    page->AddInterfaceRow("Ethernet1", "10.2.2.1", "255.255.255.0", "1000");   // same address
    ASSERT_EQ(page->L3List()->topLevelItemCount(), 1);
    EXPECT_EQ(page->L3List()->topLevelItem(0)->text(0), "Ethernet1");
}

TEST_F(PageTest, ANewDeviceIsStoredInTheWorkspaceAndApplyAgainReplacesIt)
{
    Fill("r2", "s3cret", "10.2.2.1");
    EXPECT_TRUE(page->OnApply()) << LastMessage().toStdString();
    std::string text;
    ASSERT_TRUE(platform::ReadFileText(folder + "r2.config", text));
    EXPECT_NE(text.find("hostname r2"), std::string::npos);
    EXPECT_NE(text.find("ip address 10.2.2.1 255.255.255.0"), std::string::npos);
    // Nothing may be left behind in the temp folder once the device is stored.
    EXPECT_FALSE(std::filesystem::exists(QXFileSystem::GetTempFolder() + "r2.cfg"));
    const ConfDeviceInfo* device = network.GetGNI()->getDevice("r2", false);
    ASSERT_NE(device, nullptr);
    // The page now edits r2, so the next Apply is accepted although r2 and its addresses are in
    // the workspace by then.
    EXPECT_TRUE(page->IsEditMode());

    // A second Apply (Apply, then OK) replaces the file rather than adding again.
    page->AddInterfaceRow("Ethernet1", "10.3.3.1", "255.255.255.0", "1000");
    EXPECT_TRUE(page->OnApply()) << LastMessage().toStdString();
    ASSERT_TRUE(platform::ReadFileText(folder + "r2.config", text));
    EXPECT_NE(text.find("10.3.3.1"), std::string::npos);
    // The new address must be in the network model too, not just in the file.
    EXPECT_NE(network.GetGNI()->getInterface("10.3.3.1"), nullptr);
}

TEST_F(PageTest, ReplacingTheFileInEditModeThatFailsSaysSo)
{
    CGenericDevicePage edit;
    edit.SetNetwork(&network);
    // The name is set before InitPage, which then lists the interface of core-1 from the
    // workspace.
    edit.SetDeviceName("core-1");
    edit.InitPage();
    ASSERT_EQ(edit.L3List()->topLevelItemCount(), 1);
    EXPECT_EQ(edit.L3List()->topLevelItem(0)->text(1), "10.1.1.1");
    edit.CommunityEdit()->setText("public");
    edit.AddressCtrl()->SetAddress("10.1.1.1");   // its own address counts as free
    // A directory takes the place of the config file. Because it has a child, it can neither be
    // opened for writing as a file nor be deleted by a plain remove, so replacing it has to fail.
    std::filesystem::remove(folder + "core-1.config");
    std::filesystem::create_directories(folder + "core-1.config/in-the-way");
    EXPECT_FALSE(edit.OnApply());
    EXPECT_EQ(LastMessage(), "The systme failed to replace the configuration file.");
}

// An open workspace with one router, and a new generic device on the page.
// With the parameter the workspace is the current one and Apply writes the
// ports at once; without it they are written when the workspace is saved.
class PagePortsTest : public GridFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        wsFolder = home + "/ws/";
        QXFileSystem::Instance()->SetCurrentBaselineFolder(wsFolder);
        const std::string config = QXFileSystem::Instance()->GetConfigFileFolder();
        std::filesystem::create_directories(config);
        std::ofstream(config + "core-1.config") << "hostname core-1\n!\ninterface Ethernet0\n"
                                                << " ip address 10.1.1.1 255.255.255.0\n!\nend\n";
        // Opened last, when the config file is already in place.
        Open();
    }
    void TearDown() override
    {
        // The order matters: the page works on a network that root owns, and the current baseline
        // info points into root as well. Both have to go before root does.
        page.reset();
        SetCurrBaselineInfo(nullptr);
        root.reset();
        GridFixture::TearDown();
    }
    void Open()
    {
        root = std::make_unique<CWorkspaceRoot>();
        ASSERT_TRUE(root->OpenBaseline(wsFolder)) << root->GetLastError();
        // This pointer is good only as long as root lives, so Reopen and TearDown reset it.
        if (GetParam())
            SetCurrBaselineInfo(&root->GetCurrentBaseline()->GetBaselineInfo());
    }
    // Closes the workspace and loads it again into a new root, so that later checks see what was
    // stored and not what was left in memory. When the parameter is false, this close is the step
    // that gets the ports written, and the workspace is marked as modified before it.
    void Reopen()
    {
        page.reset();
        root->GetCurrentBaseline()->SetModified(true);
        ASSERT_TRUE(root->CloseCurrentBaseline(true)) << root->GetLastError();
        SetCurrBaselineInfo(nullptr);
        Open();
    }
    // With a name the page shows that stored device; without one it is filled in as the new device
    // gen-1, whose management address is also the address of its only interface. Network and
    // device name are set before the page is shown, the fields after.
    void NewPage(const char* editName = nullptr)
    {
        page = std::make_unique<CGenericDevicePage>();
        page->SetNetwork(root->GetCurrentNetwork());
        if (editName)
            page->SetDeviceName(editName);
        page->show();
        if (!editName) {
            page->NameEdit()->setText("gen-1");
            page->CommunityEdit()->setText("public");
            page->AddressCtrl()->SetAddress("10.5.5.1");
            page->AddInterfaceRow("Ethernet0", "10.5.5.1", "255.255.255.0", "100000");
        }
    }
    // The buttons are found by object name, "ctl" and the id. A click may open a dialog or a
    // question, so its answer must be queued with Answer or PushAnswer beforehand.
    void Click(int id) { QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(id)), Qt::LeftButton); }
    // The port dialog filled as the user types; OK pressed. Empty texts are left as they are.
    void Answer(const QString& name, const QString& speed, const QString& mode, const QString& vlans)
    {
        // The action runs later, when the page opens the dialog, so the texts are captured by
        // value. The cast to a reference throws if some other dialog comes up.
        script.PushDialogAction([=](QDialog& d) {
            auto& dlg = dynamic_cast<CSwitchPortDlg&>(d);
            // Null and empty differ here: {} skips the field, while "" clears it and types
            // nothing. The name has to be {} for an existing port, where its field is disabled.
            if (!name.isNull()) {
                dlg.NameEdit()->clear();
                QTest::keyClicks(dlg.NameEdit(), name);
            }
            if (!speed.isNull()) {
                dlg.SpeedEdit()->clear();
                QTest::keyClicks(dlg.SpeedEdit(), speed);
            }
            if (!mode.isNull())
                dlg.ModeCombo()->setCurrentText(mode);
            if (!vlans.isNull()) {
                dlg.VlansEdit()->clear();
                QTest::keyClicks(dlg.VlansEdit(), vlans);
            }
            dlg.accept();
            // When accept() refuses the values, the result is still not Accepted, so the dialog
            // counts as cancelled and does not wait for more input.
            return dlg.result() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
        });
    }
    void Select(const QString& port)
    {
        // An exact match on the first column, so that looking for FastEthernet0/1 does not also
        // find FastEthernet0/10.
        const auto found = page->L2List()->findItems(port, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << port.toStdString();
        page->L2List()->setCurrentItem(found.front());
    }
    // One line per row, its columns joined by "|".
    std::string Rows() const
    {
        QStringList rows;
        for (int i = 0; i < page->L2List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = page->L2List()->topLevelItem(i);
            rows << QStringList{r->text(0), r->text(1), r->text(2), r->text(3), r->text(4)}.join('|');
        }
        return rows.join('\n').toStdString();
    }
    QString LastMessage() { return script.Boxes().empty() ? QString() : script.Boxes().back().text; }

    std::string wsFolder;
    std::unique_ptr<CWorkspaceRoot> root;
    std::unique_ptr<CGenericDevicePage> page;
    platform::UiScript script;
};

TEST_P(PagePortsTest, PortsAddedChangedAndRemovedOnThePageAreSavedWithTheDevice)
{
    NewPage();
    Answer("FastEthernet0/10", "100", "access", "10");
    Click(CGenericDevicePage::kAddL2);
    Answer("FastEthernet0/2", "auto", "trunk", "1-5");
    Click(CGenericDevicePage::kAddL2);
    // Mode and VLANs are left alone, so the mode is the dialog's first entry, access, and the VLAN
    // text is empty.
    Answer("FastEthernet0/3", "100", {}, {});
    Click(CGenericDevicePage::kAddL2);
    // Before the device is stored the rows stand in the order they were added, and the speed
    // "auto" is still shown as typed.
    ASSERT_EQ(Rows(), "FastEthernet0/10|100|auto|access|10\nFastEthernet0/2|auto|auto|trunk|1-5\n"
                      "FastEthernet0/3|100|auto|access|1");   // an access port is in VLAN 1 unless told
    ASSERT_TRUE(page->OnApply()) << LastMessage().toStdString();
    // A second Apply stores the same rows again.
    ASSERT_TRUE(page->OnApply()) << LastMessage().toStdString();

    // Opened again, the page lists them in natural port order; change one,
    // remove one.
    Reopen();
    NewPage("gen-1");
    ASSERT_EQ(page->L2List()->topLevelItemCount(), 3);
    // Port numbers are compared as numbers, 2 before 3 before 10; compared as plain text,
    // FastEthernet0/10 would come first.
    EXPECT_EQ(page->L2List()->topLevelItem(0)->text(0), "FastEthernet0/2");
    EXPECT_EQ(page->L2List()->topLevelItem(2)->text(0), "FastEthernet0/10");
    EXPECT_EQ(page->PortOfRow(2)->switchName, "gen-1");
    Select("FastEthernet0/10");
    Answer({}, "1000", "trunk", "10,20");
    Click(CGenericDevicePage::kModifyL2);
    Select("FastEthernet0/3");
    // The answer to the question that deleting a port asks.
    script.PushAnswer(platform::IDYES);
    Click(CGenericDevicePage::kDeleteL2);
    // The speed of FastEthernet0/2 is no longer "auto", because storing and loading the device has
    // turned it into a bandwidth.
    ASSERT_EQ(Rows(), "FastEthernet0/2|" + std::to_string(InterfaceTypeCfg::Instance()->getBandwidth("FastEthernet0/2")) +
                          "|auto|trunk|1-5\nFastEthernet0/10|1000|auto|trunk|10,20");
    ASSERT_TRUE(page->OnApply()) << LastMessage().toStdString();
    // Fails if a queued answer was never asked for, for example if the port were deleted without a
    // question.
    EXPECT_TRUE(script.AllAnswersUsed());

    Reopen();
    // The layer-2 part of the network model, found by the layer-2 model's
    // look-ups by name and by management address.
    GlobalNetworkInfo* model = root->GetCurrentNetwork()->GetGNI();
    SwitchInfo* sw = model->getSwitchfacts()->getSwitch("gen-1");
    ASSERT_NE(sw, nullptr);
    // The management address must lead to the very same switch object as the name does.
    EXPECT_EQ(model->getSwitchfacts()->getDevice(IpAddress("10.5.5.1"), false), sw);
    // The name gen-1 stands in both models: here it finds the layer-3 device, above it found the
    // switch.
    EXPECT_FALSE(model->getDevice("gen-1", false)->isSwitchInfo());
    EXPECT_TRUE(sw->isGenericDevice());
    // The page's address field has no mask; the only mask entered is that of Ethernet0, the
    // interface with the management address.
    EXPECT_EQ(sw->getManagementIpMask(), "255.255.255.0");
    // Three ports were stored and one was deleted, so the second save must have replaced the old
    // set of ports and not added to it.
    ASSERT_EQ(sw->getPorts().size(), 2u);
    const SwitchPort* changed = sw->getSwitchPort("FastEthernet0/10");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->mode, "trunk");
    EXPECT_EQ(changed->speedText, "1000");
    EXPECT_EQ(changed->getVlansString(), "10,20");
    // A speed that is no number was stored as the port type's bandwidth.
    ASSERT_NE(sw->getSwitchPort("FastEthernet0/2"), nullptr);
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/2")->speedText,
              std::to_string(InterfaceTypeCfg::Instance()->getBandwidth("FastEthernet0/2")));
    EXPECT_EQ(sw->getSwitchPort("FastEthernet0/3"), nullptr);
}

TEST_P(PagePortsTest, RefusedPortValuesChangeNothing)
{
    NewPage();
    Answer("FastEthernet0/1", "100", "access", "10");
    Click(CGenericDevicePage::kAddL2);
    // The one good port is the state that each refused dialog below has to leave as it was.
    const std::string before = Rows();
    struct Case {
        QString name, vlans, message;
    };
    const Case cases[] = {
        {"Fast Ethernet0/2", "", "Please enter a valid port name, such as FastEthernet0/1."},
        {"", "", "Please enter a valid port name, such as FastEthernet0/1."},
        {"0/2", "", "Please enter a valid port name, such as FastEthernet0/1."},
        {"FastEthernet0/2", "ten", "Please enter the VLANs as numbers and ranges, such as 1,3-5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Answer(c.name, "100", "access", c.vlans);
        Click(CGenericDevicePage::kAddL2);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(Rows(), before);
    }
    Select("FastEthernet0/1");
    // Speed and mode are fine here and only the VLAN text is wrong, so this shows that a refused
    // dialog changes nothing at all, not even the good values.
    Answer({}, "10", "trunk", "1-x");
    Click(CGenericDevicePage::kModifyL2);
    EXPECT_EQ(Rows(), before);
    // The port object behind the row is checked as well as the row's text.
    EXPECT_EQ(page->PortOfRow(0)->mode, "access");

    // Without a device name the page refuses before it opens the port dialog, so no Answer is
    // queued for this click.
    page->NameEdit()->clear();
    Click(CGenericDevicePage::kAddL2);
    EXPECT_EQ(LastMessage(), "Please enter a device name.");
    EXPECT_EQ(Rows(), before);
}

// Bool() runs each of the tests above twice, once with the parameter false and once with true.
INSTANTIATE_TEST_SUITE_P(SavedAtOnceOrWithTheWorkspace, PagePortsTest, ::testing::Bool());

class PageSnmpTest : public PageTest {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, before a workspace or page is made, and the test body is
        // not run.
        if (!snmptest::SnmpdInstalled())
            GTEST_SKIP() << "snmpd is not installed (Debian package snmpd); the SNMP tests are skipped";
        PageTest::SetUp();
        std::string why;
        ASSERT_TRUE(agent.Start(why)) << why;
        // The agent's port is read only after Start has succeeded.
        page->SetSnmpTarget(agent.port, 300);
    }
    snmptest::SnmpAgentProcess agent;
};

TEST_F(PageSnmpTest, SnmpGetNamesTheDeviceAndFillsItsInterfaces)
{
    // No row is added, so whatever the list holds afterwards came from the agent.
    Fill("unnamed", "testro", "127.0.0.1", false);
    // The spy has to be connected before the request starts. wait() runs the event loop and counts
    // only a signal that arrives meanwhile, so OnSnmpGet must return before the result is in.
    QSignalSpy done(page.get(), &CGenericDevicePage::SnmpFinished);
    page->OnSnmpGet();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.front().front().toBool()) << LastMessage().toStdString();
    // The name typed in, "unnamed", is replaced by the one the agent reports.
    EXPECT_EQ(page->NameEdit()->text(), "edge-7");
    bool loopback = false;
    // The loopback interface is looked for by its address, so the test does not depend on the
    // order or number of interfaces the machine has.
    for (int i = 0; i < page->L3List()->topLevelItemCount(); ++i)
        if (page->L3List()->topLevelItem(i)->text(1) == "127.0.0.1") {
            loopback = true;
            EXPECT_EQ(page->L3List()->topLevelItem(i)->text(2), "255.0.0.0");
        }
    EXPECT_TRUE(loopback);
}

TEST_F(PageSnmpTest, AWrongCommunityFailsWithTheMessage)
{
    // An SNMP agent commonly drops a request with a wrong community without a reply, so the page
    // may learn of the failure only when its request times out.
    Fill("r9", "wrong", "127.0.0.1", false);
    QSignalSpy done(page.get(), &CGenericDevicePage::SnmpFinished);
    page->OnSnmpGet();
    ASSERT_TRUE(done.wait(15000));
    EXPECT_FALSE(done.front().front().toBool());
    // Only the start of the message is compared, so any detail after it may differ.
    EXPECT_TRUE(LastMessage().startsWith("The system failed to get interfaces via SNMP."));
}

} // namespace
