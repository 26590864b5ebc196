// The pop-up map window: where it opens, its close box and sizing, and the
// manager that keeps one at a time and closes it with the workspace.
#include "MapWindowSupport.h"

#include "mapview/embedded/CExTopView.h"
#include "mapview/popup/CMinMapWnd.h"
#include "mapview/popup/CMinMapWndManager.h"

#include "outside/basekit/EventDispatcher.h"

#include <QToolButton>

using namespace mapview::test;

namespace {

// Drives the pop-up map window through the real CMinMapWndManager singleton, with the main window
// from the fixture's base as its parent. Each test opens a private copy of the sample map, takes
// the window from GetCurrent and then acts on it with synthetic mouse input, geometry changes or
// dispatched events. A QPointer to the window shows when it is really destroyed, since closing may
// finish only once the event loop runs. The manager outlives each test, so its window is closed
// before the base fixture takes down the rest.
struct PopupFixture : MapWindowFixture {
    void TearDown() override
    {
        CMinMapWndManager::Instance()->CloseAll();
        MapWindowFixture::TearDown();
    }
    QString Copy(const QString& name)
    {
        // QFile::copy carries the source's permissions over, so a read-only sample would give a
        // read-only copy. The next step makes the copy readable and writable for its owner.
        const QString path = dir.filePath(name);
        QFile::copy(SampleMapPath(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static void Press(QWidget* w, QPoint at) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at); }
    static void Release(QWidget* w, QPoint at) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at); }
};

} // namespace

TEST_F(PopupFixture, OpensBesideTheMainWindowAndASecondTakesTheFirstsPlace)
{
    CMinMapWndManager* manager = CMinMapWndManager::Instance();
    ASSERT_FALSE(manager->Open(nullptr, frame.get()));
    ASSERT_TRUE(manager->Open(Copy("one.xmap").toLocal8Bit().constData(), frame.get()));
    // The QPointer turns null by itself when the window is deleted, which lets the wait further
    // down see the first window go.
    QPointer<CMinMapWnd> first = manager->GetCurrent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->geometry(), QRect(60, 50, 736, 416));
    EXPECT_TRUE(first->isVisible());
    ASSERT_NE(first->GetView(), nullptr);
    ASSERT_NE(first->GetView()->GetNetMap(), nullptr);
    EXPECT_EQ(first->GetView()->GetNetMap()->GetBackColor(), graphics::MakeRGB(231, 231, 214));
    EXPECT_FALSE(first->GetView()->GetDesignNoteButton()->isVisible());
    // The inner frame leaves 24 on the left and right and 32 above. For the 736 by 416 window it
    // is 688 by 347, which leaves 37 below for the row with the large-map button.
    EXPECT_EQ(first->GetInnerFrame()->geometry(), QRect(24, 32, 736 - 48, 416 - 69));
    EXPECT_EQ(first->GetLargeMapButton()->y(), 416 - first->GetLargeMapButton()->height() - 4);

    // A geometry unlike the default one proves that the second window takes over where the first
    // one stood, and does not just open at 60, 50 again.
    first->setGeometry(100, 120, 500, 400);
    ASSERT_TRUE(manager->Open(Copy("two.xmap").toLocal8Bit().constData(), frame.get()));
    CMinMapWnd* second = manager->GetCurrent();
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->geometry(), QRect(100, 120, 500, 400));
    // Deletion of the first window may be deferred, so the test runs the event loop for up to two
    // seconds and doesn't demand it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    // A file that makes no map leaves no pop-up behind.
    const QString junk = dir.filePath("junk.xmap");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a map");
    // Closing flushes the text, so Open reads the junk from disk and not an empty file.
    f.close();
    // Without this the second pop-up would still be current, and the null check below could not
    // tell what the failed Open left.
    manager->CloseAll();
    EXPECT_FALSE(manager->Open(junk.toLocal8Bit().constData(), frame.get()));
    EXPECT_EQ(manager->GetCurrent(), nullptr);
    // Looks past the manager's own pointer: no pop-up may remain as a child of the main window,
    // neither the failed one nor the one just closed.
    EXPECT_TRUE(frame->findChildren<CMinMapWnd*>().isEmpty());
}

TEST_F(PopupFixture, TheCloseBoxClosesOnlyWhenPressedAndReleasedOnIt)
{
    CMinMapWndManager* manager = CMinMapWndManager::Instance();
    ASSERT_TRUE(manager->Open(Copy("one.xmap").toLocal8Bit().constData(), frame.get()));
    QPointer<CMinMapWnd> wnd = manager->GetCurrent();
    // The box position is worked out from the current size, so the test holds for whatever size
    // the window opens with.
    const QPoint close = wnd->GetBorder().CloseBoxRect(wnd->size()).center();
    Press(wnd, close);
    Release(wnd, QPoint(300, 15));
    // Gives a close that was wrongly queued the chance to run before the window is checked.
    QApplication::processEvents();
    ASSERT_TRUE(wnd && wnd->isVisible());
    Press(wnd, close);
    Release(wnd, close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wnd.isNull(); }, 2000));
    EXPECT_EQ(manager->GetCurrent(), nullptr);
}

TEST_F(PopupFixture, DraggingAnEdgeKeepsTheWindowAtLeast200By300)
{
    using E = CBmpBorderWnd::Edge;
    // QRect built from two points includes both corners, so (0, 150) to (399, 399) is 250 high.
    // Dragging the top keeps the bottom at 399 and moves the top to 100, which makes 300. Dragging
    // the left keeps the right at 399 and moves the left to 200, which makes 200. The last case is
    // already large enough and stays as it is.
    struct Case {
        int edge;
        QRect in, out;
    } cases[] = {
        {E::EdgeTop, QRect(QPoint(0, 150), QPoint(399, 399)), QRect(QPoint(0, 100), QPoint(399, 399))},
        {E::EdgeTopRight, QRect(QPoint(0, 150), QPoint(399, 399)), QRect(QPoint(0, 100), QPoint(399, 399))},
        {E::EdgeBottom, QRect(QPoint(0, 0), QPoint(399, 249)), QRect(QPoint(0, 0), QPoint(399, 299))},
        {E::EdgeLeft, QRect(QPoint(250, 0), QPoint(399, 399)), QRect(QPoint(200, 0), QPoint(399, 399))},
        {E::EdgeRight, QRect(QPoint(0, 0), QPoint(149, 399)), QRect(QPoint(0, 0), QPoint(199, 399))},
        {E::EdgeBottomLeft, QRect(QPoint(250, 0), QPoint(399, 99)), QRect(QPoint(200, 0), QPoint(399, 299))},
        {E::EdgeRight, QRect(QPoint(0, 0), QPoint(499, 499)), QRect(QPoint(0, 0), QPoint(499, 499))},
    };
    for (const Case& c : cases) {
        // ClampSizing changes the rectangle in place, so it works on a copy and the case stays
        // intact.
        QRect r = c.in;
        CMinMapWnd::ClampSizing(c.edge, r);
        EXPECT_EQ(r, c.out) << c.edge;
    }

    // The same through the mouse: the top edge dragged down stops 300 above the bottom.
    CMinMapWndManager* manager = CMinMapWndManager::Instance();
    ASSERT_TRUE(manager->Open(Copy("one.xmap").toLocal8Bit().constData(), frame.get()));
    CMinMapWnd* wnd = manager->GetCurrent();
    const int bottom = wnd->geometry().bottom();
    Press(wnd, QPoint(300, 2));
    // Built by hand so that the move carries the left button as held, as it is during a drag,
    // while no button changes.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 202), wnd->mapToGlobal(QPointF(300, 202)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd, &move);
    Release(wnd, QPoint(300, 202));
    // The window is 416 high, so moving the top down by 200 would leave 216. The limit of 300
    // stops the top early, and the bottom must not shift to make up for it.
    EXPECT_EQ(wnd->geometry().bottom(), bottom);
    EXPECT_EQ(wnd->height(), 300);
}

TEST_F(PopupFixture, ClosingTheWorkspaceClosesThePopup)
{
    CMinMapWndManager* manager = CMinMapWndManager::Instance();
    ASSERT_TRUE(manager->Open(Copy("one.xmap").toLocal8Bit().constData(), frame.get()));
    QPointer<CMinMapWnd> wnd = manager->GetCurrent();
    EventDispatcher::Instance()->DoAfter(266, 161, nullptr, nullptr); // opening: stays
    ASSERT_TRUE(wnd);
    // Only the second number differs from the call above. The window must be gone when DoAfter
    // returns, with no event loop run in between, unlike after the close box.
    EventDispatcher::Instance()->DoAfter(266, 163, nullptr, nullptr);
    EXPECT_TRUE(wnd.isNull());
    EXPECT_EQ(manager->GetCurrent(), nullptr);
}
