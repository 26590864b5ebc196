// Installing unpacked packs, discarding them and undoing installs.
#include "update/tests/UpdateFixture.h"

#include <sys/stat.h>


using Install = UpdateFixture;

namespace {

// Builds the expected undo list. The first two characters of a line are its kind and the comma,
// and the root goes in after them: "1,bin/new.dat" becomes "1," + root + "bin/new.dat". A line
// needs at least two characters, or substr(2) throws.
std::string listOf(const std::string& root, std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l.substr(0, 2) + root + l.substr(2) + "\r\n";
    return text;
}

} // namespace

TEST_F(Install, CopiesOverTheRootAndRecordsWhatItCreated)
{
    Write(root + "bin/old.dat", "old");
    // The entries cover an overwritten file, a new file in an existing folder, a new file below
    // two new folders, and the note that stays out of the installation.
    MakePack("sp1.zip", {{"sp1/bin/old.dat", "replaced"},
                         {"sp1/bin/new.dat", "new"},
                         {"sp1/plugins/deep/p.so", "plugin"},
                         {"sp1/update_note.txt", "notes"}});
    Offer({"sp1.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    ASSERT_TRUE(facade.Update());

    EXPECT_EQ(Read(root + "bin/old.dat"), "replaced");
    EXPECT_EQ(Read(root + "bin/new.dat"), "new");
    EXPECT_EQ(Read(root + "plugins/deep/p.so"), "plugin");
    EXPECT_FALSE(fs::exists(root + "update_note.txt"));
    EXPECT_FALSE(fs::exists(updates + "sp1")); // emptied and removed
    // The queue is empty again, but LastSpIndex stays at 0 so that the installed pack is not
    // offered a second time.
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "0");
    // Overwritten files and existing folders are not listed; a folder after its contents.
    EXPECT_EQ(Read(updates + "uninstall_list.txt"),
              listOf(root, {"1,bin/new.dat", "1,plugins/deep/p.so", "0,plugins/deep/", "0,plugins/"}));

    // The order of the list matters here, because a folder is removed just when it is empty: first
    // p.so goes, then plugins/deep/, then plugins/.
    ASSERT_TRUE(facade.Uninstall());
    EXPECT_FALSE(fs::exists(root + "bin/new.dat"));
    EXPECT_FALSE(fs::exists(root + "plugins"));
    EXPECT_EQ(Read(root + "bin/old.dat"), "replaced"); // overwritten files are not restored
    EXPECT_TRUE(fs::exists(root + "bin"));
    EXPECT_FALSE(fs::exists(updates + "uninstall_list.txt"));
    // The two lists fetched from the server go as well, while update_local.ini stays with its
    // LastSpIndex, so undoing an install does not offer the pack again.
    EXPECT_FALSE(fs::exists(updates + "sp_dirs.ini"));
    EXPECT_FALSE(fs::exists(updates + "update_server.ini"));
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "0");
    EXPECT_FALSE(facade.Uninstall()); // no undo list any more
}

TEST_F(Install, TwoPacksWithTheSameNewFileListItOnce)
{
    // sp1 creates shared.txt and so lists it. When sp2 is installed the file exists already, which
    // makes it an overwrite that adds no line; the later pack's content wins.
    MakePack("sp1.zip", {{"sp1/shared.txt", "1"}});
    MakePack("sp2.zip", {{"sp2/shared.txt", "2"}});
    Offer({"sp1.zip", "sp2.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    ASSERT_TRUE(facade.Update());
    EXPECT_EQ(Read(root + "shared.txt"), "2");
    EXPECT_EQ(Read(updates + "uninstall_list.txt"), listOf(root, {"1,shared.txt"}));
}

TEST_F(Install, ReadOnlyFileIsSkippedAndStaysInThePack)
{
    Write(root + "locked.txt", "old");
    ::chmod((root + "locked.txt").c_str(), 0444);
    MakePack("sp1.zip", {{"sp1/locked.txt", "new"}, {"sp1/free.txt", "free"}});
    Offer({"sp1.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    // The capture starts after Fetch, so it holds what Update logs and nothing from the download.
    UpdateLogCapture log;
    EXPECT_TRUE(facade.Update());
    const std::string expected = "New " + updates + "sp1/locked.txt can not update old " + root + "locked.txt.";
    EXPECT_NE(log.Take().find(expected), std::string::npos);
    EXPECT_EQ(Read(root + "locked.txt"), "old");
    EXPECT_EQ(Read(root + "free.txt"), "free");
    // The refused file remains in the pack folder, yet Count drops to 0. A read-only target does
    // not fail the pack, and Update will not try it again.
    EXPECT_TRUE(fs::exists(updates + "sp1/locked.txt"));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
}

TEST_F(Install, PackThatCannotBeInstalledLeavesTheInstallationAsItWas)
{
    // The pack mixes an overwrite, a new file and a file whose place is taken by a folder. The
    // last one fails the pack, and the other two must then leave no trace in the installation.
    Write(root + "a_existing.txt", "before");
    fs::create_directories(root + "z_blocker"); // a folder where the pack has a file
    // The content keeps the folder from being empty and shows that a failed install does not clear
    // it away.
    Write(root + "z_blocker/keep.txt", "keep");
    MakePack("sp1.zip", {{"sp1/a_existing.txt", "after"}, {"sp1/b_new.txt", "new"}, {"sp1/z_blocker", "file"}});
    MakePack("sp2.zip", {{"sp2/later.txt", "later"}});
    Offer({"sp1.zip", "sp2.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    EXPECT_FALSE(facade.Update());

    EXPECT_EQ(Read(root + "a_existing.txt"), "before");
    EXPECT_FALSE(fs::exists(root + "b_new.txt"));
    EXPECT_EQ(Read(root + "z_blocker/keep.txt"), "keep");
    EXPECT_FALSE(fs::exists(root + "later.txt")); // later packs wait behind it
    // Both packs still wait, whole.
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "2");
    EXPECT_EQ(Local("UNZIP_DIRS", "SpDir0"), "sp1");
    // The new file is back in the pack folder, or never left it, so a later attempt has all it
    // needs without another download.
    EXPECT_EQ(Read(updates + "sp1/b_new.txt"), "new");

    // With the obstacle gone, the second Update works from the same queue: sp1 first, then sp2,
    // and Count falls from 2 to 0.
    fs::remove_all(root + "z_blocker");
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(Read(root + "a_existing.txt"), "after");
    EXPECT_EQ(Read(root + "later.txt"), "later");
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
}

TEST_F(Install, PackWithoutItsFolderInstallsNothing)
{
    // The pack's folder name comes from the archive name, here "sp1", and no entry lies under it.
    MakePack("sp1.zip", {{"other/x.txt", "x"}});
    Offer({"sp1.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    // With no note found, just the two line breaks of this pack remain.
    EXPECT_EQ(notes, "\r\n\r\n");
    // A pack with nothing to copy is not an error; it simply leaves the queue.
    EXPECT_TRUE(facade.Update());
    EXPECT_FALSE(fs::exists(root + "x.txt"));
    EXPECT_FALSE(fs::exists(root + "other"));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
}

TEST_F(Install, DeletePatchDiscardsAndOffersThePacksAgain)
{
    MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
    MakePack("sp2.zip", {{"sp2/b.txt", "b"}});
    Offer({"sp1.zip", "sp2.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    EXPECT_TRUE(facade.DeletePatch());
    EXPECT_FALSE(fs::exists(updates + "sp1"));
    EXPECT_FALSE(fs::exists(updates + "sp2"));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
    // Taking both packs had set the index to 1, and discarding two steps it back by two: 1 - 2 =
    // -1.
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "-1");
    int first = 5;
    int last = 0;
    // From index -1 the check starts at 0 again and ends at 2 - 1 = 1. The start values 5 and 0
    // differ from both results.
    EXPECT_TRUE(facade.Check(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
}

TEST_F(Install, DeletePatchWithoutLastIndexLeavesItUnwritten)
{
    CConf local(updates + "update_local.ini");
    // The queue is written by hand: one waiting pack whose folder does not exist, and no
    // LastSpIndex. The missing folder does not fail DeletePatch, and the absent index is not
    // turned into a number.
    local.SetValue("UNZIP_DIRS", "Count", 1);
    local.SetValue("UNZIP_DIRS", "SpDir0", "gone");
    EXPECT_TRUE(facade.DeletePatch());
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "<none>");
}

TEST_F(Install, UninstallRemovesOnlyWhatLiesInsideTheInstallation)
{
    const std::string outside = temp.file("outside.txt");
    Write(outside, "not ours");
    Write(root + "made.txt", "made");
    fs::create_directories(root + "full");
    Write(root + "full/user.txt", "user");
    // The five lines are a file outside the root, a file of the installation, a folder that still
    // holds something, a folder outside the root marked as a file, and a line with no path.
    // Uninstall skips what it may not remove and still returns true.
    Write(updates + "uninstall_list.txt", "1," + outside + "\r\n1," + root + "made.txt\r\n0," + root
                                              + "full/\r\n1,/tmp\r\n1\r\n");
    EXPECT_TRUE(facade.Uninstall());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(root + "made.txt"));
    EXPECT_TRUE(fs::exists(root + "full/user.txt")); // only an empty folder goes
}

TEST_F(Install, StartProgramComesFromTheServerListInsideTheProgramFolder)
{
    Write(bin + "deskhall", "#!/bin/sh\n");
    ::chmod((bin + "deskhall").c_str(), 0755);
    // This file has no execute permission, which is what makes it a refused name below.
    Write(bin + "notes.txt", "not a program");
    // Anything but a program of the program folder starts the default, with a log line.
    for (const char* refused : {"../../bin/sh", "/bin/sh", "missing", "notes.txt", "."}) {
        SCOPED_TRACE(refused);
        UpdateLogCapture log;
        // Each name needs a fresh facade, because GetStartExe keeps a program once it has found
        // one.
        TestFacade f;
        f.programFolder = bin;
        f.SetUpdateDir(updates);
        // The name is read from the copy of the list in the local Updates folder, so no server
        // takes part in this test.
        Write(updates + "update_server.ini", std::string("[Service_Info]\r\nStartExe=") + refused + "\r\n");
        // The default is returned as a path without looking for the file; this test never creates
        // mapstudio.
        EXPECT_EQ(std::string(f.GetStartExe()), bin + "mapstudio");
        EXPECT_NE(log.Take().find("is not a program of " + bin), std::string::npos);
    }

    TestFacade named;
    named.programFolder = bin;
    named.SetUpdateDir(updates);
    Write(updates + "update_server.ini", "[Service_Info]\r\nStartExe=deskhall\r\n");
    EXPECT_EQ(std::string(named.GetStartExe()), bin + "deskhall");
    // No program named "other" exists, so a fresh facade would fall back to mapstudio here.
    // Getting deskhall shows that the kept value is used.
    Write(updates + "update_server.ini", "[Service_Info]\r\nStartExe=other\r\n");
    EXPECT_EQ(std::string(named.GetStartExe()), bin + "deskhall"); // kept once found
}
