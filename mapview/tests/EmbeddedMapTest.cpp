// The embedded map of the pop-up map window: opened without announcements,
// always panning, no tips, undo keys, fixed controls; the component type
// function the tips and the toolbar share.
#include "MapWindowSupport.h"

#include "mapview/MapHost.h"
#include "mapview/embedded/CExTopDoc.h"
#include "mapview/embedded/CExTopView.h"

#include "outside/basekit/IMessageWindow.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CNetMapDoc.h"

#include <QScrollBar>
#include <QToolButton>

using namespace mapview::test;
using namespace graphics;

namespace {

struct CountingWindow : IMessageWindow {
    LRESULT SendMessage(UINT, WPARAM, LPARAM) override { return 0; }
    bool PostMessage(UINT, WPARAM, LPARAM) override
    {
        ++posts;
        return true;
    }
    bool IsWindow() const override { return true; }
    int posts = 0;
};

} // namespace

TEST(EmbeddedMap, OpensQuietlyPansUndoesAndShowsNoTips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("popup.xmap"));
    ASSERT_TRUE(QFile::copy(SampleMapPath(), path));
    CountingWindow main;
    MessageDispatcher::Instance()->SetMainWnd(&main);
    CExTopDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(main.posts, 0); // no map-opened message from the pop-up's map
    MessageDispatcher::Instance()->SetMainWnd(nullptr);
    ASSERT_NE(doc.GetNetMapDoc(), nullptr);
    EXPECT_TRUE(doc.CanCloseFrame());

    CExTopView view;
    view.SetDocument(&doc);
    view.resize(500, 400);
    view.OnInitialUpdate();
    view.show();
    QApplication::processEvents();
    ASSERT_NE(view.GetNetMap(), nullptr);
    EXPECT_TRUE(view.IsPanFlag());
    EXPECT_FALSE(view.IsShowTip());
    EXPECT_FALSE(view.IsTipsFollowSelection());
    EXPECT_EQ(view.GetZoomWnd(), nullptr);
    EXPECT_DOUBLE_EQ(view.GetZoomBar()->GetSmallest(), 0.1);
    EXPECT_DOUBLE_EQ(view.GetZoomBar()->GetStep(), 0.25);

    // Undo keys still reach the map.
    CNetMap* map = view.GetNetMap();
    const std::size_t n = map->GetCompCount();
    view.GetMapEditCtrl()->SetObjectSelect(CMapCompFinder(map).FindDevice("fw1"));
    view.OnDelete();
    EXPECT_LT(map->GetCompCount(), n);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(map->GetCompCount(), n);

    // The controls stay put while the map moves.
    const QPoint button = view.GetDesignNoteButton()->pos();
    view.horizontalScrollBar()->setValue(200);
    view.verticalScrollBar()->setValue(150);
    QApplication::processEvents();
    EXPECT_EQ(view.GetDesignNoteButton()->pos(), button);
    EXPECT_EQ(view.GetZoomBar()->pos(), QPoint(10, 20));
    // The zoom bar zooms the map.
    view.GetZoomBar()->Choose(2.0);
    EXPECT_DOUBLE_EQ(map->GetZoom(), 2.0);
}

TEST(EmbeddedMap, TheComponentTypeComesFromTheWorkspaceOrTheSymbol)
{
    CNetMap map;
    CCompDevice* known = map.AddDeviceComponent(RectAround({100, 100}, 40, 40), 1000, 1000);
    known->SetDevNmgrID("fw");
    CCompDevice* other = map.AddDeviceComponent(RectAround({300, 100}, 40, 40), 1009, 1009);
    other->SetDevNmgrID("nobody");
    auto t = std::make_unique<CCompText>();
    CCompBase* text = map.AddNewComponent(std::move(t));

    int mainType = 77;
    EXPECT_EQ(GetComponentDeviceType(known, nullptr, &mainType), -1); // no model at all
    GlobalNetworkInfo model;
    model.addRouter("fw", DeviceTypeCode::kFirewall);
    EXPECT_EQ(GetComponentDeviceType(text, &model, &mainType), -1);
    EXPECT_EQ(GetComponentDeviceType(known, &model, &mainType), 1002);
    EXPECT_EQ(mainType, 1002);
    mainType = 77;
    EXPECT_EQ(GetComponentDeviceType(other, &model, &mainType), 1009);
    EXPECT_EQ(mainType, 77); // left alone when the workspace does not know it
}
