// The tab strips of the main window's tab groups: a right click on a tab of
// any group opens the tabs' menu for that tab, and its commands act there.
#include "app/CMainFrame.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "platform/ui/ChildFrame.h"

#include <QMdiArea>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <vector>

TEST_F(RunningProgram, TheTabMenuOfASecondGroupActsOnThatGroup)
{
    frame->resize(1000, 700);
    frame->show();
    std::vector<QPointer<platform::ChildFrame>> maps;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0), nullptr);
        maps.emplace_back(frame->MDIGetActive());
    }
    // The last two maps go into a second group beside the first.
    frame->MDIActivate(maps[2]);
    ASSERT_TRUE(frame->RouteFrameCommand(platform::MainFrameBase::ID_TABGROUP_NEW_VERTICAL));
    frame->MDIActivate(maps[3]);
    ASSERT_TRUE(frame->RouteFrameCommand(platform::MainFrameBase::ID_TABGROUP_MOVE_NEXT));
    ASSERT_EQ(frame->GetTabGroupCount(), 2);
    ASSERT_EQ(frame->GetTabGroupOf(maps[2]), 1);
    ASSERT_EQ(frame->GetTabGroupOf(maps[3]), 1);
    QTabBar* second = frame->GetTabBar(1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, frame->GetTabBar(0));
    ASSERT_TRUE(uitest::waitUntil([&] { return second->isVisible() && second->count() == 2; }));

    TabMenuRecorder recorder;
    const std::vector<QStringList>& menus = recorder.menus;
    recorder.choice = ID_FILE_CLOSE;
    // Close on the second group's first tab closes that map, and only it.
    frame->MDIActivate(maps[0]);
    QTest::mouseClick(second, Qt::RightButton, {}, second->tabRect(0).center());
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.back(), (QStringList{"&Save", "&Close", "Close &All"}));
    EXPECT_TRUE(WaitFor([&] { return maps[2].isNull(); }));
    EXPECT_FALSE(maps[0].isNull());
    EXPECT_FALSE(maps[3].isNull());

    // Close All there closes the second group's maps; the first group's stay.
    recorder.choice = ID_FILE_CLOSEALL;
    second = frame->GetTabBar(1);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::RightButton, {}, second->tabRect(0).center());
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_TRUE(WaitFor([&] { return maps[3].isNull() && frame->GetTabGroupCount() == 1; }));
    EXPECT_FALSE(maps[0].isNull());
    EXPECT_FALSE(maps[1].isNull());
    EXPECT_EQ(frame->GetTabGroupOf(maps[0]), 0);
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
}
