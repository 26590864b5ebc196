/*
 * Exercises editing on the map: the edit field over a label, the text dialog, the rectangle fitted
 * to a text and the undoable change of a device's symbol. The edit tests build a map with one
 * named device, take the label that comes with it and drive the field by key events or a direct
 * Commit. Two tests then detach the component under edit to show that neither the field nor the
 * command touches what the map no longer holds.
 */
#include "MapFixtures.h"

#include "outside/graphics/AdjustRectByFont.h"
#include "outside/graphics/CEmbedEdit.h"
#include "outside/graphics/CTextInputDlg.h"
#include "outside/graphics/CXCmdChangedSymbol.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace graphics;
using namespace graphics::test;

namespace {

// sendEvent delivers at once, so the field has handled the key when this returns.
void Key(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(EmbedEdit, EnterTakesTheTextEscapeDropsItAndTheViewPointerIsClearedEitherWay)
{
    CNetMap map;
    CCompDevice* d = AddDevice(map, "R1", 200, 200);
    CCompLabel* label = map.GetLabelsOf(d->GetId()).at(0);
    map.ClearChangeMark();
    QWidget view;

    // Escape goes first: the label must still read R1 and the change mark 0 after it. The Return
    // pass then changes the text, which raises the mark to 1.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        CEmbedEdit* open = new CEmbedEdit(&map, label, &view); // view-owned, deletes itself
        QPointer<CEmbedEdit> guard(open);
        // The field gets the address of this pointer and sets it to null on closing; guard
        // separately follows the object's own life.
        open->SetThis(&open);
        bool changed = false;
        QObject::connect(open, &CEmbedEdit::finished, [&](bool c) { changed = c; });
        open->setText("core-1");
        Key(open, key);
        EXPECT_EQ(open, nullptr);
        // Deletion is only posted when the field closes, and no event loop runs here, so the
        // deferred delete is carried out by hand before guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        const bool enter = key == Qt::Key_Return;
        EXPECT_EQ(changed, enter);
        EXPECT_EQ(label->GetText(), enter ? "core-1" : "R1");
        EXPECT_EQ(map.GetChangeMark(), enter ? 1 : 0);
    }
    // The label grew with its text, around the same centre.
    EXPECT_EQ(label->GetRect().Width(), 6 * 7 + 4);
}

TEST(EmbedEdit, ALabelTakenAwayMeanwhileIsNotTouchedAndTheRectangleFollowsZoomAndScroll)
{
    CNetMap map;
    CCompDevice* d = AddDevice(map, "R1", 200, 200);
    CCompLabel* label = map.GetLabelsOf(d->GetId()).at(0);
    label->SetRect({180, 242, 220, 256});
    // At zoom 2 the label's centre (200, 249) becomes (400, 498). Taking off half of the 60 by 24
    // field and the scroll offset gives a corner at (270, 436).
    EXPECT_EQ(CEmbedEdit::EditRect(*label, 2.0, QPoint(100, 50)), QRect(400 - 30 - 100, 498 - 12 - 50, 60, 24));

    QWidget view;
    auto* edit = new CEmbedEdit(&map, label, &view);
    // Held now owns the label, so its text can still be read although the map has lost it.
    auto held = map.DetachComponent(label);
    edit->setText("changed");
    edit->Commit();
    EXPECT_EQ(static_cast<CCompLabel*>(held.get())->GetText(), "R1");
    EXPECT_TRUE(edit->IsClosed());
}

TEST(TextInputDlg, OkGivesTheEditedTextThroughTheDialogSeam)
{
    platform::UiScript script;
    // The action is queued before DoModal, which runs it in place of a user and returns its IDOK.
    script.PushDialogAction([](QDialog& dlg) {
        dlg.findChild<QPlainTextEdit*>()->setPlainText("line 1\nline 2");
        return platform::IDOK;
    });
    CTextInputDlg dlg("old");
    EXPECT_EQ(dlg.GetText(), "old");
    EXPECT_EQ(platform::DoModal(dlg), platform::IDOK);
    EXPECT_EQ(dlg.GetText(), "line 1\nline 2");
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].className, "graphics::CTextInputDlg");
}

TEST(AdjustRectByFont, GrowsWithLongerLinesAndMoreLinesKeepingTheCorner)
{
    // One unit wide and high, so the size of the results comes from the text and not from the
    // base.
    const GRect base{10, 20, 11, 21};
    const GRect one = AdjustRectByFont(base, "abc", 9);
    const GRect longer = AdjustRectByFont(base, "abcdefghijkl", 9);
    const GRect two = AdjustRectByFont(base, "abc\nabc", 9);
    const GRect big = AdjustRectByFont(base, "abc", 18);
    EXPECT_EQ(one.left, 10);
    EXPECT_EQ(one.top, 20);
    EXPECT_GT(longer.Width(), one.Width());
    EXPECT_EQ(longer.Height(), one.Height());
    EXPECT_GT(two.Height(), one.Height());
    EXPECT_EQ(two.Width(), one.Width());
    EXPECT_GT(big.Width(), one.Width());
}

TEST(ChangedSymbol, DoAndUndoSwapSymbolAndTypeAndADeviceOffTheMapIsLeftAlone)
{
    CNetMap map;
    CCompDevice* d = AddDevice(map, "R1", 200, 200, 1000);
    CXCmdChangedSymbol cmd(&map, d, 1002, 1002);
    EXPECT_FALSE(cmd.IsEmpty());
    EXPECT_TRUE(cmd.Do());
    EXPECT_EQ(d->GetSymbolId(), 1002);
    EXPECT_EQ(d->GetType(), 1002);
    EXPECT_TRUE(cmd.Undo());
    EXPECT_EQ(d->GetSymbolId(), 1000);
    auto held = map.DetachComponent(d);
    // The device is still alive in held, but it is off the map, so Do reports failure.
    EXPECT_FALSE(cmd.Do());
    EXPECT_TRUE(CXCmdChangedSymbol(&map, d, 1000, 1000).IsEmpty());
}
