#pragma once
// Test support of the map windows: a main frame with the map template, a
// copy of the sample map in a temporary folder, and helpers that act on the
// map window as a user would (pick a drawing-bar button, drag on the map,
// pick a colour or width from a pop-up).
#include "mapview/CChildFrame.h"
#include "mapview/CTopologyDoc.h"
#include "mapview/CTopologyView.h"
#include "mapview/MapDocTemplate.h"
#include "mapview/MapHost.h"

#include "facetpack/ResourceIds.h"

#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace mapview::test {

// A main frame as the map windows see it, recording what they ask of it.
struct RecordingHost : IMapHost {
    void ShowDockingPane(UINT paneId, bool show) override { panes.emplace_back(paneId, show); }
    void SelectDrawingSymbol(int symbolId) override { symbols.push_back(symbolId); }
    void RemoveFromRecentFileList(const QString& path) override { removed << path; }
    void ShowMapProperty(CTopologyView*, bool activate) override { shown.emplace_back(nullptr, activate); }
    void ShowComponentProperty(CTopologyView*, const graphics::CCompBase* c, bool activate) override
    {
        shown.emplace_back(c, activate);
    }
    bool IsPaneSelected(UINT paneId) const override { return selectedPanes.count(paneId) > 0; }
    void FloatDockingPane(UINT paneId, const QRect& rect) override { floated.emplace_back(paneId, rect); }
    void ClearProperty(CTopologyView*) override {}
    std::vector<std::pair<UINT, bool>> panes;
    std::vector<int> symbols;
    QStringList removed;
    // What the property pane was asked to show: the object (null for the map) and the activation.
    std::vector<std::pair<const graphics::CCompBase*, bool>> shown;
    std::set<UINT> selectedPanes;
    std::vector<std::pair<UINT, QRect>> floated;
};

inline QString SampleMapPath()
{
    return QStringLiteral(FERRANOX_SOURCE_DIR "/samples/workspace/Topology/sample.xmap");
}

struct MapWindowFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The program's folders (settings such as graphics.ini) stay in the test's folder.
        setenv("FERRANOX_HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit().constData(), 1);
        frame = std::make_unique<platform::MainFrameBase>();
        frame->resize(1200, 800);
        docTemplate = CreateMapDocTemplate(118);
        docTemplate->SetMainFrame(frame.get());
        frame->show();
    }
    void TearDown() override
    {
        if (docTemplate)
            docTemplate->CloseAllDocuments();
        QApplication::processEvents();
        docTemplate.reset();
        frame.reset();
        unsetenv("FERRANOX_HOME");
    }

    // A copy of the sample map in the test's folder (name.xmap), opened.
    CTopologyDoc* OpenSampleCopy(const QString& name = QStringLiteral("sample"))
    {
        const QString path = dir.filePath(name + QStringLiteral(".xmap"));
        QFile::remove(path);
        if (!QFile::copy(SampleMapPath(), path))
            return nullptr;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return Open(path);
    }
    CTopologyDoc* Open(const QString& path)
    {
        auto* doc = qobject_cast<CTopologyDoc*>(docTemplate->OpenDocumentFile(path));
        QApplication::processEvents();
        return doc;
    }
    // Saves the map, closes it and opens its file again; the new document.
    CTopologyDoc* SaveAndReopen(CTopologyDoc* doc)
    {
        CTopologyView* view = ViewOf(doc);
        if (!view || !view->RouteCommand(ID_MAP_SAVE))
            return nullptr;
        const QString path = doc->GetPathName();
        doc->OnCloseDocument();
        QApplication::processEvents();
        return Open(path);
    }
    static CTopologyView* ViewOf(CTopologyDoc* doc)
    {
        return doc ? qobject_cast<CTopologyView*>(doc->GetFirstView()) : nullptr;
    }
    static CChildFrame* FrameOf(CTopologyView* view)
    {
        return view ? qobject_cast<CChildFrame*>(view->GetParentFrame()) : nullptr;
    }

    // The drawing-bar button of a command, clicked.
    static QAction* BarAction(CChildFrame* frame, UINT id)
    {
        return frame->GetDrawingBar()->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
    }
    static bool ClickBar(CChildFrame* frame, UINT id)
    {
        QAction* a = BarAction(frame, id);
        if (!a)
            return false;
        QWidget* button = frame->GetDrawingBar()->widgetForAction(a);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // A map point (zoom 1) in the viewport's coordinates.
    static QPoint ToClient(CTopologyView* view, QPoint map)
    {
        const double z = view->GetNetMap() ? view->GetNetMap()->GetZoom() : 1.0;
        return view->DocToClient({int(map.x() * z), int(map.y() * z)});
    }
    // A press at from, moves and a release at to, in map points (zoom 1).
    static void Drag(CTopologyView* view, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* vp = view->viewport();
        const QPoint a = ToClient(view, from);
        const QPoint b = ToClient(view, to);
        QTest::mousePress(vp, Qt::LeftButton, mods, a);
        QMouseEvent move(QEvent::MouseMove, QPointF((a + b) / 2), vp->mapToGlobal(QPointF((a + b) / 2)),
                         Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &move);
        QMouseEvent move2(QEvent::MouseMove, QPointF(b), vp->mapToGlobal(QPointF(b)), Qt::NoButton,
                          Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &move2);
        QTest::mouseRelease(vp, Qt::LeftButton, mods, b);
    }
    static void Click(CTopologyView* view, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, ToClient(view, at));
    }
    // A double-click at a map point (zoom 1). QTest leaves the button held
    // after its double-click, so the release that ends it follows.
    static void DoubleClick(CTopologyView* view, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint client = button == Qt::LeftButton ? ToClient(view, at) : at;
        QTest::mouseDClick(view->viewport(), button, Qt::NoModifier, client);
        QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, client);
    }
    // The mouse moved to a client point with the buttons held.
    static void MoveTo(CTopologyView* view, QPoint client, Qt::MouseButtons held = Qt::NoButton,
                       Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* vp = view->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(client), vp->mapToGlobal(QPointF(client)), Qt::NoButton, held,
                         mods);
        QApplication::sendEvent(vp, &move);
    }
    // A wheel turn over the viewport's middle (120 a notch, up positive).
    static void Wheel(CTopologyView* view, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* vp = view->viewport();
        const QPointF at(vp->width() / 2.0, vp->height() / 2.0);
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(vp, &e);
    }

    // The in-place text editor the view has open, or null.
    static QLineEdit* OpenTextEditor(CTopologyView* view)
    {
        for (auto* e : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("TextInPlaceEdit")))
            if (e->isVisible())
                return e;
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::MainFrameBase> frame;
    std::unique_ptr<platform::MultiDocTemplate> docTemplate;
};

} // namespace mapview::test
