/*
 * Tests the icon dialog and the map note tab without a user. Scripted actions stand in for input
 * to the modal dialog, and a message target plays the frame that the note tab reports to. The
 * checks then read the map, the document and the undo group to see what was really changed.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/topoview/CDlgMapNoteTab.h"
#include "outside/topoview/CDlgSelectIcon.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/UiScript.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace graphics;

TEST(DlgSelectIcon, OkChangesSymbolAndSizeIntoTheGroupAndCancelChangesNothing)
{
    CNetMap map;
    CCompDevice* d = map.AddDeviceComponent(RectAround({200, 200}, 40, 40), 1000);
    CTopologyBaseView view;
    view.SetNetMap(&map);

    {
        // This scope ends the cancelled dialog, its group and its script before the second round
        // builds its own.
        CXCmdMultiple group;
        CDlgSelectIcon dlg(d, &view, &view, &group);
        EXPECT_EQ(dlg.GetSelectedSymbol(), 1000);
        EXPECT_EQ(dlg.GetIconSize(), ICON_NORMAL);
        platform::UiScript script;
        // Runs while DoModal has the dialog open, and its return value becomes the result of
        // DoModal.
        script.PushDialogAction([](QDialog& dlg) {
            auto& icon = static_cast<CDlgSelectIcon&>(dlg);
            icon.SetSelectedSymbol(1002);
            icon.SetIconSize(ICON_LARGE);
            // The new symbol and size are already set in the dialog at this point, so the checks
            // below show that they reach neither the device nor the group without OK.
            return platform::IDCANCEL;
        });
        EXPECT_EQ(platform::DoModal(dlg), platform::IDCANCEL);
        EXPECT_TRUE(group.IsEmpty());
        EXPECT_EQ(d->GetSymbolId(), 1000);
    }
    CXCmdMultiple group;
    CDlgSelectIcon dlg(d, &view, &view, &group);
    platform::UiScript script;
    script.PushDialogAction([](QDialog& dlg) {
        auto& icon = static_cast<CDlgSelectIcon&>(dlg);
        icon.SetSelectedSymbol(1002);
        icon.SetIconSize(ICON_LARGE);
        // Goes through the dialog's own accept handling, since returning IDOK alone would not show
        // that the choice is applied.
        dlg.accept();
        return dlg.result() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
    });
    EXPECT_EQ(platform::DoModal(dlg), platform::IDOK);
    EXPECT_EQ(d->GetSymbolId(), 1002);
    EXPECT_EQ(d->GetType(), 1002);
    EXPECT_EQ(d->GetRect().Width(), IconEdgeForSize(ICON_LARGE));
    // One OK leaves two commands in the group, and the single Undo below takes back both symbol
    // and size.
    EXPECT_EQ(group.GetCount(), 2u);
    group.Undo();
    EXPECT_EQ(d->GetSymbolId(), 1000);
    EXPECT_EQ(d->GetRect().Width(), IconEdgeForSize(ICON_NORMAL));
}

TEST(DlgMapNoteTab, TreeOfSubMapsNotesPerMapAndTheFrameToldOfTheChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("net.xmap");
    {
        CNetMap main;
        main.SetMapNote("main note");
        CMapFile::SubMaps subs;
        // The sub-map is written without a note, which is why the editor is expected to be empty
        // when it is picked later.
        subs["Site A"] = std::make_unique<CNetMap>();
        std::string error;
        ASSERT_TRUE(CMapFile::Write(path.toStdString(), main, error, &subs)) << error;
    }
    CTopologyBaseDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    std::vector<std::string> told;
    platform::MessageTarget frame([&](UINT msg, WPARAM, LPARAM l) -> LRESULT {
        if (msg == WM_USER + 99)
            told.push_back(reinterpret_cast<const CMapInternalFilePath*>(l)->ToString());
        return 1;
    });
    CDlgMapNoteTab tab;
    tab.SetTopDocAndFrame(&doc, nullptr, &frame);
    const CMapInternalFilePath site(path.toStdString(), "Site A");
    tab.AddMapNoteView(site, nullptr);
    tab.AddMapNoteView(site, nullptr); // listed once
    QTreeWidgetItem* root = tab.GetTree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "net.xmap");
    ASSERT_EQ(root->childCount(), 1);
    // Listing a map is not a choice, so the frame has heard nothing yet.
    EXPECT_TRUE(told.empty());

    // With false as second argument the activation sends no message: the count of one further down
    // comes from the tree selection alone.
    ASSERT_TRUE(tab.ActiveMapNote(CMapInternalFilePath(path.toStdString()), false));
    EXPECT_EQ(tab.GetNoteEdit()->toPlainText(), "main note");
    tab.GetNoteEdit()->setPlainText("edited");
    // The user picks the sub-map: the main map keeps its edited note.
    tab.GetTree()->setCurrentItem(root->child(0));
    EXPECT_EQ(doc.GetMainMap()->GetMapNote(), "edited");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], site.ToString());
    EXPECT_EQ(tab.GetNoteEdit()->toPlainText(), "");
    tab.GetNoteEdit()->setPlainText("site note");
    // Saving writes to the map that is active now, the sub-map, without another selection.
    EXPECT_TRUE(tab.SaveMapNote());
    EXPECT_EQ(doc.GetSubMap("Site A", false)->GetMapNote(), "site note");

    // Renaming the active sub-map has to update both the tree entry and the active path.
    EXPECT_TRUE(tab.ChangedPath(site, "Site B"));
    EXPECT_EQ(root->child(0)->text(0), "Site B");
    EXPECT_EQ(tab.GetActivePath().GetSubMap(), "Site B");
    // An unknown sub-map is refused, and even with true the frame is not told, so the count stays
    // at one.
    EXPECT_FALSE(tab.ActiveMapNote(CMapInternalFilePath(path.toStdString(), "Nowhere"), true));
    EXPECT_EQ(told.size(), 1u);
}
