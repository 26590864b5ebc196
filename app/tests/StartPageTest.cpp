// The start page: its refresh from a local server, the page it shows, its
// links, keys, events and the opening of a recent workspace.
#include "app/startpage/CStartupView.h"
#include "app/startpage/StartPageDownload.h"
#include "app/startpage/WebLinkOpener.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/tests/FerranoxHomeFixture.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <zip.h>

using platform::testsupport::HttpReply;
using platform::testsupport::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

// An archive of (name, content) entries, names stored as given.
std::string MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int err = 0;
    // ZIP_TRUNCATE drops whatever archive is already at the path, so the result holds just these
    // entries.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // With a last argument of 0 libzip neither copies nor frees the bytes and reads them only
        // at zip_close. The content must therefore stay alive past this loop, which is why the
        // loop binds references into the caller's vector and not copies.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The file is written here, so the bytes can be read back only after this call.
    EXPECT_EQ(zip_close(z), 0);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers the view's workspace calls from preset values and records what it was asked. A test
// moves it into the view and keeps a plain reference, which may be used only while the object
// lives.
struct RecordedWorkspaces : IStartPageWorkspaces {
    std::vector<MostRecentBaseline> recent;
    bool confirm = true;
    int confirms = 0;
    int closings = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> opened;
    // Runs inside ConfirmOpenBaseline, which lets a test look at the view while an opening is half
    // done.
    std::function<void()> duringConfirm;

    std::vector<MostRecentBaseline> GetMostRecentBaselines() override { return recent; }
    CBaseline* GetCurrentBaseline() override { return nullptr; }
    bool ConfirmOpenBaseline(const QXGuid2&, CBaseline*, QWidget*) override
    {
        ++confirms;
        if (duringConfirm)
            duringConfirm();
        return confirm;
    }
    bool OpenProject(const QXGuid2& id, const QXGuid2& second, bool) override
    {
        // Keeps both identifiers in call order, so a test can check which second identifier the
        // view paired with the first.
        opened.emplace_back(id.GetValue(), second.GetValue());
        return true;
    }
    void OnWorkspaceClosing() override { ++closings; }
};

// Gives each test a running local server and a page folder that already holds an old page. Tests
// either serve an archive and look for the new page, or make the refresh fail and check that the
// old one stayed.
class StartPageTest : public FerranoxHomeFixture {
protected:
    void SetUp() override
    {
        FerranoxHomeFixture::SetUp();
        ASSERT_TRUE(server.start()) << server.error();
        page = startpage::PageFolder();
        Write(page + "/work_sklite.html", "<p>old page</p>");
        // A file that the served archives do not contain. If it is gone, the folder was replaced
        // whole; if new files merely overwrote old ones, it would still be there.
        Write(page + "/old/picture.txt", "old");
    }
    void TearDown() override
    {
        // The opener is shared by the whole process, and a test's opener captures a local of the
        // test body by reference. Removing it here also covers a test that an ASSERT ended early.
        weblink::SetOpener(nullptr);
        FerranoxHomeFixture::TearDown();
    }
    // An empty address makes the refresh fail before any download, so tests about other things
    // pass "" to keep the old page showing.
    void SetAddress(const std::string& url)
    {
        ASSERT_TRUE(CGlobalSet::Instance()->GetSecondConf()->SetValue("url", "Startpage", url));
    }
    void Serve(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        const std::string zipPath = root + "/served.zip";
        // The server gets the archive's bytes, not its path, so served.zip is only a by-product of
        // building them.
        server.setReply("/start.zip", HttpReply{200, MakeZip(zipPath, entries), "application/zip"});
        SetAddress(server.url("/start.zip"));
    }
    // A failed refresh has to leave two things true: the old files are untouched, and neither the
    // downloaded archive nor the unpack folder remains.
    void ExpectOldPageKept()
    {
        EXPECT_EQ(Read(page + "/work_sklite.html"), "<p>old page</p>");
        EXPECT_TRUE(Exists(page + "/old/picture.txt"));
        EXPECT_FALSE(Exists(startpage::ArchivePath()));
        EXPECT_FALSE(Exists(startpage::UnpackFolder()));
    }

    LocalHttpServer server;
    std::string page;
};

} // namespace

TEST_F(StartPageTest, AGoodArchiveReplacesThePageFolderWholeAndTheViewShowsIt)
{
    Serve({{"work_sklite.html", "<h1>Welcome back</h1><a href=\"more/next.html\">next</a>"},
           {"more/next.html", "<p>second page</p>"}});
    CStartupView view;
    view.OnInitialUpdate();
    // The copy there is shows at once; the refreshed one once it is in place.
    EXPECT_TRUE(view.GetBrowser()->toPlainText().contains(QLatin1String("old page")));
    // The refresh finishes while events are processed, so the new text has to be waited for,
    // unlike the old text, which is there as soon as OnInitialUpdate returns.
    ASSERT_TRUE(uitest::waitUntil([&] { return view.GetBrowser()->toPlainText().contains(QLatin1String("Welcome back")); }));
    EXPECT_FALSE(view.IsRefreshing());
    EXPECT_EQ(Read(page + "/more/next.html"), "<p>second page</p>");
    EXPECT_FALSE(Exists(page + "/old/picture.txt"));
    EXPECT_FALSE(Exists(startpage::ArchivePath()));
    EXPECT_FALSE(Exists(startpage::UnpackFolder()));

    // A link of the page folder is followed in the view.
    emit view.GetBrowser()->anchorClicked(QUrl(QStringLiteral("more/next.html")));
    // The relative link resolves against the page folder, and the new page is there as soon as the
    // signal returns, without a wait.
    EXPECT_TRUE(view.GetBrowser()->toPlainText().contains(QLatin1String("second page")));
}

TEST_F(StartPageTest, AFailedRefreshKeepsThePageFolderAsItWas)
{
    struct Case {
        const char* name;
        std::string address; // empty: the server's /start.zip
        HttpReply reply;
    } cases[] = {
        {"no address", "-", {}},
        {"another scheme", "ftp://127.0.0.1/start.zip", {}},
        {"no address that parses", "http//start.zip", {}},
        {"not found", "", {404, "missing"}},
        {"cut off", "", {200, std::string(4000, 'z'), "application/zip", {}, HttpReply::Mode::Truncated}},
        {"no archive", "", {200, "this is no zip file"}},
    };
    // The cases share one page folder that is not reset between them, so each also starts from
    // what the previous failure left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/start.zip", c.reply);
        // Three readings of the address: "-" stores an empty setting, an empty string stores the
        // local server's URL, and anything else, such as the ftp address, is stored as it stands.
        SetAddress(c.address == "-" ? "" : c.address.empty() ? server.url("/start.zip") : c.address);
        EXPECT_FALSE(startpage::DownloadStartPage());
        ExpectOldPageKept();
        EXPECT_EQ(startpage::ShownPagePath(), page + "/work_sklite.html");
    }
    // Without a page of its own the resource folder's page is shown.
    fs::remove(page + "/work_sklite.html");
    // The fallback is only a path: ShownPagePath turns to the resource folder once the page folder
    // has no work_sklite.html, even though other files remain in it.
    EXPECT_EQ(startpage::ShownPagePath(), QXFileSystem::GetSystemResourceFolder() + "Startpage/work_sklite.html");
}

TEST_F(StartPageTest, EntriesThatClimbOutOfTheFolderAreSkipped)
{
    const std::string outside = QXFileSystem::GetTempFolder() + "escaped.txt";
    // The second name starts inside the folder but reduces to ../../escaped.txt, so checking only
    // for a leading ".." would miss it. The good entry comes last to show that the bad ones are
    // passed over without ending the unpacking.
    Serve({{"../escaped.txt", "x"},
           {"sub/../../../escaped.txt", "x"},
           {"work_sklite.html", "<p>new</p>"}});
    EXPECT_TRUE(startpage::DownloadStartPage());
    EXPECT_EQ(Read(page + "/work_sklite.html"), "<p>new</p>");
    EXPECT_FALSE(Exists(outside));
    EXPECT_FALSE(Exists(QXFileSystem::GetSystemDataFolder() + "escaped.txt"));
    // The two checks above name likely landing places; this sweep finds the file anywhere else
    // below the test's root.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().filename(), "escaped.txt") << entry.path();
}

TEST_F(StartPageTest, AStaleUnpackFolderDoesNotMixIntoTheNewPage)
{
    // Were the archive unpacked over this leftover, stale.html would move into the page folder
    // along with the new page.
    Write(startpage::UnpackFolder() + "/stale.html", "left by a crash");
    Serve({{"work_sklite.html", "<p>new</p>"}});
    EXPECT_TRUE(startpage::DownloadStartPage());
    EXPECT_FALSE(Exists(page + "/stale.html"));
}

TEST_F(StartPageTest, TheProxyFollowsTheSettings)
{
    CGlobalSet& settings = *CGlobalSet::Instance();
    settings.SetProxyAddr("proxy.test");
    settings.SetProxyPort(3128);
    settings.SetProxyUserName("alice");
    settings.SetProxyPswd("secret");
    struct Case {
        bool useProxy;
        const char* address;
        const char* proxyText;
        int access;
    } cases[] = {
        {true, "https://pages.test/s.zip", "https=http://proxy.test:3128", 3},
        {true, "http://pages.test/s.zip", "http=http://proxy.test:3128", 3},
        {false, "https://pages.test/s.zip", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        settings.SetUseProxy(c.useProxy);
        UrlParts url;
        ASSERT_TRUE(ParseUrl(c.address, url));
        const CAsnycHttp http = startpage::MakeClient(url, settings);
        EXPECT_EQ(http.GetProxyText(), c.proxyText);
        EXPECT_EQ(http.GetAccessType(), c.access);
        // The user name and password are expected in the row without a proxy too, so MakeClient
        // passes them on whatever the switch says.
        EXPECT_EQ(http.GetOptions().proxyUser, "alice");
        EXPECT_EQ(http.GetOptions().proxyPassword, "secret");
        EXPECT_EQ(http.GetOptions().connectTimeout, std::chrono::milliseconds(5000));
    }
}

TEST_F(StartPageTest, OnlyWebLinksOfThePageOpenAndNothingLeavesThePageFolder)
{
    std::vector<std::string> opened;
    // Records the address in place of opening it, so no browser starts during the test.
    weblink::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Write(root + "/elsewhere.html", "<p>elsewhere</p>");
    SetAddress("");
    CStartupView view;
    view.OnInitialUpdate();
    // Just the https link may reach the opener. The script, the file URL and the climbing path
    // must be dropped without a call, and none of the four may change the page shown.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "https://pages.test/x", "../../elsewhere.html"})
        emit view.GetBrowser()->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(opened, std::vector<std::string>{"https://pages.test/x"});
    EXPECT_TRUE(view.GetBrowser()->toPlainText().contains(QLatin1String("old page")));
}

TEST_F(StartPageTest, KeysThatWouldReloadOrBrowseAreConsumedAndF1ShowsItsHelp)
{
    SetAddress("");
    CStartupView view;
    std::vector<UINT> help;
    view.SetHelp([&](UINT id) { help.push_back(id); });
    view.OnInitialUpdate();
    const auto consumed = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        // The filter is called directly, so its answer can be read: true means that Qt would not
        // pass the key on to the browser.
        return view.eventFilter(view.GetBrowser(), &press);
    };
    EXPECT_TRUE(consumed(Qt::Key_H, Qt::ShiftModifier | Qt::ControlModifier));
    // The keypad modifier comes on top of Shift and Ctrl here, so the match must tolerate it.
    EXPECT_TRUE(consumed(Qt::Key_8, Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_TRUE(consumed(Qt::Key_F5, Qt::NoModifier));
    EXPECT_TRUE(consumed(Qt::Key_F1, Qt::NoModifier));
    // The same letter without Shift is left to the browser, as is plain scrolling with the arrow
    // key.
    EXPECT_FALSE(consumed(Qt::Key_H, Qt::ControlModifier));
    EXPECT_FALSE(consumed(Qt::Key_Down, Qt::NoModifier));
    // One entry after all six keys shows that F1 alone asks for help, and that the other consumed
    // keys do nothing here.
    EXPECT_EQ(help, std::vector<UINT>{CStartupView::kHelpContext});
}

TEST(StartPageEvents, DeviceAndWorkspaceEventsPostByTheTable)
{
    // A message of 0 means that nothing is posted. For kind 265 the pairs probe both edges of a
    // range: 224 and 240 give 0, while their neighbours 223 and 241 are relayed.
    struct Case {
        int kind;
        int subKind;
        UINT message;
    } cases[] = {
        {265, 224, 0},   {265, 240, 0},   {265, 223, CStartupView::kRelay}, {265, 241, CStartupView::kRelay},
        {266, 161, CStartupView::kRelay}, {266, 165, CStartupView::kRelay}, {266, 176, CStartupView::kRelay},
        {266, 163, CStartupView::kConnectUnlessOpening}, {266, 162, 0}, {267, 1, 0}, {1281, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStartupView::MessageForEvent(c.kind, c.subKind), c.message) << c.kind << "/" << c.subKind;
}

TEST_F(StartPageTest, TheClosingWorkspaceInformsTheDesignSideOnceAndConnectionsStayInert)
{
    SetAddress("");
    auto workspaces = std::make_unique<RecordedWorkspaces>();
    // Taken before the move below, which empties the unique_ptr but leaves the object where it is.
    RecordedWorkspaces& recorded = *workspaces;
    CStartupView view(nullptr, std::move(workspaces));
    view.OnInitialUpdate();
    // The connection is not made within OnInitialUpdate but by a later event, hence the wait.
    ASSERT_TRUE(uitest::waitUntil([&] { return view.IsConnected(); }));
    EXPECT_TRUE(view.GetWatchedIds().empty());
    EXPECT_EQ(view.DispatchElementEvent(CStartupView::kClickEvent, "get_sketch_edition"), 0);

    EventDispatcher::Instance()->DoAfter(266, 163, nullptr, nullptr);
    EventDispatcher::Instance()->DoAfter(265, 230, nullptr, nullptr);
    // Two events went out, and together they may cause just one call. It is checked without a
    // wait, so the call has to happen within DoAfter.
    EXPECT_EQ(recorded.closings, 1);
}

TEST_F(StartPageTest, ARecentWorkspaceOpensOnlyWhenListedAndConfirmed)
{
    SetAddress("");
    auto workspaces = std::make_unique<RecordedWorkspaces>();
    RecordedWorkspaces& recorded = *workspaces;
    // Each entry has two identifiers. Callers name the first, and the view must look up the
    // second: 21 has to open as {21, 22}.
    recorded.recent = {{QXGuid2(11), QXGuid2(12), "campus", "/w/campus"}, {QXGuid2(21), QXGuid2(22), "lab", "/w/lab"}};
    CStartupView view(nullptr, std::move(workspaces));

    // An identifier that is not in the list is dropped before the user is asked anything.
    view.OpenRecentBaseline(QXGuid2(99));
    EXPECT_EQ(recorded.confirms, 0);

    recorded.confirm = false;
    view.OpenRecentBaseline(QXGuid2(21));
    EXPECT_EQ(recorded.confirms, 1);
    EXPECT_TRUE(recorded.opened.empty());

    // While it opens, a connect request is ignored.
    recorded.confirm = true;
    // OnInitialUpdate was never called on this view, so it is still unconnected and a connection
    // made by this message would show.
    recorded.duringConfirm = [&] {
        EXPECT_EQ(view.GetOpeningFlag(), 1);
        view.WindowProc(CStartupView::kConnectUnlessOpening, 0, 0);
        EXPECT_FALSE(view.IsConnected());
    };
    view.OpenRecentBaseline(QXGuid2(21));
    EXPECT_EQ(recorded.opened, (std::vector<std::pair<std::int64_t, std::int64_t>>{{21, 22}}));
    EXPECT_EQ(view.GetOpeningFlag(), 0);

    // The identifier travels with the message by value.
    recorded.duringConfirm = nullptr;
    // The message owns the identifier and is handled later by the event loop. The first opening is
    // already recorded, so the wait is for a second one.
    ASSERT_TRUE(platform::PostObject(view.GetHandle(), CStartupView::kOpenRecent, std::make_unique<QXGuid2>(11)));
    ASSERT_TRUE(uitest::waitUntil([&] { return recorded.opened.size() == 2; }));
    EXPECT_EQ(recorded.opened.back(), (std::pair<std::int64_t, std::int64_t>{11, 12}));
}

TEST_F(StartPageTest, TheStartPageIsOneChildTitledStartPage)
{
    SetAddress("");
    QMdiArea area;
    area.show();
    CStartupView* view = startpage::ShowStartPage(&area, nullptr);
    ASSERT_NE(view, nullptr);
    // Given the existing view, the call returns it and adds no second child window.
    EXPECT_EQ(startpage::ShowStartPage(&area, view), view);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().front()->windowTitle(), QStringLiteral("Start Page"));
    EXPECT_TRUE(view->GetBrowser()->toPlainText().contains(QLatin1String("old page")));
    const QImage shot = area.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QStringLiteral(FERRANOX_BUILD_DIR "/startpage.png"));
}

TEST_F(StartPageTest, ClosingTheViewCancelsAStalledRefreshAndKeepsThePage)
{
    server.setReply("/start.zip", HttpReply{200, "x", "application/zip", {}, HttpReply::Mode::Stall});
    SetAddress(server.url("/start.zip"));
    {
        CStartupView view;
        view.OnInitialUpdate();
        // Waiting for the request makes sure that the view closes in the middle of a transfer and
        // not before it began.
        ASSERT_TRUE(uitest::waitUntil([&] { return server.requestCount("/start.zip") == 1; }));
        EXPECT_TRUE(view.IsRefreshing());
    } // closes while the server stalls
    // Checked after the block because the view's destructor has to have ended the refresh and
    // cleared its files.
    ExpectOldPageKept();
}
