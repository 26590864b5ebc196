/*
 * Exercises CConf on real files below the fixture's temporary home: finding the file, reading and
 * writing keys, removing sections and refusing bad writes. Several tests compare the whole text of
 * the file, so key order, blank lines and comments count too. No flush or close stands between a
 * write and the next look at the file, so a setter must have stored its value when it returns.
 */
#include "outside/basekit/CConf.h"

#include "FerranoxHomeFixture.h"

namespace {

using CConfTest = FerranoxHomeFixture;

TEST_F(CConfTest, BareNamesLiveInTheSystemConfigurationFolderWhateverTheirCase)
{
    const std::string conf = QXFileSystem::GetSystemConfFolder();
    Write(conf + "qxtools.ini", "[tools]\nPuTTY=putty.exe\"-telnet $(ManagementIP)\nWeb=NULL\"http://$(ManagementIP)\n");
    CConf tools("QXTools.ini");
    EXPECT_EQ(tools.GetFileName(), conf + "qxtools.ini");
    // Sections and keys are matched without regard to case, but the list gives the keys as the
    // file spells them.
    EXPECT_EQ(tools.GetIniSectionAllKey("TOOLS"), (std::vector<std::string>{"PuTTY", "Web"}));
    EXPECT_EQ(tools.GetStringValue("tools", "web", ""), "NULL\"http://$(ManagementIP)");

    // A path with a folder is taken as it stands.
    CConf user(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    EXPECT_EQ(user.GetFileName(), QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
}

TEST_F(CConfTest, WritesGoStraightToTheFileInOrder)
{
    const std::string path = QXFileSystem::GetCurrentUserFolder() + "graphics.ini";
    CConf conf(path);  // the folder does not exist yet
    // A missing file reads as the default, and the first SetValue has to create both folder and
    // file.
    EXPECT_EQ(conf.GetIntValue("global", "AutoSave", -1), -1);
    EXPECT_TRUE(conf.SetValue("global", "AutoSave", 15));
    EXPECT_TRUE(conf.SetValue("KelMap", "ShowTip", false));
    // A string literal converts to bool more readily than to std::string, so without a fitting
    // overload this would be stored as 1. The expected text has b=2.
    EXPECT_TRUE(conf.SetValue("tools", "b", "2"));
    EXPECT_TRUE(conf.SetValue("tools", "a", std::string("1")));
    // New sections go to the end after a blank line, and keys stay in the order of writing, b
    // before a.
    EXPECT_EQ(Read(path), "[global]\nAutoSave=15\n\n[KelMap]\nShowTip=0\n\n[tools]\nb=2\na=1\n");

    // Another object on the same file sees the writes, and its own writes are
    // seen back here.
    CConf other(path);
    EXPECT_EQ(other.GetIntValue("GLOBAL", "autosave", 0), 15);
    EXPECT_FALSE(other.GetBoolValue("kelmap", "showtip", true));
    EXPECT_TRUE(other.SetValue("global", "AutoSave", 30));
    // conf was in use before other wrote 30, so it must notice the change and not answer 15 from
    // memory.
    EXPECT_EQ(conf.GetIntValue("global", "AutoSave", 0), 30);
}

TEST_F(CConfTest, RemovingASectionAndRewritingItKeepsTheRest)
{
    const std::string path = Write(home + "/t.ini", "; tools of the user\n[tools]\nx=1\ny=2\n[other]\nk=v\n");
    CConf conf(path);
    EXPECT_TRUE(conf.RemoveSection("Tools"));
    // The section is already gone, so the second removal reports false.
    EXPECT_FALSE(conf.RemoveSection("tools"));
    // The keys return in reverse order, which shows that the section is built anew at the end of
    // the file. The comment above the old section stays where it was.
    EXPECT_TRUE(conf.SetValue("tools", "y", "2"));
    EXPECT_TRUE(conf.SetValue("tools", "x", "1"));
    EXPECT_EQ(conf.GetIniSectionAllKey("tools"), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(Read(path), "; tools of the user\n[other]\nk=v\n\n[tools]\ny=2\nx=1\n");
    EXPECT_TRUE(conf.RemoveKey("other", "K"));
    EXPECT_FALSE(conf.HasKey("other", "k"));
}

TEST_F(CConfTest, StringValuesAreCutToTheBuffer)
{
    const std::string path = Write(home + "/s.ini", "[s]\nlong=abcdefghij\n");
    CConf conf(path);
    char buf[5];
    // Five bytes hold four characters and the terminator. The result counts the characters copied,
    // not the ten in the file.
    EXPECT_EQ(conf.GetStringValue("s", "long", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(conf.GetStringValue("s", "missing", buf, sizeof buf, "default"), 4);
    EXPECT_STREQ(buf, "defa");
    // With size 0 there is no room even for the terminator.
    EXPECT_EQ(conf.GetStringValue("s", "long", buf, 0), 0);
    char wide[1024];
    EXPECT_EQ(conf.GetStringValue("s", "long", wide, sizeof wide), 10);
    EXPECT_STREQ(wide, "abcdefghij");
}

TEST_F(CConfTest, FailedWritesChangeNothing)
{
    const std::string path = Write(home + "/ro/r.ini", "[s]\nk=1\n");
    CConf conf(path);
    // A line break in a value would start a new line in the file, so the write is refused.
    EXPECT_FALSE(conf.SetValue("s", "k", "two\nlines"));
    // The folder loses its write permission, not the file, so the failure expected below rests on
    // the write having to create or replace an entry in that folder.
    std::filesystem::permissions(home + "/ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = ::access((home + "/ro").c_str(), W_OK) == 0;  // root writes anyway
    if (!writable) {
        EXPECT_FALSE(conf.SetValue("s", "k", 2));
        EXPECT_EQ(conf.GetIntValue("s", "k", 0), 1);  // the value that is in the file
    }
    // Given back so that the fixture can delete the folder at the end.
    std::filesystem::permissions(home + "/ro", std::filesystem::perms::owner_all);
    EXPECT_EQ(Read(path), "[s]\nk=1\n");

    // The length is passed because a plain C string would end at the NUL: 3 characters, the NUL
    // and 4 more make 8.
    const std::string binary = Write(home + "/bin.ini", std::string("[s]\0k=1\n", 8));
    CConf broken(binary);
    EXPECT_FALSE(broken.IsReadable());
    EXPECT_EQ(broken.GetIntValue("s", "k", 9), 9);
    // A file that could not be read must not be overwritten either, or its contents would be lost.
    EXPECT_FALSE(broken.SetValue("s", "k", 3));
    EXPECT_EQ(Read(binary), std::string("[s]\0k=1\n", 8));
}

} // namespace
