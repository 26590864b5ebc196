// The updater program's command words, run as a real process from a copy
// placed in an installation's bin folder.
#include "update/tests/UpdateFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include "outside/basekit/EditionNames.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/Process.h"
#include "update/UpdatePaths.h"

// Adds a copy of the real updater and a script in place of the main program, so tests can tell
// from files alone what was installed and what was started.
class UpdaterProgram : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The updater works out its installation from its own path, so it has to run from this bin
        // folder. The base SetUp must have created that folder before.
        fs::copy_file(UPDATER_EXE, bin + "updater");
        // The main program stands in as a script that records its arguments.
        Write(bin + "mapstudio", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/started.txt\"\n");
        ::chmod((bin + "mapstudio").c_str(), 0755);
    }

    // Waits up to 60 seconds for the updater and returns its exit code. The checks are EXPECTs, so
    // a caller can still put things back after a failure.
    int RunUpdater(const std::vector<std::string>& args)
    {
        const platform::ProcessResult r =
            platform::runProcess(bin + "updater", args, std::chrono::seconds(60));
        EXPECT_TRUE(r.started) << r.error;
        EXPECT_TRUE(r.finished);
        return r.exitCode;
    }
    // The main program runs detached: wait a little for its trace.
    std::string Started()
    {
        // The started program makes the file before it writes its line.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string text;
        // Polls in steps of 20 ms for at most 5 seconds and returns empty text if nothing was
        // started. Tests that expect no start look for the file after a short wait instead.
        while ((text = Read(bin + "started.txt")).empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return text;
    }
    // Leaves sp1 unpacked and waiting, with Count at 1, but not installed. The updater process
    // finds it through the files in Updates.
    void Unpack(const std::map<std::string, std::string>& entries)
    {
        MakePack("sp1.zip", entries);
        Offer({"sp1.zip"});
        std::string notes;
        ASSERT_TRUE(Fetch(notes));
    }
};

TEST_F(UpdaterProgram, PlainStartInstallsAndStartsTheMainProgram)
{
    Unpack({{"sp1/bin/new.dat", "new"}});
    EXPECT_EQ(RunUpdater({}), 0);
    EXPECT_EQ(Read(bin + "new.dat"), "new");
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "0");
    // The script's echo adds the line break to the argument it was given.
    EXPECT_EQ(Started(), "from_auto_check_update\n");
}

TEST_F(UpdaterProgram, UpdateWordInAnyCaseStartsTheMainProgram)
{
    // Nothing is waiting here, and that is still a success: the main program starts all the same.
    EXPECT_EQ(RunUpdater({"UPDATE"}), 0);
    EXPECT_EQ(Started(), "from_auto_check_update\n");
}

TEST_F(UpdaterProgram, RunningMainProgramGetsNothingInstalled)
{
    Unpack({{"sp1/bin/new.dat", "new"}});
    // RunModel selects the edition whose mutex name the updater looks for, so it must match the 2
    // passed to MainProgramMutexName below.
    CConf(root + "conf/fix_Graphics.ini").SetValue("global", "RunModel", 2);
    // Owning the mutex makes this test look like a running main program until the object is
    // destroyed at the end.
    platform::NamedMutex running(EditionNames::MainProgramMutexName(2));
    ASSERT_TRUE(running.isOwned());
    // A running main program is no error. The updater leaves the pack in the queue and still
    // starts the program.
    EXPECT_EQ(RunUpdater({"now"}), 0);
    EXPECT_FALSE(fs::exists(bin + "new.dat"));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");
    EXPECT_EQ(Started(), "from_auto_check_update\n");
}

TEST_F(UpdaterProgram, UninstallUndoesAndStartsNothing)
{
    Unpack({{"sp1/bin/new.dat", "new"}});
    // The install happens in this process and the undo in the updater, which has just
    // uninstall_list.txt to go by.
    ASSERT_TRUE(facade.Update());
    EXPECT_EQ(RunUpdater({"Uninstall"}), 0);
    EXPECT_FALSE(fs::exists(bin + "new.dat"));
    EXPECT_FALSE(fs::exists(updates + "uninstall_list.txt"));
    // A program started by mistake would run detached, so it gets a moment to leave its trace
    // before the check that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(bin + "started.txt"));
}

TEST_F(UpdaterProgram, CheckByBlockUnpacksWithoutInstalling)
{
    // The pack is only published here; the updater itself has to check, download and unpack it.
    MakePack("sp1.zip", {{"sp1/bin/new.dat", "new"}});
    Offer({"sp1.zip"});
    EXPECT_EQ(RunUpdater({"chk_by_block"}), 0);
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");
    EXPECT_TRUE(fs::exists(updates + "sp1/bin/new.dat"));
    EXPECT_FALSE(fs::exists(bin + "new.dat"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(bin + "started.txt"));
}

TEST_F(UpdaterProgram, SecondUpdaterRefusesAndTouchesNothing)
{
    Unpack({{"sp1/bin/new.dat", "new"}});
    // No RunModel was written, and the updater then works as model 0, whose name is taken here.
    platform::NamedMutex first(UpdatePaths::UpdaterMutexName(0));
    ASSERT_TRUE(first.isOwned());
    // Exit code 1 sets this refusal apart from the case of a running main program, which ends with
    // 0 and starts it again.
    EXPECT_EQ(RunUpdater({}), 1);
    EXPECT_FALSE(fs::exists(bin + "new.dat"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(bin + "started.txt"));
}

TEST_F(UpdaterProgram, WithoutWriteAccessToTheInstallationItRefuses)
{
    // Permission bits do not hold back the superuser, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every folder";
    ::chmod(root.c_str(), 0555);
    // Just the root folder lost its write permission; bin below it is still writable, so the
    // updater must have looked at the root. The permission comes back right after, so the
    // temporary folder can be cleared.
    EXPECT_EQ(RunUpdater({}), 1);
    ::chmod(root.c_str(), 0755);
    EXPECT_FALSE(fs::exists(bin + "started.txt"));
}

TEST(UpdaterNames, FoldersAndEditionNames)
{
    // The root is the folder above the one that holds the program. "/updater" has no folder above
    // its own and a bare "updater" has none at all, so both give empty paths.
    const UpdatePaths p = UpdatePaths::FromExecutable("/opt/ferranox/bin/updater");
    EXPECT_EQ(p.programFolder, "/opt/ferranox/bin/");
    EXPECT_EQ(p.root, "/opt/ferranox/");
    EXPECT_EQ(p.updateFolder(), "/opt/ferranox/Updates/");
    EXPECT_TRUE(UpdatePaths::FromExecutable("/updater").empty());
    EXPECT_TRUE(UpdatePaths::FromExecutable("updater").empty());

    // Each row holds the model, the updater's mutex name and the main program's. The updater name
    // differs for each model here, while models 0, 1 and 3 share one main program name and 2 has
    // its own.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "Global\\Ferranox Toolroom", "Global\\Ferranox Deskhall"},
        {1, "Global\\Ferranox Toolroom Trade Edition", "Global\\Ferranox Deskhall"},
        {2, "Global\\Ferranox Toolroom Solo Edition", "Global\\Ferranox Deskhall Solo Edition"},
        {3, "Global\\Ferranox Toolroom Sketch Edition", "Global\\Ferranox Deskhall"},
    };
    for (const auto& [model, own, main] : cases) {
        EXPECT_EQ(UpdatePaths::UpdaterMutexName(model), own);
        EXPECT_EQ(EditionNames::MainProgramMutexName(model), main);
    }
}
