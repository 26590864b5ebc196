// The recent-file list over a real ini profile in a temporary folder.
#include "platform/ui/RecentFileList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A new fixture is built for each test, so each starts with an empty folder and no profile.
class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ini() const { return dir.filePath("profile.ini"); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// With room for three, adding the fourth file pushes out a.xmap, the oldest.
TEST_F(RecentFileListTest, MostRecentFirstDuplicatesFoldedAndLimitKept)
{
    RecentFileList list(ini(), "Recent File List", 3);
    for (const char* name : {"a.xmap", "b.xmap", "c.xmap", "d.xmap"})
        EXPECT_TRUE(list.Add(path(name)));
    EXPECT_EQ(list.GetEntries(), (QStringList{path("d.xmap"), path("c.xmap"), path("b.xmap")}));

    // Another spelling of an entry moves it to the front instead of adding a second one.
    EXPECT_TRUE(list.Add(dir.path() + "/x/../b.xmap"));
    // There is no folder "x", so the path is tidied as text, without a look at the disk. The entry
    // b moves from last to first, and the other two keep their order.
    EXPECT_EQ(list.GetEntries(), (QStringList{path("b.xmap"), path("d.xmap"), path("c.xmap")}));

    // Empty and blank names are refused and leave the list as it was.
    EXPECT_FALSE(list.Add(QString()));
    EXPECT_FALSE(list.Add("   "));
    EXPECT_EQ(list.GetSize(), 3);
}

TEST_F(RecentFileListTest, FilterRefusesPaths)
{
    RecentFileList list(ini(), "Recent File List", 10);
    const QString temp = path("tmp/");
    // The filter sees the full path. It refers to the local string instead of copying it, so that
    // string must live as long as paths are added.
    list.SetFilter([&temp](const QString& p) { return !p.contains(temp); });
    EXPECT_FALSE(list.Add(path("tmp/popup.xmap")));
    EXPECT_TRUE(list.Add(path("kept.xmap")));
    EXPECT_EQ(list.GetEntries(), QStringList{path("kept.xmap")});
}

// Entries are stored under File1, File2 and so on, most recent first. After the removal the
// remaining two move up, and the third key must go too, or the removed file would come back on the
// next read.
TEST_F(RecentFileListTest, StoredInTheProfileSectionAndReadBack)
{
    {
        RecentFileList list(ini(), "Recent File List", 10);
        list.Add(path("one.xmap"));
        list.Add(path("two.xmap"));
        list.Add(path("three.xmap"));
        list.Remove(path("three.xmap"));
    }
    QSettings raw(ini(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Recent File List/File1").toString(), path("two.xmap"));
    EXPECT_EQ(raw.value("Recent File List/File2").toString(), path("one.xmap"));
    EXPECT_FALSE(raw.contains("Recent File List/File3")); // no stale entry past the end

    // Hand-edited profile: a gap, a duplicate and too many entries.
    raw.setValue("Recent File List/File4", path("one.xmap"));
    raw.setValue("Recent File List/File5", path("five.xmap"));
    raw.setValue("Recent File List/File6", path("six.xmap"));
    // Writes the edits to disk, where the next list reads them.
    raw.sync();
    // File3 is missing and is skipped, File4 repeats one.xmap, File5 takes the third and last
    // place, and File6 no longer fits.
    RecentFileList again(ini(), "Recent File List", 3);
    EXPECT_EQ(again.GetEntries(), (QStringList{path("two.xmap"), path("one.xmap"), path("five.xmap")}));
}

TEST_F(RecentFileListTest, MissingFilesStayUntilAnOpenFails)
{
    RecentFileList list(ini(), "Recent File List", 10);
    list.Add(path("gone.xmap")); // never existed
    list.Add(path("here.xmap"));
    // A second list reads the same profile while the first still lives, so each Add() must have
    // saved at once. Reading does not check whether the files exist.
    RecentFileList reread(ini(), "Recent File List", 10);
    EXPECT_EQ(reread.GetSize(), 2);

    QStringList opened;
    const auto open = [&opened](const QString& p) {
        opened << p;
        return QFile::exists(p);
    };
    QFile(path("here.xmap")).open(QIODevice::WriteOnly);
    // The entry added last has index 0. A failed open removes its entry, while an index past the
    // end returns false without calling the function, hence only two opened paths.
    EXPECT_TRUE(list.OpenEntry(0, open));
    EXPECT_FALSE(list.OpenEntry(1, open));
    EXPECT_FALSE(list.OpenEntry(5, open));
    EXPECT_EQ(opened, (QStringList{path("here.xmap"), path("gone.xmap")}));
    EXPECT_EQ(list.GetEntries(), QStringList{path("here.xmap")});
    // The removal reached the profile as well, not just the list in memory.
    EXPECT_EQ(RecentFileList(ini(), "Recent File List", 10).GetSize(), 1);
}

TEST_F(RecentFileListTest, RemoveTakesTheMatchingEntryOnly)
{
    RecentFileList list(ini(), "Recent File List", 10);
    list.Add(path("a.xmap"));
    EXPECT_FALSE(list.Remove(path("b.xmap")));
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_TRUE(list.Remove(path("a.xmap")));
    EXPECT_EQ(list.GetSize(), 0);
}

// An empty list still gives one disabled entry, so the menu is never blank.
TEST_F(RecentFileListTest, MenuShowsNamesAndCarriesCommandIds)
{
    RecentFileList list(ini(), "Recent File List", 10);
    QMenu menu;
    list.FillMenu(menu, nullptr);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_FALSE(menu.actions()[0]->isEnabled());

    QDir(dir.path()).mkdir("other");
    list.Add(path("R&D.xmap"));
    list.Add(path("other/map.xmap"));
    list.Add(path("map.xmap"));
    int chosen = -1;
    // Filling again replaces the earlier content: three actions, not the placeholder plus three.
    list.FillMenu(menu, [&chosen](int i) { chosen = i; });
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    // Two entries share the name map.xmap, so the full path tells them apart, whereas a unique
    // name stands alone. The ampersand in R&D is doubled, since Qt would otherwise take it as a
    // shortcut mark.
    EXPECT_EQ(actions[0]->text().toStdString(), ("&1 " + path("map.xmap")).toStdString());
    EXPECT_EQ(actions[2]->text().toStdString(), "&3 R&&D.xmap");
    EXPECT_EQ(actions[1]->data().toUInt(), ID_FILE_MRU_FIRST + 1);
    // The label counts from 1 but the callback gets the index from 0, so the entry marked 3
    // reports 2.
    actions[2]->trigger();
    EXPECT_EQ(chosen, 2);
}

} // namespace
