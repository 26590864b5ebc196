/*
 * Wraps each test in an open workspace: SetUp opens it and builds a path model over its network,
 * and TearDown takes these apart again. Tests then create a map with NewMap, feed it the text from
 * Record through DropText, and check the result with Devices and Linked.
 */
#pragma once
// Test support of map windows on an open workspace: the sample workspace
// opened as the current one (its path model installed), new empty maps,
// drops of drag texts and small questions about what a map shows.
#include "MapWindowSupport.h"

#include "mapview/drop/CDropAssistant.h"

#include "netlattice/GniPathModel.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/core/testsupport/SampleWorkspace.h"

#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace mapview::test {

struct WorkspaceMapFixture : MapWindowFixture {
    void SetUp() override
    {
        // The windows come up first and the path model last, because model() reads the current
        // network, which exists only after OpenBaseline.
        MapWindowFixture::SetUp();
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
        ASSERT_NE(QXRoot::Instance()->GetCurrentNetwork(), nullptr);
        paths = std::make_unique<GniPathModel>(model());
        IPathModel::setInstance(paths.get());
    }
    void TearDown() override
    {
        // The windows go before the path model is uninstalled and the workspace closed, so no view
        // outlives the data it shows.
        MapWindowFixture::TearDown();
        IPathModel::setInstance(nullptr);
        QXRoot::Instance()->CloseCurrentBaseline(false);
    }
    static GlobalNetworkInfo& model() { return *QXRoot::Instance()->GetCurrentNetwork()->GetGNI(); }
    CTopologyView* NewMap()
    {
        auto* doc = qobject_cast<CTopologyDoc*>(docTemplate->NewDocument());
        // Queued events run here, before the view of the new document is looked up.
        QApplication::processEvents();
        return ViewOf(doc);
    }
    static QString Record(const std::string& name, int type)
    {
        return QStringLiteral("180,-1,%1,%2").arg(CDropAssistant::StencilIndexOf(type)).arg(QString::fromStdString(name));
    }
    static bool DropText(CTopologyView* view, const QString& text, QPoint at = {200, 150})
    {
        // sendEvent delivers at once, so the mime data can live on the stack; the enter goes
        // first, as in a real drag.
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        return drop.isAccepted();
    }
    static int Devices(const graphics::CNetMap& map)
    {
        int n = 0;
        for (graphics::CCompDevice* d = map.GetNextDevice(nullptr); d; d = map.GetNextDevice(d))
            ++n;
        return n;
    }
    static bool Linked(const graphics::CNetMap& map, const std::string& a, const std::string& b)
    {
        const graphics::CMapCompFinder f(&map);
        // Looks from a's side: true when b is among a's direct neighbours.
        const auto n = map.GetDirectNeighbors(f.FindDevice(a));
        return std::find(n.begin(), n.end(), f.FindDevice(b)) != n.end();
    }

    SampleWorkspace ws;
    std::unique_ptr<GniPathModel> paths;
};


} // namespace mapview::test
