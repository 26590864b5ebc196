/*
 * Covers the way from the receiver dialog to a finished receiver list, and the choice of an actor
 * by file name. The dialog runs modally, so a test queues its answer in the UiScript first and
 * then calls OnSend, which opens the dialog and meets that answer. The fixture keeps a user server
 * running, because the dialog fills its list from it. Other tests use the dialog directly, without
 * showing it.
 */
#include "mapsend/tests/MapsendFixture.h"

#include "mapsend/CDlgInputMachineName.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace mapsendtest;

namespace {

// The user picks the listed users at rows and types text, then presses OK.
platform::UiScript::DialogAction PickAndType(std::vector<int> rows, QString text, QStringList* shown = nullptr)
{
    // The action runs later, when the dialog opens, so rows and text are captured by value. shown
    // is a plain pointer and must outlive the dialog.
    return [rows, text, shown](QDialog& dialog) {
        auto* list = Control<QTreeWidget>(&dialog, CDlgInputMachineName::kUserList);
        if (shown)
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                shown->append(list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1));
        for (const int r : rows)
            list->topLevelItem(r)->setSelected(true);
        // Set after the rows are selected, so the edit holds exactly this text when OK is pressed.
        Control<QLineEdit>(&dialog, CDlgInputMachineName::kTargetEdit)->setText(text);
        Control<QPushButton>(&dialog, 1)->click();
        return dialog.result();
    };
}

class SendDialog : public ::testing::Test {
protected:
    SendDialog() : users(kTwoUsers), side(center) {}

    // Declaration order matters here: box must exist before center takes its path, and center
    // before side refers to it. Destruction runs the other way round.
    OnlineUsers users;
    platform::testsupport::TempFolder box;
    QXP2PCenter center{peertest::Settings(box.path(), "carol", peerlink::TransferKeys::Random())};
    MapsendCenter side;
    platform::UiScript user;
    platform::testsupport::TempFolder source;
};

TEST_F(SendDialog, ListsOnlineUsersAndJoinsPickedNamesWithTypedText)
{
    QStringList shown;
    user.PushDialogAction(PickAndType({0, 1}, "10.9.9.9", &shown));
    _P2PGROUP group;
    EXPECT_EQ(side.OnSend(group), 1);
    EXPECT_EQ(shown, (QStringList{"alice 10.0.0.1", "bob 10.0.0.2"}));
    // The typed text comes first, then the picked users in list order, with their names already
    // replaced by addresses.
    EXPECT_EQ(group.receivers, (std::list<std::string>{"10.9.9.9", "10.0.0.1", "10.0.0.2"}));
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].title, "Send Kel-Map to Remote Deskhall");
}

TEST_F(SendDialog, OkTextFromSelectionOnly)
{
    CDlgInputMachineName dialog;
    // Bob is selected before alice, yet the text reads alice;bob: the list's order counts, not the
    // order of the clicks.
    Control<QTreeWidget>(&dialog, CDlgInputMachineName::kUserList)->topLevelItem(1)->setSelected(true);
    Control<QTreeWidget>(&dialog, CDlgInputMachineName::kUserList)->topLevelItem(0)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.GetTarget(), "alice;bob");
    EXPECT_EQ(Control<QLineEdit>(&dialog, CDlgInputMachineName::kTargetEdit)->text(), "alice;bob");
    EXPECT_EQ(dialog.GetSelectedUsers().size(), 2u);

    CDlgInputMachineName typed;
    // The typed text already ends in a semicolon, and the joined text must not get a second one.
    Control<QLineEdit>(&typed, CDlgInputMachineName::kTargetEdit)->setText("pc-1;");
    Control<QTreeWidget>(&typed, CDlgInputMachineName::kUserList)->topLevelItem(1)->setSelected(true);
    typed.accept();
    EXPECT_EQ(typed.GetTarget(), "pc-1;bob");
}

TEST_F(SendDialog, CancelOrAGivenGroupSendsNothingAndAsksNothing)
{
    user.PushReject();
    _P2PGROUP group;
    EXPECT_EQ(side.OnSend(group), 0);
    EXPECT_TRUE(group.receivers.empty());
    // The dialog did open; it was Cancel that left the group without receivers.
    EXPECT_EQ(user.Dialogs().size(), 1u);

    // Sending a path asks first; Cancel starts no send.
    user.PushReject();
    source.write("a.xmap", "<map/>");
    EXPECT_EQ(side.Send(source.file("a.xmap")), 0);
    EXPECT_EQ(center.GetRunningSends(), 0);

    _P2PGROUP given;
    // Mode 1 marks a group whose receivers are settled, so OnSend returns 0 without asking. The
    // dialog count stays at 2, from the two cancelled calls above.
    given.mode = 1;
    EXPECT_EQ(side.OnSend(given), 0);
    EXPECT_EQ(user.Dialogs().size(), 2u);
}

TEST(Actors, ByKind)
{
    platform::testsupport::TempFolder box;
    QXP2PCenter center(peertest::Settings(box.path(), "carol", peerlink::TransferKeys::Random()));
    MapsendCenter side(center);
    ASSERT_NE(side.GetActor(3), nullptr);
    EXPECT_EQ(side.GetActor(3)->GetKind(), 3);
    ASSERT_NE(side.GetActor(12), nullptr);
    EXPECT_EQ(side.GetActor(12)->GetKind(), 12);
    EXPECT_EQ(side.GetActor(5), nullptr);
    // The extension decides, with case: "a.XMAP" and a bare "xmap" find no actor.
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int>>{
             {"a.xmap", 3}, {"a.map", 3}, {"a.jotmap", 12}, {"a.XMAP", 0}, {"a.txt", 0}, {"xmap", 0}}) {
        P2PActor* actor = center.GetActor(name);
        EXPECT_EQ(actor ? actor->GetKind() : 0, kind) << name;
        _QXFILE file{name, "", -1, {}};
        if (actor) {
            // The actor writes its own kind into the file record, which started without one.
            actor->StampFile(file);
            EXPECT_EQ(file.kind, kind) << name;
        }
    }
    // Cleanup takes the actors away, so one fetched earlier must not be used afterwards.
    side.Cleanup();
    EXPECT_EQ(side.GetActor(3), nullptr);
}

} // namespace
