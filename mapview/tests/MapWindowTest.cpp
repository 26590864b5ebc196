#include "MapWindowSupport.h"

#include "facetpack/ResourceIds.h"

#include <QStackedWidget>

using namespace mapview::test;

TEST_F(MapWindowFixture, TheSampleMapOpensInAFrameWithItsDrawingBar)
{
    CTopologyDoc* doc = OpenSampleCopy();
    ASSERT_NE(doc, nullptr);
    CTopologyView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    CChildFrame* child = FrameOf(view);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(view->isVisible()) << view->isHidden() << child->isVisible() << child->widget()->isVisible()
                                   << (child->widget()->findChild<QStackedWidget*>()->currentWidget() == view);
    EXPECT_GT(view->width(), 300);
    EXPECT_GT(view->GetNetMap()->GetCompCount(), 5u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(child->GetViewId(view), CChildFrame::kPaneFirst);
}
