/*
 * Exercises a document's life: open, change, save as, reopen, a refused open, sub-maps, and the
 * hand-over to a view. Files are written into a temporary directory with CMapFile or SaveAs and
 * read back through a document, so reading and writing are checked against each other.
 * RecordingDoc replaces the recent-file hook to show when a document gives a path up. The paths
 * under /maps are used as names; the tests neither create nor open them.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CNetMapDoc.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace graphics;

namespace {

class RecordingDoc : public CTopologyBaseDoc {
public:
    void RemoveFromRecentFiles(const QString& path) override { removed << path; }
    QStringList removed;
};

void AddRouter(CNetMap& map, const std::string& name, int x, int y)
{
    CCompDevice* d = map.AddDeviceComponent(RectAround({x, y}, 40, 40), 1000);
    d->SetDevNmgrID(name);
}

} // namespace

TEST(TopologyBaseDoc, OpenSaveAsAndReopen)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a.xmap");
    {
        // The map dies at the end of this block, so what the document shows below must have come
        // from the file.
        CNetMap map;
        AddRouter(map, "R1", 100, 100);
        std::string error;
        ASSERT_TRUE(CMapFile::Write(first.toStdString(), map, error)) << error;
    }
    RecordingDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first)) << doc.GetLastErrorText().toStdString();
    EXPECT_EQ(doc.GetFilePathEx(), first);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_NE(CMapCompFinder(doc.GetNetMap()).FindDevice("R1"), nullptr);

    AddRouter(*doc.GetNetMap(), "R2", 300, 100);
    EXPECT_TRUE(doc.IsModified()); // the map's change counts
    const QString second = dir.filePath("b.xmap");
    ASSERT_TRUE(doc.SaveAs(second));
    EXPECT_EQ(doc.GetFilePathEx(), second);
    EXPECT_FALSE(doc.IsModified());

    RecordingDoc again;
    ASSERT_TRUE(again.OnOpenDocument(second));
    EXPECT_EQ(again.GetNetMap()->GetCompCount(), 2u);
    RecordingDoc old;
    ASSERT_TRUE(old.OnOpenDocument(first));
    EXPECT_EQ(old.GetNetMap()->GetCompCount(), 1u); // save as left the first file alone
}

TEST(TopologyBaseDoc, FailedOpenKeepsTheMapAndExplains)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.xmap");
    {
        CNetMap map;
        AddRouter(map, "KEEP", 100, 100);
        std::string error;
        ASSERT_TRUE(CMapFile::Write(good.toStdString(), map, error));
    }
    const QString newer = dir.filePath("newer.xmap");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the document tries to open it.
    std::ofstream(newer.toStdString()) << "<xmap version=\"9\"><components/></xmap>";

    RecordingDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(good));
    EXPECT_FALSE(doc.OnOpenDocument(newer));
    EXPECT_TRUE(doc.GetLastErrorText().contains("newer version"));
    EXPECT_NE(CMapCompFinder(doc.GetNetMap()).FindDevice("KEEP"), nullptr);
    EXPECT_EQ(doc.GetFilePathEx(), good);
    // The refused file still exists, so its path stays in the recent-file list; the missing file
    // below is the one that is dropped.
    EXPECT_TRUE(doc.removed.isEmpty());

    // A file that is gone also leaves the recent-file list.
    EXPECT_FALSE(doc.OnOpenDocument(dir.filePath("gone.xmap")));
    EXPECT_EQ(doc.removed, QStringList{dir.filePath("gone.xmap")});

    RecordingDoc unsaved;
    EXPECT_FALSE(unsaved.Save()); // no path yet
    EXPECT_FALSE(unsaved.GetLastErrorText().isEmpty());
}

TEST(TopologyBaseDoc, SubMapsAndMapNotes)
{
    CTopologyBaseDoc doc;
    doc.SetMapFilePath("/maps/net.xmap");
    CNetMap* site = doc.GetSubMap("Site A", true);
    ASSERT_NE(site, nullptr);
    // The second argument decides about a missing name: true makes the sub-map, false returns
    // null. An existing one comes back as the same object.
    EXPECT_EQ(doc.GetSubMap("Site A", false), site);
    EXPECT_EQ(doc.GetSubMap("Site B", false), nullptr);

    doc.ResetData(CMapInternalFilePath("/maps/net.xmap", "Site A"), site, false);
    EXPECT_EQ(doc.GetNetMap(), site);
    CNetMap stranger;
    // A map the document does not own must not become its current one. The document goes to its
    // main map instead, and does not stay on the sub-map set above.
    doc.ResetData(CMapInternalFilePath("/maps/net.xmap"), &stranger, false); // not the document's
    EXPECT_EQ(doc.GetNetMap(), doc.GetMainMap());

    // Sub-maps travel in the map file.
    AddRouter(*site, "SITE-R1", 100, 100);
    QTemporaryDir dir;
    ASSERT_TRUE(doc.SaveAs(dir.filePath("net.xmap")));
    CTopologyBaseDoc back;
    ASSERT_TRUE(back.OnOpenDocument(dir.filePath("net.xmap")));
    ASSERT_NE(back.GetSubMap("Site A", false), nullptr);
    EXPECT_NE(CMapCompFinder(back.GetSubMap("Site A", false)).FindDevice("SITE-R1"), nullptr);
    EXPECT_EQ(CMapCompFinder(back.GetMainMap()).FindDevice("SITE-R1"), nullptr);
    EXPECT_FALSE(back.IsModified());

    auto notes = std::make_unique<CNetMapDoc>();
    notes->InitData("/maps/net.xmap", false);
    // Of the four names the repeated Site A and the empty one are skipped, which leaves Site A and
    // Site B, hence 2.
    EXPECT_EQ(notes->InsertSubFilePaths({"Site A", "Site B", "Site A", ""}, -1, true), 2);
    notes->ChangedRootItem("/maps/renamed.xmap");
    EXPECT_EQ(notes->GetRootName(), "renamed");
    // A sub-path is the root path, a bar and the sub-map's name, so renaming the root has to reach
    // the entries stored before it.
    EXPECT_EQ(notes->GetSubFilePaths().back().ToString(), "/maps/renamed.xmap|Site B");
    doc.SetNetMapDoc(std::move(notes));
    EXPECT_NE(doc.GetNetMapDoc(), nullptr);
}

TEST(TopologyBaseDoc, ViewTakesUpTheDocumentsMapAtInitialUpdate)
{
    CTopologyBaseDoc doc;
    doc.SetMapFilePath("/maps/net.xmap");
    AddRouter(*doc.GetNetMap(), "R1", 100, 100);
    CTopologyBaseView view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetNetMap(), doc.GetNetMap());
    EXPECT_EQ(view.GetMapFilePath().GetFilePath(), "/maps/net.xmap");
    EXPECT_EQ(doc.GetSpecifyView(CMapInternalFilePath("/maps/net.xmap")), &view);
    // The lookup needs both parts of the path to match: the same file with the sub-map Site finds
    // no view.
    EXPECT_EQ(doc.GetSpecifyView(CMapInternalFilePath("/maps/net.xmap", "Site")), nullptr);
    EXPECT_EQ(doc.GetNetMap()->GetOwnerView(), &view);
}
