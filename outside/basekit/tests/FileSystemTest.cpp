/*
 * Checks where QXFileSystem places its folders and how it copies and deletes them. The fixed
 * folders follow the environment, the user folder also follows the current user, and the workspace
 * folders follow the baseline and project folders set on the shared instance. The fixture discards
 * that instance before and after each test, so a user or workspace set in one does not reach the
 * next. Non-empty folder results end with a slash, so a file name can be appended directly.
 */
#include "outside/basekit/QXFileSystem.h"

#include <algorithm>

#include "FerranoxHomeFixture.h"

namespace {

using FileSystemTest = FerranoxHomeFixture;

TEST_F(FileSystemTest, EveryFixedFolderLiesBelowTheHomeAndEndsWithASlash)
{
    const std::string h = home + "/";
    struct Case {
        std::string folder, expected;
    };
    // The system data folder is data/, beside system/ and not inside it.
    const Case cases[] = {
        {QXFileSystem::GetSystemRootFolder(), h + "system/"},
        {QXFileSystem::GetSystemConfFolder(), h + "system/conf/"},
        {QXFileSystem::GetSystemResourceFolder(), h + "system/resource/"},
        {QXFileSystem::GetSystemLogFolder(), h + "system/log/"},
        {QXFileSystem::GetSystemDataFolder(), h + "data/"},
        {QXFileSystem::GetTempFolder(), h + "temp/"},
        {QXFileSystem::GetUpdatesFolder(), h + "updates/"},
        {QXFileSystem::GetReportFolder(), h + "reports/"},
        {QXFileSystem::GetUserRootFolder(), h + "config/users/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, c.expected);
}

TEST_F(FileSystemTest, WithoutTheHomeFoldersFollowXdg)
{
    ::unsetenv("FERRANOX_HOME");
    ::setenv("XDG_CONFIG_HOME", (home + "/xc").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/xd").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/xk").c_str(), 1);
    ::setenv("FERRANOX_SYSTEM_DIR", (home + "/share").c_str(), 1);
    // Settings, data and temporary files each follow their own XDG variable with ferranox/ added,
    // while FERRANOX_SYSTEM_DIR is used as it stands.
    EXPECT_EQ(QXFileSystem::GetUserRootFolder(), home + "/xc/ferranox/users/");
    EXPECT_EQ(QXFileSystem::GetSystemDataFolder(), home + "/xd/ferranox/data/");
    EXPECT_EQ(QXFileSystem::GetTempFolder(), home + "/xk/ferranox/temp/");
    EXPECT_EQ(QXFileSystem::GetSystemConfFolder(), home + "/share/conf/");
    ::unsetenv("FERRANOX_SYSTEM_DIR");
    // Without the variable a default applies, of which only this part of the path is fixed here.
    EXPECT_NE(QXFileSystem::GetSystemRootFolder().find("share/ferranox/"), std::string::npos);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
}

TEST_F(FileSystemTest, TheUserFolderFollowsTheCurrentUserAndNeverLeavesTheUsersFolder)
{
    // A user name is available even before SetCurrentUser is called.
    EXPECT_FALSE(QXFileSystem::GetCurrentUser().empty());
    QXFileSystem::SetCurrentUser("alice");
    EXPECT_EQ(QXFileSystem::GetCurrentUserFolder(), home + "/config/users/alice/");
    EXPECT_TRUE(QXFileSystem::CreateUserFolder());
    EXPECT_TRUE(std::filesystem::is_directory(home + "/config/users/alice"));

    for (const char* bad : {"../../etc", "..", "a/b"}) {
        QXFileSystem::SetCurrentUser(bad);
        const std::string folder = QXFileSystem::GetCurrentUserFolder();
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(folder.rfind(home + "/config/users/", 0), 0u) << bad;
        EXPECT_EQ(folder.find("/../"), std::string::npos) << bad;
        // The 14 skips "/config/users/" behind the home. Exactly one slash may follow, the closing
        // one, so a bad name still ends up as a single folder directly below users.
        EXPECT_EQ(std::count(folder.begin() + static_cast<long>(home.size() + 14), folder.end(), '/'), 1) << bad;
    }
}

TEST_F(FileSystemTest, WorkspaceFoldersAreEmptyUntilAWorkspaceIsOpen)
{
    QXFileSystem* fs = QXFileSystem::Instance();
    // The instance exists, but without a baseline folder it does not count as an open workspace.
    // The getters then return an empty string and not a path that would start at the root or the
    // working directory.
    EXPECT_EQ(GetCurrBaselineFileSystem(), nullptr);
    EXPECT_EQ(fs->GetConfigFileFolder(), "");
    EXPECT_EQ(fs->GetConfigFilePath("r1.config"), "");
    EXPECT_EQ(fs->GetConfigDeltaFolder(), "");
    EXPECT_EQ(fs->GetDocumentsFolder(true), "");

    const std::string w = home + "/ws";
    fs->SetCurrentBaselineFolder(w);  // no trailing slash given
    fs->SetCurrentProjectFolder(w + "/proj/");
    EXPECT_EQ(GetCurrBaselineFileSystem(), fs);
    EXPECT_EQ(fs->GetCurrentBaselineFolder(), w + "/");
    EXPECT_EQ(fs->GetConfigFileFolder(), w + "/Config/");
    EXPECT_EQ(fs->GetConfigRootFolder(false), w + "/Config/");
    // The last argument says whether the file must exist: false gives the place where it would be,
    // true gives an empty string until it is there.
    EXPECT_EQ(fs->GetConfigFilePath("r1.config", 1000, false), w + "/Config/r1.config");
    EXPECT_EQ(fs->GetConfigFilePath("r1.config", 1000, true), "");  // not there yet
    EXPECT_EQ(fs->GetOriginalConfigFilePath("r1.config", 1000), w + "/Config/r1.config");
    // A name that leads out of the folder is refused here, whereas GetLiveConfigFolder below turns
    // the slash into an underscore and makes "../x" the folder .._x.
    EXPECT_EQ(fs->GetConfigFilePath("../../x", 0, false), "");
    EXPECT_EQ(fs->GetConfigFilePath("", 0, false), "");
    EXPECT_EQ(fs->GetDeviceInfoFolderName(), w + "/DeviceInfo/");
    // The static form returns the part below the workspace, so the baseline folder has to be put
    // in front.
    EXPECT_EQ(fs->GetCurrentBaselineFolder() + QXFileSystem::GetDeviceInfoFolderName(1000), w + "/DeviceInfo/");
    EXPECT_EQ(fs->GetTopologyFolder(), w + "/Topology/");
    EXPECT_EQ(fs->GetLiveAccessLogFolder(), w + "/LiveAccessLog/");
    EXPECT_EQ(fs->GetLiveConfigFolder("day1"), w + "/Live/day1/");
    EXPECT_EQ(fs->GetLiveConfigFolder("../x"), w + "/Live/.._x/");
    EXPECT_EQ(fs->GetUpgradeFilePath(), w + "/upgrade.ini");
    // This one hangs on the project folder; the others in this block hang on the baseline folder.
    EXPECT_EQ(fs->GetConfigDeltaFolder(), w + "/proj/Config_Delta/");
    EXPECT_EQ(fs->GetDocumentsFolder(true), w + "/Documents/");

    // Another file system object stands for another workspace.
    QXFileSystem other(home + "/ws2/");
    // The constructor's folder serves as the baseline, so no setter call is needed.
    EXPECT_EQ(other.GetConfigFileFolder(), home + "/ws2/Config/");
}

TEST_F(FileSystemTest, CopiesAndDeletesFolders)
{
    const std::string src = home + "/src/";
    Write(src + "page.html", "<p>");
    Write(src + "img/logo.png", "png");
    Write(src + "notes.txt", "t");
    // "*.*" stands for everything: the folder img has no dot in its name and is copied with its
    // contents.
    ASSERT_TRUE(QXFileSystem::CopyFolder(src, home + "/all/", "*.*"));
    EXPECT_EQ(Read(home + "/all/img/logo.png"), "png");
    EXPECT_EQ(Read(home + "/all/notes.txt"), "t");
    // The pattern ignores case, so page.html matches.
    ASSERT_TRUE(QXFileSystem::CopyFolder(src, home + "/html/", "*.HTML"));
    EXPECT_TRUE(std::filesystem::exists(home + "/html/page.html"));
    EXPECT_FALSE(std::filesystem::exists(home + "/html/notes.txt"));
    EXPECT_FALSE(QXFileSystem::CopyFolder(home + "/missing/", home + "/x/"));

    // The folder itself goes too, not just what is in it.
    EXPECT_TRUE(QXFileSystem::DeleteFolder(home + "/all/"));
    EXPECT_FALSE(std::filesystem::exists(home + "/all"));
    // An empty path is what the workspace getters return when nothing is open, so it has to be
    // refused.
    EXPECT_FALSE(QXFileSystem::DeleteFolder(""));
}

} // namespace
