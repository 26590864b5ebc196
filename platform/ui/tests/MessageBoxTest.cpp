/*
 * Runs message boxes and modal dialogs without a user. While a UiScript lives, MessageBox() and
 * DoModal() take their answers from its queues in the order pushed, and each box or dialog is
 * recorded for later checks. Where no usable answer is queued, a default is returned and counted
 * as unanswered. Scripts nest: the innermost live one answers, and its end brings back the one
 * around it.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

using namespace platform;

namespace {

// The default button is picked by its position in the set, so in a Yes, No, Cancel box the third
// is Cancel. Icon bits in the same value have no influence.
TEST(MessageBox, DefaultAnswerByButtonsAndDefaultButton)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {0xE, IDOK}, // unknown buttons: a plain OK box
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST(MessageBox, ScriptAnswersInOrderAndRecordsTheBoxes)
{
    UiScript script;
    script.PushAnswer(IDNO);
    script.PushAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Do you want to save the current workspace?", {}, MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Again?", "Error", MB_OKCANCEL | MB_ICONINFORMATION), IDCANCEL);
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, "Do you want to save the current workspace?");
    // The box was opened with an empty caption, and the record holds the title used in its place.
    EXPECT_EQ(script.Boxes()[0].caption, "Ferranox Deskhall");
    EXPECT_EQ(script.Boxes()[1].caption, "Error");
    // The type is recorded whole, icon bits included.
    EXPECT_EQ(script.Boxes()[1].type, MB_OKCANCEL | MB_ICONINFORMATION);
    EXPECT_EQ(script.Unanswered(), 0);
    EXPECT_TRUE(script.AllAnswersUsed());
}

// An answer the box has no button for is used up all the same. If IDYES stayed queued, the second
// box, which does have a Yes, would return it instead of its default IDNO. Both boxes count as
// unanswered.
TEST(MessageBox, MissingOrImpossibleAnswerGivesTheDefaultAndIsCounted)
{
    UiScript script;
    script.PushAnswer(IDYES); // an OK box has no Yes
    EXPECT_EQ(MessageBox(nullptr, "Import successfully.", {}, MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Nothing queued", {}, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(script.Unanswered(), 2);
}

// IDRETRY would also fit the inner box, yet it must stay in the outer queue until the inner script
// is gone.
TEST(MessageBox, NestedScriptAnswersAndTheOuterOneComesBack)
{
    UiScript outer;
    outer.PushAnswer(IDRETRY);
    {
        UiScript inner;
        inner.PushAnswer(IDIGNORE);
        EXPECT_EQ(MessageBox(nullptr, "x", {}, MB_ABORTRETRYIGNORE), IDIGNORE);
        EXPECT_EQ(UiScript::Current(), &inner);
    }
    EXPECT_EQ(UiScript::Current(), &outer);
    EXPECT_EQ(MessageBox(nullptr, "y", {}, MB_RETRYCANCEL), IDRETRY);
}

// A dialog whose OK checks its field, as dialogs with validation do.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        setObjectName("nameDialog");
        setWindowTitle("Add Device");
        edit = new QLineEdit(this);
    }
    // Returning without calling QDialog::accept() leaves the dialog open and its result unset.
    // Callers therefore cannot take a call of accept() as proof that the dialog closed.
    void accept() override
    {
        if (edit->text().isEmpty())
            return; // refused: the dialog stays open
        accepted = edit->text();
        QDialog::accept();
    }
    QLineEdit* edit;
    QString accepted;
};

// Each DoModal() uses up one queued action, in the order pushed: filled, empty, rejected, custom.
// Nothing is left for the fifth dialog.
TEST(DoModal, ScriptAcceptsRejectsOrRunsAFunction)
{
    UiScript script;
    // The cast holds only because this action meets the first dialog, which is a NameDialog; keep
    // the order of the pushes and the calls in step.
    script.PushDialogAction([](QDialog& d) {
        static_cast<NameDialog&>(d).edit->setText("core-1");
        d.accept();
        return IDOK;
    });
    script.PushAccept(); // refused by the dialog: empty name
    script.PushReject();
    script.PushDialogAction([](QDialog& d) {
        d.done(7);
        return d.result();
    });

    NameDialog filled;
    EXPECT_EQ(DoModal(filled), IDOK);
    EXPECT_EQ(filled.accepted, "core-1");

    NameDialog empty;
    // The refused accept ends as IDCANCEL instead of leaving the call waiting. It does not count
    // as unanswered, since an action was there.
    EXPECT_EQ(DoModal(empty), IDCANCEL);
    EXPECT_TRUE(empty.accepted.isEmpty());

    NameDialog rejected;
    EXPECT_EQ(DoModal(rejected), IDCANCEL);

    QDialog custom;
    // What the action returns becomes the answer of DoModal(), so values other than the standard
    // ids pass through.
    EXPECT_EQ(DoModal(custom), 7);

    QDialog unscripted;
    EXPECT_EQ(DoModal(unscripted), IDCANCEL);
    EXPECT_EQ(script.Unanswered(), 1);

    ASSERT_EQ(script.Dialogs().size(), 5u);
    EXPECT_EQ(script.Dialogs()[0].title, "Add Device");
    EXPECT_EQ(script.Dialogs()[0].objectName, "nameDialog");
    EXPECT_EQ(script.Dialogs()[0].answer, IDOK);
    EXPECT_EQ(script.Dialogs()[1].answer, IDCANCEL);
}

} // namespace
