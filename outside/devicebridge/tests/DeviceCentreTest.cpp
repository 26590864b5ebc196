// The device centre's dialogs refuse what the workspace cannot take and say
// why, and its commands answer failure without a workspace.
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "WorkspaceFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens a fresh sample workspace for each test and closes it again while its folder still exists:
// TearDown() runs before the members are destroyed. script answers dialogs and message boxes and
// keeps their texts.
struct DeviceCentre : ::testing::Test {
    SampleWorkspace ws;
    platform::UiScript script;
    GuiDeviceCenter* centre = GuiDeviceCenter::Instance();

    void SetUp() override { ASSERT_TRUE(GuiBaselineCenter::Instance()->OpenWorkspace(ws.folder(), false)); }
    void TearDown() override
    {
        GuiBaselineCenter::Instance()->CloseWorkspace(false);
        GuiBaselineCenter::Destroy();
    }
    // Dereferences the current baseline, so it may be used only between SetUp() and TearDown().
    CBaseline& Baseline() { return *QXRoot::Instance()->GetCurrentBaseline(); }
    // Gives an empty string when no box was shown, so a missing message fails the comparison
    // instead of reading past the list.
    QString LastBox() const { return script.Boxes().empty() ? QString() : script.Boxes().back().text; }
    // The next dialog gets its fields set and OK pressed; it answers OK only when it closed.
    void TryNextDialog(std::function<void(QDialog&)> fill)
    {
        // The action runs later, when the command under test opens its dialog, so it must be
        // queued before that command and holds fill by value. A refused accept() leaves result()
        // at Rejected, and the action then answers 2, as if the user had cancelled.
        script.PushDialogAction([fill](QDialog& dialog) {
            fill(dialog);
            dialog.accept();
            return dialog.result() == QDialog::Accepted ? 1 : 2;
        });
    }
    // Adds the group directly to the baseline, without a dialog; system marks it as one the user
    // may not delete.
    void Group(const std::string& name, bool system)
    {
        auto group = std::make_unique<netmodel::DeviceList>();
        group->SetName(name);
        group->SetSystemCreated(system);
        std::string error;
        ASSERT_TRUE(Baseline().GetDeviceGroups()->AddGroup(std::move(group), error)) << error;
    }
};

} // namespace

TEST_F(DeviceCentre, GroupsAreRenamedOnlyToFreeNamesAndSystemGroupsStay)
{
    Group("Core", false);
    Group("Island 1", true);
    // A name another group has: told, and the dialog stays open (then cancelled).
    TryNextDialog([](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("groupName"));
        // keyClicks() types into what is already there, so the old name has to be cleared first.
        name->clear();
        QTest::keyClicks(name, "island 1");
    });
    // "island 1" clashes with "Island 1": group names are compared without regard to case. The
    // answer 0 means nothing was changed, and the group keeps its old name.
    EXPECT_EQ(centre->EditDeviceGroup(nullptr, "Core", 0, 1), 0);
    EXPECT_TRUE(LastBox().contains(QLatin1String("exists already"))) << LastBox().toStdString();
    EXPECT_NE(Baseline().GetDeviceGroups()->FindGroup("Core"), nullptr);

    TryNextDialog([](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("groupName"));
        name->clear();
        QTest::keyClicks(name, "Backbone");
    });
    EXPECT_EQ(centre->EditDeviceGroup(nullptr, "Core", 0, 1), 1);
    EXPECT_NE(Baseline().GetDeviceGroups()->FindGroup("Backbone"), nullptr);

    // The two refusals differ in their text: a system group exists but may not go, an unknown name
    // has nothing to delete.
    EXPECT_FALSE(centre->DeleteDeviceGroup(nullptr, "Island 1"));
    EXPECT_EQ(LastBox(), QStringLiteral("The system Device Group cannot be deleted."));
    EXPECT_FALSE(centre->DeleteDeviceGroup(nullptr, "nothing"));
    EXPECT_EQ(LastBox(), QStringLiteral("This Device Group does not exist in the workspace."));
    // A user's group may be deleted, but only after a question. With No the group stays, so
    // Backbone and Island 1 make the two groups counted below.
    script.PushAnswer(platform::IDNO);
    EXPECT_FALSE(centre->DeleteDeviceGroup(nullptr, "Backbone"));
    EXPECT_EQ(Baseline().GetDeviceGroups()->GetGroups().size(), 2u);
}

TEST_F(DeviceCentre, AnEndSystemMayNotTakeARoutersNameOrABadAddress)
{
    // Each row is wrong in one point only. The first two are refused by the dialog's own Read(): a
    // router has the name, and a prefix of 33 exceeds the 32 bits of an IPv4 address. The third
    // passes Read() and is refused by the store's Save().
    for (const auto& [name, address, told] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"core-r1", "10.0.0.1", "has a device named"},
             {"srv", "10.0.0.1/33", "is not valid"},
             {"bad/name", "10.0.0.1", "not a valid device name"}}) {
        // Structured bindings cannot be captured by name before C++20, hence the init-captures.
        TryNextDialog([name = name, address = address](QDialog& d) {
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("serverName")), name);
            auto* table = d.findChild<QTableWidget*>(QStringLiteral("interfaces"));
            // The button creates the row with an item in each cell; without the click item(0, 1)
            // would be null.
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("addInterface")), Qt::LeftButton);
            table->item(0, 1)->setText(QString::fromLatin1(address));
        });
        EXPECT_FALSE(centre->EditServerSettings().has_value()) << name;
        EXPECT_TRUE(LastBox().contains(QLatin1String(told))) << LastBox().toStdString();
    }
    // None of the three attempts may leave a server behind.
    EXPECT_TRUE(Baseline().GetEndSystems()->GetServers().empty());
}

TEST(DeviceCentreWithoutWorkspace, CommandsSaySoAndAnswerFailure)
{
    platform::UiScript script;
    GuiDeviceCenter* centre = GuiDeviceCenter::Instance();
    EXPECT_FALSE(centre->ManageDeviceGroups(true));
    EXPECT_EQ(centre->AddMplsCloud(""), -1);
    EXPECT_FALSE(centre->EditServerSettings().has_value());
    EXPECT_FALSE(centre->ImportDeviceGroups(nullptr));
    // One box for each of the four commands, and no dialog opened: the workspace is checked before
    // any dialog is built.
    ASSERT_EQ(script.Boxes().size(), 4u);
    EXPECT_EQ(script.Boxes().back().text, QStringLiteral("Please open or create a workspace first."));
    EXPECT_TRUE(script.Dialogs().empty());
}

