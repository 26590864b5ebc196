/*
 * Checks which map a view is bound to when its document reopens, refreshes or closes, and that
 * undo steps go away together with the map they refer to. The tests write a map file, open it in a
 * document and attach a view; where undo matters they delete a device to make a step, then look at
 * CanUndo after the event. Binding and undo list belong together, because a step left over from a
 * replaced map would act on a map that no longer exists.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"

#include "platform/ui/MessageTarget.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace graphics;

namespace {

CCompDevice* AddRouter(CNetMap& map, const std::string& name, int x, int y)
{
    CCompDevice* d = map.AddDeviceComponent(RectAround({x, y}, 40, 40), 1000);
    d->SetDevNmgrID(name);
    return d;
}

// A file with a main map (R1) and a sub-map "Site" (S1).
QString WriteFile(const QTemporaryDir& dir, const std::string& subDevice)
{
    CNetMap main;
    AddRouter(main, "R1", 100, 100);
    CMapFile::SubMaps subs;
    subs["Site"] = std::make_unique<CNetMap>();
    AddRouter(*subs["Site"], subDevice, 200, 200);
    // The path is fixed per directory, so a second call overwrites the file; subDevice tells the
    // two contents apart.
    const QString path = dir.filePath("net.xmap");
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(CMapFile::Write(path.toStdString(), main, error, &subs)) << error;
    return path;
}

} // namespace

TEST(ViewRebind, ASubMapViewTakesTheNewMapWhenItsDocumentReopensAndDropsItsUndoSteps)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "S1");
    CTopologyBaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CTopologyBaseView view;
    view.SetDocument(&doc);
    view.InitSwitchMap(CMapInternalFilePath(path.toStdString(), "Site"), false);
    CNetMap* before = view.GetNetMap();
    ASSERT_EQ(before, doc.GetSubMap("Site", false));
    EXPECT_EQ(before->GetMapType(), 1); // read from the file, not made new

    // An undo step on the old sub-map.
    view.GetMapEditCtrl()->SetObjectSelect(CMapCompFinder(before).FindDevice("S1"));
    view.OnDelete();
    ASSERT_TRUE(view.GetMapEditCtrl()->CanUndo());

    WriteFile(dir, "S2");
    // Reopening replaces the document's maps, so before dangles from here on. It is not compared
    // with after, as the new map could get the same address.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CNetMap* after = view.GetNetMap();
    ASSERT_EQ(after, doc.GetSubMap("Site", false));
    EXPECT_NE(CMapCompFinder(after).FindDevice("S2"), nullptr);
    EXPECT_FALSE(view.GetMapEditCtrl()->CanUndo());
    view.OnFileUndo(); // nothing to undo, and nothing touches the freed map
    EXPECT_EQ(view.GetMapEditCtrl()->GetNetMap(), after);
    view.resize(300, 300);
    view.show();
    QApplication::processEvents(); // paints the new map
}

TEST(ViewRebind, MessageSixtyOneRebindsFromTheDocumentAndAViewWithoutOneKeepsItsMap)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "S1");
    CTopologyBaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CTopologyBaseView view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    ASSERT_EQ(view.GetNetMap(), doc.GetMainMap());

    // The view is pointed at another map behind the document's back; +61
    // puts the document's map back and the steps on the other map go.
    CNetMap stray;
    AddRouter(stray, "X", 100, 100);
    view.SetNetMap(&stray);
    view.GetMapEditCtrl()->SetObjectSelect(stray.GetComp(0));
    view.OnDelete();
    ASSERT_TRUE(view.GetMapEditCtrl()->CanUndo());
    // SendMessage returns after the message is handled, so the checks can follow directly.
    platform::SendMessage(view.GetMessageTarget(), WM_USER + 61);
    EXPECT_EQ(view.GetNetMap(), doc.GetMainMap());
    EXPECT_FALSE(view.GetMapEditCtrl()->CanUndo());

    // Same map: +61 keeps the undo list.
    view.GetMapEditCtrl()->SetObjectSelect(CMapCompFinder(doc.GetMainMap()).FindDevice("R1"));
    view.OnDelete();
    platform::SendMessage(view.GetMessageTarget(), WM_USER + 61);
    EXPECT_TRUE(view.GetMapEditCtrl()->CanUndo());

    CTopologyBaseView lone;
    lone.SetNetMap(&stray);
    platform::SendMessage(lone.GetMessageTarget(), WM_USER + 61);
    EXPECT_EQ(lone.GetNetMap(), &stray);
}

TEST(ViewRebind, ClosingTheDocumentLeavesNoViewOnItsMaps)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "S1");
    // Held by pointer, so the document can be destroyed while the view is still alive.
    auto doc = std::make_unique<CTopologyBaseDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    CTopologyBaseView view;
    view.SetDocument(doc.get());
    view.OnInitialUpdate();
    ASSERT_NE(view.GetNetMap(), nullptr);
    doc->OnCloseDocument();
    EXPECT_EQ(view.GetNetMap(), nullptr);
    doc.reset();
    // The document is gone; the view must have let go of it by now, or the rebind would go through
    // a dead pointer.
    platform::SendMessage(view.GetMessageTarget(), WM_USER + 61);
    EXPECT_EQ(view.GetNetMap(), nullptr);
}
