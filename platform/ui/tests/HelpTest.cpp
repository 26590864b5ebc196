/*
 * Follows a help request from its numeric ids to the page on screen. HelpMap turns a dialog and
 * control pair, or a context id, into a topic name; HelpWindow resolves that name to a file inside
 * its folder and shows it; HelpService joins the two and creates its window only when a topic is
 * first shown. A topic that cannot be resolved replaces the page with a message and makes the call
 * return false.
 */
#include "platform/ui/HelpMap.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/HelpWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextBrowser>
#include <QUrl>

using namespace platform;

namespace {

const QString kHelp = QStringLiteral(FERRANOX_TEST_DATA "/help");

// The exact pair is tried first, then control 0 of the same dialog, and then the result is empty.
// Dialog 103 has no entry for control 0, so its control 1002 gets nothing, although control 1001
// has a topic.
TEST(HelpMap, ControlThenDialogTopic)
{
    HelpMap map;
    map.SetTopic(102, 1001, "add_device.htm#name");
    map.SetTopic(102, 0, "add_device.htm");
    map.SetTopic(103, 1001, "sub/ping.htm");
    map.SetContextTopic(393220, "sub/ping.htm");
    EXPECT_EQ(map.Topic(102, 1001), "add_device.htm#name");
    EXPECT_EQ(map.Topic(102, 1002), "add_device.htm"); // the dialog's own topic
    EXPECT_EQ(map.Topic(103, 1002), "");
    EXPECT_EQ(map.Topic(104, 1001), "");
    EXPECT_EQ(map.ContextTopic(393220), "sub/ping.htm");
    EXPECT_EQ(map.ContextTopic(1), "");
    EXPECT_FALSE(map.IsEmpty());
    EXPECT_TRUE(HelpMap().IsEmpty());
}

// A topic may carry an anchor, backslashes or a "file.chm::/" prefix; these are taken off or
// converted before the lookup. What remains must name an existing file below the folder.
TEST(HelpWindow, ResolvesTopicsInsideTheFolderOnly)
{
    HelpWindow w(kHelp);
    // Results are compared with the canonical folder, so the test also holds where the data folder
    // is reached through a symbolic link.
    const QString root = QDir(kHelp).canonicalPath();
    struct Case {
        const char* topic;
        const char* file; // relative to the folder; null: refused
        const char* anchor;
    };
    const Case cases[] = {
        {"add_device.htm", "add_device.htm", ""},
        {"sub/ping.htm#result", "sub/ping.htm", "result"},
        {"sub\\ping.htm", "sub/ping.htm", ""},
        {"Deskhall.chm::/add_device.htm", "add_device.htm", ""},
        {"missing.htm", nullptr, nullptr},
        {"../outside.htm", nullptr, nullptr},
        {"sub/../../outside.htm", nullptr, nullptr},
        {"/etc/passwd", nullptr, nullptr},
        {"sub", nullptr, nullptr}, // a folder is no topic
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Starts with a value no case expects, so a topic without an anchor passes only if
        // ResolveTopic() really clears it.
        QString anchor = "unset";
        const QString got = w.ResolveTopic(c.topic, &anchor);
        if (c.file) {
            EXPECT_EQ(got, root + "/" + c.file) << c.topic;
            EXPECT_EQ(anchor, c.anchor) << c.topic;
        } else {
            EXPECT_TRUE(got.isEmpty()) << c.topic;
        }
    }
}

TEST(HelpService, ShowsTheMappedTopicAndAMessageForAMissingOne)
{
    HelpService help(kHelp);
    help.Map().SetTopic(102, 1001, "add_device.htm#name");
    help.Map().SetContextTopic(393220, "sub/ping.htm");
    EXPECT_EQ(help.Window(), nullptr);

    EXPECT_TRUE(help.ShowControlHelp(102, 1001));
    HelpWindow* w = help.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->Browser()->toPlainText().contains("Enter the device name."));

    // The unsigned argument selects the overload for context ids; the one for QString further down
    // takes a topic name directly.
    EXPECT_TRUE(help.HtmlHelp(393220u));
    EXPECT_TRUE(w->CurrentFile().endsWith("sub/ping.htm"));
    EXPECT_TRUE(w->Browser()->toPlainText().contains("Ping a Device"));

    // A failed topic also clears the current file, so the earlier page is no longer reported as
    // shown.
    EXPECT_FALSE(help.HtmlHelp(QString("gone.htm")));
    EXPECT_TRUE(w->CurrentFile().isEmpty());
    EXPECT_TRUE(w->Browser()->toPlainText().contains("The help topic \"gone.htm\" could not be found"));

    EXPECT_FALSE(help.HtmlHelp(7u)); // no topic for this id
    EXPECT_FALSE(help.ShowControlHelp(999, 1));
    EXPECT_EQ(help.Window(), w); // one window for all topics
}

// Emitting the browser's signal stands in for a mouse click. The first link leads from the top
// folder into "sub"; from there one ".." would reach the top again, and the second leaves the
// folder, so it is refused.
TEST(HelpWindow, LinksStayInTheFolder)
{
    HelpWindow w(kHelp);
    ASSERT_TRUE(w.ShowTopic("add_device.htm"));
    emit w.Browser()->anchorClicked(QUrl("sub/ping.htm#result"));
    EXPECT_TRUE(w.CurrentFile().endsWith("sub/ping.htm"));
    emit w.Browser()->anchorClicked(QUrl("../../outside.htm"));
    EXPECT_TRUE(w.CurrentFile().isEmpty());
    EXPECT_FALSE(w.Browser()->toPlainText().contains("Not a help topic"));
}

// A missing folder does not stop the construction; it shows only when a topic is asked for.
TEST(HelpWindow, MissingFolderShowsTheMessage)
{
    HelpWindow w("/no/such/help/folder");
    EXPECT_FALSE(w.ShowTopic("add_device.htm"));
    EXPECT_TRUE(w.Browser()->toPlainText().contains("could not be found"));
}

} // namespace
