// The search through the program: the results in the search pane's tree, the
// object browser working on that tree while the user uses it, and back on the
// workspace tree when the search is stopped or the user returns there.
#include "app/tests/BrowserFixture.h"

#include "app/GuiCenterImpl.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QImage>
#include <QInputDialog>
#include <QStandardItemModel>


namespace {

struct SearchFixture : BrowserFixture {
    QTreeView* results() const { return GuiSearchCenter::Instance()->GetSearchTree(); }
    // The results of a group ("Devices", "Addresses", ...), as the tree shows them.
    QStringList Results(const QString& group) const
    {
        const QAbstractItemModel* model = results()->model();
        QStringList texts;
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex top = model->index(g, 0);
            if (top.data().toString() == group)
                for (int i = 0; i < model->rowCount(top); ++i)
                    texts << model->index(i, 0, top).data().toString();
        }
        return texts;
    }
    QModelIndex Result(const QString& text) const
    {
        const QModelIndexList found = results()->model()->match(results()->model()->index(0, 0), Qt::DisplayRole,
                                                                text, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    void ClickResult(const QModelIndex& item)
    {
        results()->scrollTo(item);
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, results()->visualRect(item).center());
    }
    // Searches through the menu command, typing the text in its dialog.
    void Search(const QString& text)
    {
        platform::UiScript script;
        script.PushDialogAction([text](QDialog& dialog) {
            static_cast<QInputDialog&>(dialog).setTextValue(text);
            return platform::IDOK;
        });
        frame->RouteFrameCommand(ID_SEARCH_ALL_BUTTON);
        ASSERT_TRUE(script.AllAnswersUsed());
    }
};

} // namespace

TEST_F(SearchFixture, ResultsAreTheBrowsersSearchTreeUntilTheSearchIsStopped)
{
    Open();
    Search("core-r");
    EXPECT_EQ(Results("Devices"), (QStringList{"core-r1", "core-r2"}));
    ASSERT_TRUE(uitest::waitUntil([&] { return results()->isVisible(); }, 2000));
    EXPECT_TRUE(browser()->IsSearchMode());

    // A result shows the device's image of the workspace tree.
    const QModelIndex found = Result("core-r1");
    EXPECT_EQ(ObjectBrowser::ItemImage(found), ObjectBrowser::ItemImage(Device("core-r1")));
    const QRect row = results()->visualRect(found);
    const QImage shot = results()->viewport()->grab(QRect(row.left(), row.top(), 20, row.height())).toImage();
    shot.save(QStringLiteral(FERRANOX_BUILD_DIR "/search-result-icon.png"));
    // The icon's middle colour stands in the row's first pixels.
    const QImage icon = browser()->ImageIcon(ObjectBrowser::ItemImage(found)).pixmap(16, 16).toImage();
    ASSERT_FALSE(icon.isNull());
    const QRgb middle = icon.pixel(8, 8);
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width() && !drawn; ++x)
            drawn = shot.pixel(x, y) == middle;
    EXPECT_TRUE(drawn) << "no icon drawn";

    // A result clicked is the browser's selection and shows in the pane.
    ClickResult(Result("core-r2"));
    EXPECT_EQ(bar()->GetShownName(), "core-r2");
    EXPECT_EQ(browser()->GetSelectedDeviceName(), "core-r2");
    // Its menu is the device's.
    const std::vector<UINT> menu = browser()->MenuCommands(Result("core-r2"));
    EXPECT_NE(std::find(menu.begin(), menu.end(), UINT(ID_KELMAP_KELROUTE_ADDTO_DEVLIST)), menu.end()) << ::testing::PrintToString(menu);

    // A result opened (double-click) is selected in the workspace tree.
    tree()->setCurrentIndex(Device("fw1"));
    const QModelIndex opened = Result("core-r2");
    QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, results()->visualRect(opened).center());
    EXPECT_EQ(Text(tree()->currentIndex()), "core-r2");

    // Stopping the search hands the browser back its workspace tree.
    EXPECT_TRUE(GuiCenterImpl::Instance()->StopSearch());
    EXPECT_FALSE(browser()->IsSearchMode());
    tree()->setCurrentIndex(Device("fw1"));
    EXPECT_EQ(browser()->GetSelectedDeviceName(), "fw1");

    // Back in the results, then a click in the workspace tree: out again.
    ClickResult(Result("core-r1"));
    EXPECT_TRUE(browser()->IsSearchMode());
    EXPECT_EQ(browser()->GetSelectedDeviceName(), "core-r1");
    // A refill of the workspace tree (its first node expands) is no user act there.
    browser()->Refill();
    EXPECT_TRUE(browser()->IsSearchMode());
    Click(Device("fw1"));
    EXPECT_FALSE(browser()->IsSearchMode());
    EXPECT_EQ(bar()->GetShownName(), "fw1");
    // A second stop has nothing to leave.
    EXPECT_FALSE(browser()->LeaveSearch());
}

TEST_F(SearchFixture, ClosingTheWorkspaceClearsTheResultsAndLeavesSearchMode)
{
    Open();
    Search("fw");
    EXPECT_EQ(Results("Devices"), (QStringList{"fw1"}));
    ASSERT_TRUE(QXRoot::Instance()->CloseCurrentBaseline(false));
    EXPECT_EQ(results()->model()->rowCount(), 0);
    EXPECT_FALSE(browser()->IsSearchMode());
}
