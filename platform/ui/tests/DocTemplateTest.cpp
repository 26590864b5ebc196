// Document, view, child frame, main frame and template working together in real MDI windows.
#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

constexpr UINT kTemplateId = 118;

// Carries out pending deleteLater calls at once. The tests run outside an event loop, where
// processEvents would leave those deletions waiting, so a test that checks what is left after a
// close must call this first.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// True only if the file opened and the whole text was written. A path in a folder that does not
// exist fails at the open, which the save test relies on.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A file that cannot be read gives the same empty result as an empty file.
QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text document: refuses files that start with "bad", writes its text back.
class TextDoc : public Document {
public:
    QByteArray text;
    int closes = 0;
    bool OnOpenDocument(const QString& path) override
    {
        if (!Document::OnOpenDocument(path))
            return false;
        // A missing file would pass the check below, because readText gives an empty text for it,
        // so it has to be refused before this point.
        text = readText(path);
        return !text.startsWith("bad");
    }
    bool OnSaveDocument(const QString& path) override
    {
        // The flag is cleared only after a complete write, so a failed save leaves the document
        // modified and the user is still asked on closing.
        if (!writeText(path, text))
            return false;
        SetModifiedFlag(false);
        return true;
    }
    void OnCloseDocument() override
    {
        ++closes;
        Document::OnCloseDocument();
    }
    CommandMap& Commands() { return GetCommandMap(); }
};

class TextView : public View {
public:
    int initialUpdates = 0;
    int updates = 0;
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        // The base calls the virtual OnUpdate, so opening a document raises updates as well as
        // initialUpdates. Tests on updates therefore compare with a count taken beforehand.
        View::OnInitialUpdate();
    }
    void OnUpdate(View* sender, LPARAM hint, QObject* obj) override
    {
        ++updates;
        View::OnUpdate(sender, hint, obj);
    }
    CommandMap& Commands() { return GetCommandMap(); }
};

class TextFrame : public ChildFrame {
public:
    CommandMap& Commands() { return GetCommandMap(); }
};

class TestMainFrame : public MainFrameBase {
public:
    CommandMap& Commands() { return GetCommandMap(); }
};

// Gives each test a shown main frame, a template and a recent file list in a temporary folder of
// its own, so neither files nor recent entries carry over from one test to the next.
class DocTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        main = std::make_unique<TestMainFrame>();
        // The casts to TextDoc, TextFrame and TextView in the tests are valid only because this
        // template creates exactly these types.
        tmpl = MultiDocTemplate::Create<TextDoc, TextFrame, TextView>(kTemplateId);
        DocStrings strings;
        // The name and the extension show up in new documents: the first one is titled "Kel-map1"
        // and its proposed file name is "Kel-map1.xmap".
        strings.docName = QStringLiteral("Kel-map");
        strings.filterExt = QStringLiteral(".xmap");
        tmpl->SetDocStrings(strings);
        tmpl->SetMainFrame(main.get());
        recent = std::make_unique<RecentFileList>(dir.filePath("profile.ini"), QStringLiteral("Recent File List"), 10);
        tmpl->SetRecentFileList(recent.get());
        main->resize(800, 600);
        main->show();
    }
    void TearDown() override
    {
        // The template goes before the main frame it points to, and the recent list stays until
        // the fixture's members are destroyed, so it outlives the template that uses it. The flush
        // comes last to carry out the deletions both may have left. A test may already have reset
        // either pointer; resetting it again does nothing.
        tmpl.reset();
        main.reset();
        flushDeletes();
    }
    QString file(const char* name, const QByteArray& text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a path.
        EXPECT_TRUE(writeText(path, text));
        return path;
    }
    TextDoc* open(const QString& path) { return static_cast<TextDoc*>(tmpl->OpenDocumentFile(path)); }
    // Looks only at the area given by GetMdiArea(). After a close, flush the deferred deletions
    // first, since a closed window may still be listed until then.
    int windows() const { return static_cast<int>(main->GetMdiArea()->subWindowList().size()); }

    // Declared first so that the folder is removed last, after the recent list whose profile lies
    // in it.
    QTemporaryDir dir;
    std::unique_ptr<TestMainFrame> main;
    std::unique_ptr<MultiDocTemplate> tmpl;
    std::unique_ptr<RecentFileList> recent;
};

TEST_F(DocTemplateTest, OpenBuildsTheTrioAndReusesAnOpenDocument)
{
    const QString a = file("a.xmap", "alpha");
    TextDoc* doc = open(a);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, "alpha");
    // The path is kept in its cleaned form, and the recent file list below must hold the same
    // spelling.
    EXPECT_EQ(doc->GetPathName(), QDir::cleanPath(a));
    EXPECT_EQ(doc->GetTitle(), "a.xmap");
    EXPECT_EQ(doc->GetDocTemplate(), tmpl.get());
    ASSERT_EQ(doc->GetViews().size(), 1u);
    auto* view = static_cast<TextView*>(doc->GetFirstView());
    EXPECT_EQ(view->initialUpdates, 1);
    ChildFrame* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "a.xmap");
    EXPECT_EQ(main->MDIGetActive(), frame);
    EXPECT_EQ(main->GetActiveView(), view);
    EXPECT_EQ(main->GetActiveDocument(), doc);
    EXPECT_EQ(recent->GetEntries(), QStringList{QDir::cleanPath(a)});

    // The same file, also by another spelling of its path: the open document comes back.
    EXPECT_EQ(open(a), doc);
    // The folder "sub" does not exist, so this can match only if the path is cleaned as text,
    // "sub/../a.xmap" becoming "a.xmap", before the open documents are searched.
    EXPECT_EQ(open(dir.filePath("sub/../a.xmap")), doc);
    EXPECT_EQ(tmpl->GetDocumentCount(), 1);
    EXPECT_EQ(windows(), 1);
    // Still 1, because reusing a document must not run the initial update again.
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(tmpl->FindDocument(a), doc);
}

TEST_F(DocTemplateTest, RefusedOrMissingFileLeavesNoWindowAndNoDocument)
{
    const QString bad = file("bad.xmap", "bad content");
    // The first file exists but TextDoc refuses its content; the second is not there at all. In
    // both cases whatever was built for the attempt has to be undone.
    for (const QString& path : {bad, dir.filePath("missing.xmap")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(tmpl->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(windows(), 0);
        EXPECT_TRUE(main->GetChildFrames().empty());
        EXPECT_EQ(tmpl->GetDocumentCount(), 0);
        EXPECT_EQ(main->MDIGetActive(), nullptr);
    }
    EXPECT_EQ(recent->GetSize(), 0);
    // A refused document may still wait for its deletion as a child of the template, so the flush
    // must come before the search for leftovers.
    flushDeletes();
    EXPECT_TRUE(tmpl->findChildren<Document*>().isEmpty());
    // A good file still opens afterwards.
    EXPECT_NE(open(file("good.xmap", "ok")), nullptr);
    EXPECT_EQ(windows(), 1);
}

TEST_F(DocTemplateTest, NoMainFrameMeansNoDocument)
{
    tmpl->SetMainFrame(nullptr);
    // The file itself is good, so only the missing main frame can be the reason for the null
    // result.
    EXPECT_EQ(open(file("a.xmap", "x")), nullptr);
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
}

TEST_F(DocTemplateTest, ClosingAModifiedDocumentAsksThroughTheSeam)
{
    struct Case {
        int answer;
        bool closed;
        QByteArray onDisk;
    };
    // Cancel keeps the document open and the file as it was, No closes and drops the change, and
    // Yes writes "new" before closing.
    const Case cases[] = {
        {IDCANCEL, false, "old"},
        {IDNO, true, "old"},
        {IDYES, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Written afresh in each round, so the disk always starts at "old" and the content found
        // later shows what this round did.
        const QString path = file("m.xmap", "old");
        TextDoc* doc = open(path);
        ASSERT_NE(doc, nullptr);
        doc->text = "new";
        doc->SetModifiedFlag();
        ChildFrame* frame = doc->GetFirstView()->GetParentFrame();

        // Lives for one round, so the list of boxes starts empty and no answer is left over for
        // the next case.
        UiScript script;
        script.PushAnswer(c.answer);
        EXPECT_EQ(frame->close(), c.closed);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, "Save changes to m.xmap?");
        // The low four bits of a message box type hold its button set; the mask drops the icon and
        // default button flags.
        EXPECT_EQ(script.Boxes()[0].type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(readText(path), c.onDisk);
        EXPECT_EQ(tmpl->GetDocumentCount(), c.closed ? 0 : 1);
        if (c.closed) {
            // Read before flushDeletes, because closing only schedules the document's deletion and
            // the pointer dangles once that has run.
            EXPECT_EQ(doc->closes, 1);
            EXPECT_TRUE(main->GetChildFrames().empty());
            flushDeletes();
            EXPECT_EQ(windows(), 0);
        } else {
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(doc->closes, 0);
            // With the flag cleared the frame closes without a question. It has to close here, or
            // the next round would get this same open document back instead of a new one.
            doc->SetModifiedFlag(false);
            EXPECT_TRUE(frame->close());
            flushDeletes();
        }
    }
}

TEST_F(DocTemplateTest, UnmodifiedDocumentClosesWithoutAsking)
{
    TextDoc* doc = open(file("u.xmap", "x"));
    ASSERT_NE(doc, nullptr);
    // Installed without answers, so an unwanted question would be recorded and fail the test
    // instead of waiting for a user.
    UiScript script;
    EXPECT_TRUE(doc->GetFirstView()->GetParentFrame()->close());
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
}

TEST_F(DocTemplateTest, SaveOfANewDocumentAsksForAPathAndFailureKeepsThePath)
{
    TextDoc* doc = static_cast<TextDoc*>(tmpl->NewDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Kel-map1");
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_EQ(doc->GetFirstView()->GetParentFrame()->windowTitle(), "Kel-map1");

    QString proposed;
    QString answer;
    // The prompt reads answer at the time of the call, so each step below chooses the user's reply
    // by assigning that variable beforehand.
    tmpl->SetSaveAsPrompt([&](const Document&, const QString& p) {
        proposed = p;
        return answer;
    });
    doc->text = "drawn";
    doc->SetModifiedFlag();

    answer.clear(); // the user cancels the dialog
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(proposed, "Kel-map1.xmap");
    EXPECT_TRUE(doc->IsModified());

    answer = dir.filePath("no-such-folder/x.xmap"); // cannot be written
    EXPECT_FALSE(doc->DoFileSave());
    // The new path is adopted only after a successful write. Otherwise the next save would go to
    // the failed path without asking, and the recent list would name a file that does not exist.
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(recent->GetSize(), 0);

    answer = dir.filePath("saved.xmap");
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(readText(answer), "drawn");
    EXPECT_EQ(doc->GetPathName(), answer);
    EXPECT_EQ(doc->GetTitle(), "saved.xmap");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(recent->GetEntry(0), answer);
    EXPECT_EQ(doc->GetFirstView()->GetParentFrame()->windowTitle(), "saved.xmap");
    // The document is now registered under the path it was saved to, so opening that file would
    // find it.
    EXPECT_EQ(tmpl->FindDocument(answer), doc);
}

TEST_F(DocTemplateTest, BaseDocumentCannotSaveAndSaysSo)
{
    // Has neither template nor view, so only the base class is at work. DoSave must pass the
    // failure on and must not leave an empty file behind.
    Document plain;
    const QString path = dir.filePath("plain.xmap");
    EXPECT_FALSE(plain.OnSaveDocument(path));
    EXPECT_FALSE(plain.DoSave(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DocTemplateTest, SecondFrameOnADocument)
{
    TextDoc* doc = open(file("two.xmap", "x"));
    ASSERT_NE(doc, nullptr);
    ChildFrame* first = doc->GetFirstView()->GetParentFrame();
    ChildFrame* second = tmpl->CreateNewFrame(doc);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    // The numbers appear only while a document has more than one frame: "two.xmap" becomes
    // "two.xmap:1" and "two.xmap:2", and returns to "two.xmap" once the second frame is gone.
    EXPECT_EQ(first->windowTitle(), "two.xmap:1");
    EXPECT_EQ(second->windowTitle(), "two.xmap:2");
    EXPECT_EQ(main->MDIGetActive(), second);

    // Only the last frame asks, and only its close closes the document.
    doc->SetModifiedFlag();
    UiScript script;
    script.PushAnswer(IDNO);
    EXPECT_TRUE(second->close());
    // The document is modified, yet nothing is asked because the first frame still shows it. The
    // queued IDNO therefore remains for the close of that first frame.
    EXPECT_TRUE(script.Boxes().empty());
    // A view leaves its document's list at the latest in its destructor, so the deletion must run
    // before the view count and the title are read.
    flushDeletes();
    EXPECT_EQ(doc->GetViews().size(), 1u);
    EXPECT_EQ(first->windowTitle(), "two.xmap");
    EXPECT_EQ(tmpl->GetDocumentCount(), 1);
    EXPECT_TRUE(first->close());
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
}

TEST_F(DocTemplateTest, UpdateAllViewsSkipsTheSender)
{
    TextDoc* doc = open(file("u.xmap", "x"));
    ASSERT_NE(doc, nullptr);
    tmpl->CreateNewFrame(doc);
    auto* v1 = static_cast<TextView*>(doc->GetViews()[0]);
    auto* v2 = static_cast<TextView*>(doc->GetViews()[1]);
    // The counts are not zero at this point, since the initial updates have already raised them.
    const int before1 = v1->updates;
    const int before2 = v2->updates;
    doc->UpdateAllViews(v1, 7);
    EXPECT_EQ(v1->updates, before1);
    EXPECT_EQ(v2->updates, before2 + 1);
    // Without a sender no view is skipped, so v1 is updated this time.
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(v1->updates, before1 + 1);
}

TEST_F(DocTemplateTest, CommandsRouteViewDocumentFrameMainFrame)
{
    TextDoc* doc = open(file("c.xmap", "x"));
    ASSERT_NE(doc, nullptr);
    auto* view = static_cast<TextView*>(doc->GetFirstView());
    auto* frame = static_cast<TextFrame*>(view->GetParentFrame());

    // 1: view and document, 2: document and frame, 3: frame and main frame, 4: main frame only.
    std::vector<int> ran;
    // The tens digit of each number names the target: 1 the view, 2 the document, 3 the child
    // frame, 4 the main frame. The expected {10, 21, 31, 41} thus says that the target nearer to
    // the view wins each id.
    view->Commands().On(1, [&] { ran.push_back(10); });
    doc->Commands().On(1, [&] { ran.push_back(20); });
    doc->Commands().On(2, [&] { ran.push_back(21); });
    frame->Commands().On(2, [&] { ran.push_back(30); });
    frame->Commands().On(3, [&] { ran.push_back(31); });
    main->Commands().On(3, [&] { ran.push_back(40); });
    main->Commands().On(4, [&] { ran.push_back(41); });

    EXPECT_EQ(main->GetCommandStart(), view);
    for (UINT id : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(main->RouteFrameCommand(id));
    EXPECT_FALSE(main->RouteFrameCommand(5));
    EXPECT_EQ(ran, (std::vector<int>{10, 21, 31, 41}));
    EXPECT_EQ(view->FindCommandHandler(2), static_cast<CmdTarget*>(doc));
    EXPECT_EQ(view->FindCommandHandler(4), static_cast<CmdTarget*>(main.get()));

    // Without a child frame commands start at the main frame.
    frame->close();
    flushDeletes();
    EXPECT_EQ(main->GetCommandStart(), static_cast<CmdTarget*>(main.get()));
}

TEST_F(DocTemplateTest, WindowStepsAndCloseAllStopAtARefusal)
{
    TextDoc* a = open(file("a.xmap", "a"));
    TextDoc* b = open(file("b.xmap", "b"));
    TextDoc* c = open(file("c.xmap", "c"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(main->GetActiveDocument(), c);
    main->MDIActivate(a->GetFirstView()->GetParentFrame());
    EXPECT_EQ(main->GetActiveDocument(), a);
    // The steps follow the order of opening, not of last use: from a the next frame is b, although
    // c was active just before.
    main->MDINext();
    EXPECT_EQ(main->GetActiveDocument(), b);
    main->MDIPrev();
    EXPECT_EQ(main->GetActiveDocument(), a);

    b->SetModifiedFlag();
    {
        UiScript script;
        // One answer is enough, because a is unmodified and closes without a question before b is
        // reached.
        script.PushAnswer(IDCANCEL);
        EXPECT_FALSE(main->CloseAllChildFrames());
    }
    // a went, b refused, c was not tried.
    EXPECT_EQ(tmpl->GetDocumentCount(), 2);
    EXPECT_EQ(tmpl->FindDocument(b->GetPathName()), b);
    EXPECT_EQ(tmpl->FindDocument(c->GetPathName()), c);
    {
        UiScript script;
        // Again only b asks; c is unmodified.
        script.PushAnswer(IDNO);
        EXPECT_TRUE(main->CloseAllChildFrames());
    }
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    flushDeletes();
    EXPECT_EQ(windows(), 0);
}

TEST_F(DocTemplateTest, MainFrameCloseIsRefusedWhileADocumentKeepsItsChanges)
{
    TextDoc* doc = open(file("k.xmap", "k"));
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    UiScript script;
    script.PushAnswer(IDCANCEL);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(tmpl->GetDocumentCount(), 1);
    // The refused close used up the first answer, so the second attempt needs its own. The same
    // script records both, which gives two boxes in the end.
    script.PushAnswer(IDNO);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
    EXPECT_EQ(script.Boxes().size(), 2u);
}

TEST_F(DocTemplateTest, DocumentsCloseWhenTheirWindowsAreDestroyed)
{
    TextDoc* doc = open(file("a.xmap", "a"));
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    UiScript script;
    // Destroying the main frame does not go through close(), so there is no point at which to ask,
    // and even a modified document goes without a question.
    main.reset();
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
    EXPECT_TRUE(script.Boxes().empty());
    flushDeletes();
    EXPECT_TRUE(tmpl->findChildren<Document*>().isEmpty());
}

// A frame with its own tool bar around the view, as map frames have.
class BarFrame : public ChildFrame {
protected:
    QWidget* CreateClient(View* view) override
    {
        auto* inner = new QMainWindow(this); // owned by the frame
        inner->addToolBar(QStringLiteral("Drawing Bar"));
        // This makes inner the view's parent, so the frame is no longer directly above it and
        // GetParentFrame has to climb past inner to find it.
        inner->setCentralWidget(view);
        return inner;
    }
};

TEST_F(DocTemplateTest, FrameClientMayWrapTheView)
{
    // Local to the test, so it is gone before TearDown destroys the main frame. It gets no strings
    // and no recent file list, so opening must work without them.
    MultiDocTemplate bars(kTemplateId, [] { return std::make_unique<TextDoc>(); },
                          [] { return std::make_unique<BarFrame>(); }, [] { return std::make_unique<TextView>(); });
    bars.SetMainFrame(main.get());
    Document* doc = bars.OpenDocumentFile(file("w.xmap", "w"));
    ASSERT_NE(doc, nullptr);
    View* view = doc->GetFirstView();
    ChildFrame* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    // The route must skip the inner QMainWindow and go straight to the child frame.
    EXPECT_EQ(view->GetNextCmdTarget(), static_cast<CmdTarget*>(frame));
    EXPECT_EQ(frame->windowTitle(), "w.xmap");
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(bars.GetDocumentCount(), 0);
}

TEST_F(DocTemplateTest, DeletingTheTemplateWithOpenDocumentsIsSafe)
{
    ASSERT_NE(open(file("a.xmap", "a")), nullptr);
    ASSERT_NE(open(file("b.xmap", "b")), nullptr);
    tmpl.reset();
    // The views outlive their documents and must not reach them.
    for (ChildFrame* frame : main->GetChildFrames())
        EXPECT_EQ(frame->GetActiveDocument(), nullptr);
    // The views are destroyed here. A document pointer left in one of them would make its
    // destructor call RemoveView on a deleted document.
    main.reset();
}

} // namespace

TEST_F(DocTemplateTest, TabGroupsSplitTheStripTakeFramesAndGoWhenEmpty)
{
    TextDoc* a = open(file("a.xmap", "a"));
    TextDoc* b = open(file("b.xmap", "b"));
    TextDoc* c = open(file("c.xmap", "c"));
    ASSERT_TRUE(a && b && c);
    ChildFrame* fa = a->GetFirstView()->GetParentFrame();
    ChildFrame* fc = c->GetFirstView()->GetParentFrame();
    EXPECT_EQ(main->GetTabGroupCount(), 1);
    // With a single group there is nowhere to move to. The check accepts a command that is not
    // handled as well as one that is handled without effect; it fails only if a second group
    // appears.
    EXPECT_FALSE(main->RouteFrameCommand(MainFrameBase::ID_TABGROUP_MOVE_NEXT) && main->GetTabGroupCount() > 1);

    // c (active) goes into a group of its own beside the first.
    EXPECT_TRUE(main->RouteFrameCommand(MainFrameBase::ID_TABGROUP_NEW_VERTICAL));
    ASSERT_EQ(main->GetTabGroupCount(), 2);
    // The orientation is the direction in which the groups are laid out, not that of the divider:
    // a new vertical group stands beside the first, which is Qt::Horizontal.
    EXPECT_EQ(main->GetTabGroupOrientation(), Qt::Horizontal);
    EXPECT_EQ(main->GetTabGroupOf(fc), 1);
    EXPECT_EQ(main->GetTabGroupOf(fa), 0);
    EXPECT_EQ(main->GetActiveDocument(), c);
    EXPECT_EQ(main->GetChildFrames().size(), 3u);
    // Moving to another group must not cut the frame off from its main frame.
    EXPECT_EQ(fc->GetMainFrame(), main.get());

    // a follows it; commands still start at the active view.
    main->MDIActivate(fa);
    EXPECT_EQ(main->GetActiveDocument(), a);
    EXPECT_TRUE(main->RouteFrameCommand(MainFrameBase::ID_TABGROUP_MOVE_NEXT));
    EXPECT_EQ(main->GetTabGroupOf(fa), 1);
    EXPECT_EQ(main->GetActiveDocument(), a);
    EXPECT_EQ(main->GetTabGroupCount(), 2);

    // The first group's last frame leaves: the next group's frames come back into it.
    main->MDIActivate(b->GetFirstView()->GetParentFrame());
    // b is alone in group 0 by now, since a and c are both in group 1, so this move empties group
    // 0.
    EXPECT_TRUE(main->RouteFrameCommand(MainFrameBase::ID_TABGROUP_MOVE_NEXT));
    EXPECT_EQ(main->GetTabGroupCount(), 1);
    // All three are listed in the area given by GetMdiArea(), so it is the first group that
    // survives the merge.
    EXPECT_EQ(main->GetMdiArea()->subWindowList().size(), 3);

    // A group whose last frame closes goes.
    main->MDIActivate(fc);
    EXPECT_TRUE(main->RouteFrameCommand(MainFrameBase::ID_TABGROUP_NEW_HORIZONTAL));
    ASSERT_EQ(main->GetTabGroupCount(), 2);
    EXPECT_EQ(main->GetTabGroupOrientation(), Qt::Vertical);
    fc->close();
    flushDeletes();
    // flushDeletes handles deferred deletions only; this delivers other events that the close may
    // have posted before the groups are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(main->GetTabGroupCount(), 1);
    EXPECT_EQ(main->GetChildFrames().size(), 2u);
    // The closed frame was the active one, so one of the two that remain has to take over.
    EXPECT_NE(main->MDIGetActive(), nullptr);
}
