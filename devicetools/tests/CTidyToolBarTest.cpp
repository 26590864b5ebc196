// The tidy toolbar made through its factory, in and out of plain-bar mode.
#include "devicetools/widgets/CTidyToolBar.h"

#include <QPixmap>

#include <gtest/gtest.h>

// Makes the toolbar through its runtime class and checks that plain-bar mode lets it be moved, and
// that it knows when it has been hidden.
TEST(TidyToolBar, TheFactoryMakesAPlainCommandBar)
{
    QWidget parent;
    const CTidyToolBar::RuntimeClass* rc = CTidyToolBar::GetRuntimeClass();
    ASSERT_STREQ(rc->className, "CTidyToolBar");
    // The parent owns the bar and deletes it at the end of the test.
    QToolBar* bar = rc->create(&parent);
    auto* tidy = qobject_cast<CTidyToolBar*>(bar);
    ASSERT_NE(tidy, nullptr);
    EXPECT_EQ(bar->parent(), &parent);
    EXPECT_FALSE(bar->isMovable());
    tidy->SetPlainBarMode(true);
    EXPECT_TRUE(bar->isMovable());
    bar->addAction("One");
    bar->addSeparator();
    bar->addAction("Two");
    bar->hide();
    EXPECT_TRUE(tidy->IsHiddenByUser());
    bar->show();
    EXPECT_FALSE(tidy->IsHiddenByUser());
    EXPECT_FALSE(bar->grab().isNull());
}

