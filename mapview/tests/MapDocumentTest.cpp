// What the map document tells the program: the map-opened message, the
// device-tree pane without a workspace, the zoom box, the map centre's
// current document, saves to a new path that fail.
#include "MapWindowSupport.h"

#include "mapview/MapHost.h"
#include "mapview/tips/MapTipManager.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/IMessageWindow.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QComboBox>

using namespace mapview::test;

namespace {

// Replaces the main window with one that counts the map-opened messages posted to it with both
// parameters zero. The fixture below registers it, a recording host and a combo box with
// process-wide objects, and the tests then open, save and close sample maps and read what was
// recorded. Messages that are sent rather than posted are answered with 0 and not counted. The
// recorders must be registered before a document is opened, or its notifications would be missed.
struct RecordingMainWindow : IMessageWindow {
    LRESULT SendMessage(UINT, WPARAM, LPARAM) override { return 0; }
    bool PostMessage(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_MAP_OPENED && w == 0 && l == 0)
            ++opened;
        return true;
    }
    bool IsWindow() const override { return true; }
    int opened = 0;
};

// The three recorders are members that are registered by address, so each registration has to be
// withdrawn in TearDown, before the fixture is destroyed.
struct DocumentFixture : MapWindowFixture {
    void SetUp() override
    {
        MapWindowFixture::SetUp();
        SetMapHost(&host);
        MessageDispatcher::Instance()->SetMainWnd(&main);
        MapTipManager::Instance()->SetZoomBox(&zoomBox);
        // Starts disabled, so finding the box enabled later proves that the open did it.
        zoomBox.setEnabled(false);
    }
    void TearDown() override
    {
        // The base class is torn down while the recorders are still registered, so anything it
        // reports still reaches a live object. The pointers are cleared only afterwards.
        MapWindowFixture::TearDown();
        MapTipManager::Instance()->SetZoomBox(nullptr);
        MessageDispatcher::Instance()->SetMainWnd(nullptr);
        SetMapHost(nullptr);
    }
    RecordingHost host;
    RecordingMainWindow main;
    QComboBox zoomBox;
};

} // namespace

TEST_F(DocumentFixture, AnOpenTellsTheMainWindowShowsTheTreeAndEnablesTheZoomBox)
{
    CTopologyDoc* doc = OpenSampleCopy();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(main.opened, 1);
    ASSERT_FALSE(host.panes.empty()); // no workspace is open
    EXPECT_EQ(host.panes.front(), (std::pair<UINT, bool>{ID_PROJECT_PANE, true}));
    EXPECT_TRUE(zoomBox.isEnabled());

    // A failing open tells nobody.
    const int before = main.opened;
    // The pane list is emptied and the count remembered because the successful open above has
    // already filled both.
    host.panes.clear();
    EXPECT_EQ(Open(dir.filePath(QStringLiteral("missing.xmap"))), nullptr);
    EXPECT_EQ(main.opened, before);
    EXPECT_TRUE(host.panes.empty());
}

TEST_F(DocumentFixture, TheCentresCurrentDocumentFollowsSaveAndClose)
{
    CTopologyDoc* a = OpenSampleCopy(QStringLiteral("a"));
    CTopologyDoc* b = OpenSampleCopy(QStringLiteral("b"));
    ASSERT_TRUE(a && b);
    GuiMapCenter* centre = GuiMapCenter::Instance();
    // Document a is made current by hand, so that saving and closing b can be seen to leave the
    // centre's choice alone.
    centre->SetCurrentMapDoc(a);
    // A framework save writes the file, keeps the current one and tells the main window.
    const int before = main.opened;
    ASSERT_TRUE(b->OnSaveDocument(b->GetPathName()));
    EXPECT_EQ(main.opened, before + 1);
    EXPECT_EQ(centre->GetCurrentMapDoc(), a);
    b->OnCloseDocument();
    EXPECT_EQ(centre->GetCurrentMapDoc(), a);
    a->OnCloseDocument();
    // Lets the events queued by the two closes run before the centre is reset for the next test.
    QApplication::processEvents();
    centre->SetCurrentMapDoc(nullptr);
}

TEST_F(DocumentFixture, ASaveToAPathThatCannotBeWrittenSaysSoOnceAndKeepsThePath)
{
    CTopologyDoc* doc = OpenSampleCopy();
    ASSERT_NE(doc, nullptr);
    const QString target = dir.filePath(QStringLiteral("no-such-folder/group.xmap"));
    // Created before the save, so that the message box the save raises is recorded.
    platform::UiScript script;
    // SaveToPath returns 1 for a failure and 0 for success, as the second save below shows.
    EXPECT_EQ(doc->SaveToPath(target), 1);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, QStringLiteral("The system failed to save the Kel-map."));
    EXPECT_EQ(script.Boxes()[0].caption, QString::fromLatin1(platform::kDefaultMessageBoxCaption));
    // The document has taken the new path although nothing was written there.
    EXPECT_EQ(QFileInfo(doc->GetPathName()).fileName(), QStringLiteral("group.xmap"));
    // The recent-file list does not keep a file that was never written.
    ASSERT_EQ(host.removed.size(), 1);
    EXPECT_TRUE(host.removed[0].endsWith(QStringLiteral("group.xmap")));

    const QString good = dir.filePath(QStringLiteral("group.xmap"));
    // The same document is saved again, into a folder that exists: the earlier failure must not
    // block it, and success clears the modified flag.
    EXPECT_EQ(doc->SaveToPath(good), 0);
    EXPECT_TRUE(QFileInfo::exists(good));
    EXPECT_FALSE(doc->IsModified());
}
