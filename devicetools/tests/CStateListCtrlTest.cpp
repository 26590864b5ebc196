// Shift+click ranges and the lock of the check-box list, clicked as a user would.
#include "devicetools/widgets/CStateListCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks through a list of six check-box rows and compares all the check states at once, written
// as one string. A Shift+click gives every row from the anchor to the clicked one the anchor's
// state and then makes the clicked row the new anchor. The anchor lives on in the list between
// clicks, which makes the order of the cases matter.
class StateList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            auto* item = new QListWidgetItem(QString("device %1").arg(i), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        list.resize(200, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // On the label, not the check box.
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, QPoint(r.right() - 10, r.center().y()));
    }
    QString States()
    {
        // One letter for each row, x for checked: "xxxx.." means rows 0 to 3 are checked.
        QString s;
        for (int i = 0; i < list.count(); ++i)
            s += list.item(i)->checkState() == Qt::Checked ? 'x' : '.';
        return s;
    }

    CStateListCtrl list;
};

TEST_F(StateList, ShiftClickGivesTheRangeTheAnchorsState)
{
    struct Case {
        int anchor;        // -1: no plain click first
        bool anchorChecked;
        int clicked;
        const char* states;
    };
    // The first case runs before any plain click: the anchor is row 0.
    for (const Case& c : {Case{-1, true, 3, "xxxx.."}, Case{1, true, 4, ".xxxx."}, Case{4, true, 1, ".xxxx."},
                          Case{2, true, 2, "..x..."}}) {
        SCOPED_TRACE(c.states);
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(Qt::Unchecked);
        list.SetLocked(0);
        const int anchor = c.anchor < 0 ? 0 : c.anchor;
        if (c.anchor >= 0)
            Click(c.anchor);
        // Set after the plain click, so that the state to be copied is known whatever the click
        // did to it.
        list.item(anchor)->setCheckState(c.anchorChecked ? Qt::Checked : Qt::Unchecked);
        Click(c.clicked, Qt::ShiftModifier);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(list.Anchor(), c.clicked);
    }
}

TEST_F(StateList, ALockedListIgnoresClicksAndKeys)
{
    list.setCurrentRow(0);
    list.SetLocked(1);
    const QRect r = list.visualItemRect(list.item(2));
    // True means that the list has dealt with the click, here by dropping it.
    EXPECT_TRUE(list.OnClick(r.center(), {}));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(States(), "......");
    list.SetLocked(0);
    // The same key now moves from row 0 to 1, which shows that the keys did reach the locked list.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
}

} // namespace
