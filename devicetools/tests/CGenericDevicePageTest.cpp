// The device property page: the name rule, Apply's refusals in their order,
// a new device stored in the workspace, and SNMP Get against a real agent.
#include "devicetools/page/CGenericDevicePage.h"
#include "devicetools/page/CIpAddressCtrl.h"
#include "devicetools/tests/GridFixture.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/netsense/tests/SnmpAgentFixture.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/core/FileText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

class PageTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        QXFileSystem::Instance()->SetCurrentBaselineFolder(home + "/ws/");
        folder = QXFileSystem::Instance()->GetConfigFileFolder();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "core-1.config") << "hostname core-1\n!\ninterface Ethernet0\n"
                                                << " ip address 10.1.1.1 255.255.255.0\n!\nend\n";
        ASSERT_TRUE(network.Rebuild(folder));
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
    EXPECT_FALSE(std::filesystem::exists(QXFileSystem::GetTempFolder() + "r2.cfg"));
    const netfacts::DeviceInfo* device = network.GetGNI()->getDevice("r2", false);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(page->IsEditMode());

    // A second Apply (Apply, then OK) replaces the file rather than adding again.
    page->AddInterfaceRow("Ethernet1", "10.3.3.1", "255.255.255.0", "1000");
    EXPECT_TRUE(page->OnApply()) << LastMessage().toStdString();
    ASSERT_TRUE(platform::ReadFileText(folder + "r2.config", text));
    EXPECT_NE(text.find("10.3.3.1"), std::string::npos);
    EXPECT_NE(network.GetGNI()->getInterface("10.3.3.1"), nullptr);
}

TEST_F(PageTest, ReplacingTheFileInEditModeThatFailsSaysSo)
{
    CGenericDevicePage edit;
    edit.SetNetwork(&network);
    edit.SetDeviceName("core-1");
    edit.InitPage();
    ASSERT_EQ(edit.L3List()->topLevelItemCount(), 1);
    EXPECT_EQ(edit.L3List()->topLevelItem(0)->text(1), "10.1.1.1");
    edit.CommunityEdit()->setText("public");
    edit.AddressCtrl()->SetAddress("10.1.1.1");   // its own address counts as free
    std::filesystem::remove(folder + "core-1.config");
    std::filesystem::create_directories(folder + "core-1.config/in-the-way");
    EXPECT_FALSE(edit.OnApply());
    EXPECT_EQ(LastMessage(), "The systme failed to replace the configuration file.");
}

class PageSnmpTest : public PageTest {
protected:
    void SetUp() override
    {
        if (!snmptest::SnmpdInstalled())
            GTEST_SKIP() << "snmpd is not installed (Debian package snmpd); the SNMP tests are skipped";
        PageTest::SetUp();
        std::string why;
        ASSERT_TRUE(agent.Start(why)) << why;
        page->SetSnmpTarget(agent.port, 300);
    }
    snmptest::SnmpAgentProcess agent;
};

TEST_F(PageSnmpTest, SnmpGetNamesTheDeviceAndFillsItsInterfaces)
{
    Fill("unnamed", "testro", "127.0.0.1", false);
    QSignalSpy done(page.get(), &CGenericDevicePage::SnmpFinished);
    page->OnSnmpGet();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.front().front().toBool()) << LastMessage().toStdString();
    EXPECT_EQ(page->NameEdit()->text(), "edge-7");
    bool loopback = false;
    for (int i = 0; i < page->L3List()->topLevelItemCount(); ++i)
        if (page->L3List()->topLevelItem(i)->text(1) == "127.0.0.1") {
            loopback = true;
            EXPECT_EQ(page->L3List()->topLevelItem(i)->text(2), "255.0.0.0");
        }
    EXPECT_TRUE(loopback);
}

TEST_F(PageSnmpTest, AWrongCommunityFailsWithTheMessage)
{
    Fill("r9", "wrong", "127.0.0.1", false);
    QSignalSpy done(page.get(), &CGenericDevicePage::SnmpFinished);
    page->OnSnmpGet();
    ASSERT_TRUE(done.wait(15000));
    EXPECT_FALSE(done.front().front().toBool());
    EXPECT_TRUE(LastMessage().startsWith("The system failed to get interfaces via SNMP."));
}

} // namespace
