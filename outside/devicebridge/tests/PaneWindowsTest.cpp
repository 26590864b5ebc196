// The centres' windows for the main frame's panes: configuration search
// results, the stencil of device symbols and the design notes.
#include "outside/devicebridge/CPanZoomWnd.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/devicebridge/SearchModuleMediator.h"
#include "outside/devicebridge/tests/WorkspaceFixture.h"
#include "outside/graphics/CSymbolManager.h"

#include <QMimeData>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Records each opened result as "type:text", so type 28 with text "a.config" becomes
// "28:a.config". The other overrides do nothing or return fixed values, which keeps the recorded
// list the only thing to check.
struct OpenRecorder : SearchModuleMediator {
    void ShowPane(int) override {}
    void OpenResult(int type, int, const char* text) override { opened.push_back(std::to_string(type) + ":" + text); }
    int QueryFirstNumber() override { return 0; }
    int QuerySecondNumber() override { return 0; }
    int GetResultImage(const char*, int) override { return -1; }
    std::vector<std::string> opened;
};
} // namespace

TEST(PaneWindows, ConfigResultsListTheMatchingLinesOfEachFile)
{
    SampleWorkspace ws;
    GuiSearchCenter* search = GuiSearchCenter::Instance();
    OpenRecorder mediator;
    search->SetMediator(&mediator, nullptr);
    EXPECT_EQ(search->GetConfigResultWnd(), nullptr); // no frame to belong to

    QWidget frame;
    search->SetMediator(&mediator, &frame);
    // The tree is fetched before the search runs, and asking again must give the same widget, so
    // the results checked below appear in the tree already held here.
    auto* tree = qobject_cast<QTreeWidget*>(search->GetConfigResultWnd());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(search->GetConfigResultWnd(), tree);
    ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));

    // Lower bounds, not exact counts, so more matching lines in the sample files do not break the
    // test.
    ASSERT_GE(search->Search("10.0.0.2"), 2);
    ASSERT_GE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* file = tree->topLevelItem(0);
    EXPECT_TRUE(file->text(0).endsWith(".config"));
    ASSERT_GE(file->childCount(), 1);
    for (int i = 0; i < file->childCount(); ++i) {
        EXPECT_TRUE(file->child(i)->text(0).contains("10.0.0.2"));
        // Column 1 must hold a positive number. toInt gives 0 for text that is not a number, so
        // such text fails here too.
        EXPECT_GT(file->child(i)->text(1).toInt(), 0);
    }
    // A line opens its file.
    emit tree->itemDoubleClicked(file->child(0), 0);
    // The double click was on a child line, but the text passed on is that of its parent, the
    // file. Comparing the whole vector also catches a second open.
    EXPECT_EQ(mediator.opened, (std::vector<std::string>{"28:" + file->text(0).toStdString()}));

    search->ClearSearch();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // The search centre outlives this test, while the mediator and the frame are locals. It must
    // let go of both before they are destroyed.
    search->SetMediator(nullptr, nullptr);
    EXPECT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(false));
}

TEST(PaneWindows, StencilListsTheSymbolsAndDragsTheirIds)
{
    GuiMapCenter* maps = GuiMapCenter::Instance();
    QWidget frame;
    // Both the frame and the symbol manager are required; either one null is refused.
    EXPECT_FALSE(maps->PrepareStencil(nullptr, graphics::CSymbolManager::Instance()));
    EXPECT_FALSE(maps->PrepareStencil(&frame, nullptr));
    ASSERT_TRUE(maps->PrepareStencil(&frame, graphics::CSymbolManager::Instance()));
    auto* stencil = qobject_cast<CStencilWnd*>(maps->GetStencilWnd());
    ASSERT_NE(stencil, nullptr);
    ASSERT_TRUE(maps->PrepareStencil(&frame, graphics::CSymbolManager::Instance()));
    EXPECT_EQ(maps->GetStencilWnd(), stencil); // one per frame

    const std::vector<graphics::CSymbol> symbols = graphics::CSymbolManager::Instance()->GetSymbols();
    ASSERT_EQ(static_cast<std::size_t>(stencil->count()), symbols.size());
    EXPECT_EQ(stencil->item(0)->text().toStdString(), symbols.front().name);
    EXPECT_TRUE(stencil->dragEnabled());
    // Row 1 is the second symbol, so its dragged id must equal symbols[1].id, which ties the row
    // order to that of GetSymbols. mimeData hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(stencil->model()->mimeData({stencil->model()->index(1, 0)}));
    EXPECT_EQ(CStencilWnd::SymbolIdFromMime(drag.get()), symbols[1].id);

    // Plain text that looks like an id is still no symbol drag. The answer 0 means no symbol, for
    // foreign data as well as for null.
    QMimeData text;
    text.setText("1000");
    EXPECT_EQ(CStencilWnd::SymbolIdFromMime(&text), 0);
    EXPECT_EQ(CStencilWnd::SymbolIdFromMime(nullptr), 0);
}

TEST(PaneWindows, PanZoomAndDesignNotesBelongToTheirFrame)
{
    EXPECT_FALSE(GuiMapCenter::Instance()->CreatePanZoomBar(102, nullptr));
    EXPECT_EQ(GuiDesignCenter::Instance()->GetDesignNoteWnd(nullptr), nullptr);
    QWidget* first = nullptr;
    {
        // The inner scope ends the frame's life, and a Qt parent deletes its children with it.
        // Both panes are therefore gone when the checks after the block run.
        QWidget frame;
        ASSERT_TRUE(GuiMapCenter::Instance()->CreatePanZoomBar(102, &frame));
        auto* panZoom = qobject_cast<CPanZoomWnd*>(GuiMapCenter::Instance()->GetPanZoomWnd());
        ASSERT_NE(panZoom, nullptr);
        EXPECT_EQ(panZoom->parent(), &frame);
        panZoom->resize(100, 80);
        // grab renders the widget without showing it, so the paint code runs even though no window
        // is visible.
        panZoom->grab();
        EXPECT_FALSE(panZoom->HasDrawnMap()); // no map open
        first = GuiDesignCenter::Instance()->GetDesignNoteWnd(&frame);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(GuiDesignCenter::Instance()->GetDesignNoteWnd(&frame), first);
    }
    // Gone with their frame; a new frame gets new ones.
    EXPECT_EQ(GuiMapCenter::Instance()->GetPanZoomWnd(), nullptr);
    QWidget next;
    QWidget* notes = GuiDesignCenter::Instance()->GetDesignNoteWnd(&next);
    ASSERT_NE(notes, nullptr);
    // The parent is compared, not the old address, because a new widget may be allocated where the
    // deleted one was.
    EXPECT_EQ(notes->parent(), &next);
}
