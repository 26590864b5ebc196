/*
 * Checks the settings object against the two ini files it reads: the user's graphics.ini and
 * fix_Graphics.ini in the system configuration folder. The tests share one singleton, which
 * LoadedForUser names a file for and loads. A test therefore puts its files in place first, then
 * loads, and either reads the getters or saves and looks at the file text. To prove that a value
 * was really stored, the singleton is destroyed and loaded again.
 */
#include "outside/basekit/CGlobalSet.h"

#include "FerranoxHomeFixture.h"

namespace {

using GlobalSetTest = FerranoxHomeFixture;

// The order matters: the user folder has to exist before a later Save can write there, and the
// file name has to be set before Load uses it. The pointer belongs to the singleton, so it must
// not be used after CGlobalSet::Destroy.
CGlobalSet* LoadedForUser()
{
    QXFileSystem::CreateUserFolder();
    CGlobalSet* g = CGlobalSet::Instance();
    g->SetConfFileName(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    g->Load();
    return g;
}

TEST_F(GlobalSetTest, MissingFilesGiveEveryDefault)
{
    // No ini file is written before this load, so each value below is the built-in default.
    CGlobalSet* g = LoadedForUser();
    EXPECT_EQ(g->GetAutoSave(), -1);
    EXPECT_TRUE(g->GetIPCapture());
    EXPECT_EQ(g->GetMouseCapture(), 1);
    EXPECT_EQ(g->GetRunModel(), 0);
    EXPECT_EQ(g->GetAutoLayoutLimition(), 200);
    EXPECT_EQ(g->GetAutoLayoutEdgeLen(), 100);
    EXPECT_EQ(g->GetDockCLI(), 0);
    EXPECT_EQ(g->GetZoomMode(), 0);
    EXPECT_FALSE(g->GetLogSwitch());
    EXPECT_EQ(g->GetLogLevel(), 400);
    EXPECT_EQ(g->GetCurUser(), "");
    EXPECT_FALSE(g->IsUseProxy());
    EXPECT_EQ(g->GetStartpageUrl(), "");
    EXPECT_EQ(g->GetProgressMax(), 14);
    EXPECT_EQ(g->GetKeyFilePath(), QXFileSystem::GetSystemConfFolder() + "ferranox.key");
}

TEST_F(GlobalSetTest, ReadsBothFilesAndTheUserFileIsFoundWhateverItsCase)
{
    // Written with a capital G, while LoadedForUser asks for "graphics.ini". On a file system that
    // respects case the two names differ, so the load has to search without regard to case.
    Write(QXFileSystem::GetCurrentUserFolder() + "Graphics.ini",
          "[global]\nAutoSave=15\nIPCapture=0\nMouseCapture=0\nCurUser=alice\n"
          "[Deskhall]\nAutoLayoutLimition=500\nDockCLI=2\n[HandleMap]\nZoomMode=1\n");
    Write(QXFileSystem::GetSystemConfFolder() + "fix_Graphics.ini",
          "[global]\nRunModel=3\n[log]\nswitch=1\nlevel=700\n[url]\nStartpage=http://127.0.0.1:1/sp.zip\n");
    CGlobalSet* g = LoadedForUser();
    EXPECT_EQ(g->GetAutoSave(), 15);
    EXPECT_FALSE(g->GetIPCapture());
    EXPECT_EQ(g->GetMouseCapture(), 0);
    EXPECT_EQ(g->GetAutoLayoutLimition(), 500);
    EXPECT_EQ(g->GetDockCLI(), 2);
    EXPECT_EQ(g->GetZoomMode(), 1);
    EXPECT_EQ(g->GetCurUser(), "alice");
    EXPECT_EQ(g->GetRunModel(), 3);
    EXPECT_TRUE(g->GetLogSwitch());
    EXPECT_EQ(g->GetLogLevel(), 700);
    EXPECT_EQ(g->GetStartpageUrl(), "http://127.0.0.1:1/sp.zip");
}

TEST_F(GlobalSetTest, SaveWritesKeptValuesAndTheProxyPasswordNeverInClear)
{
    CGlobalSet* g = LoadedForUser();
    g->SetCurUser("bob");
    g->SetTelnetVia("PuTTY");
    g->SetCurveTracer(true);
    g->SetFlagD(true);
    g->SetUseProxy(true);
    g->SetProxyAddr("10.0.0.1");
    g->SetProxyPort(3128);
    g->SetProxyUserName("proxyuser");
    g->SetProxyPswd("s3cret,pass");
    g->SetSessionId("session-token");
    ASSERT_TRUE(g->Save());
    // This setter runs after Save, yet 300 is expected after the reload below. The value has to
    // reach the file without another Save call in this test.
    EXPECT_TRUE(g->SetAutoLayoutLimition(300));

    const std::string text = Read(QXFileSystem::GetCurrentUserFolder() + "graphics.ini");
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("session-token"), std::string::npos);
    EXPECT_NE(text.find("CurUser=bob"), std::string::npos);

    // Dropping the singleton and the loaded key forces the next load to take everything from disk,
    // including the key that deciphers the proxy password.
    CGlobalSet::Destroy();
    QXDes::ResetKey();
    CGlobalSet* again = LoadedForUser();
    EXPECT_EQ(again->GetCurUser(), "bob");
    EXPECT_EQ(again->GetTelnetVia(), "PuTTY");
    EXPECT_TRUE(again->GetCurveTracer());
    EXPECT_FALSE(again->GetFlagB());
    EXPECT_TRUE(again->GetFlagD());
    EXPECT_TRUE(again->IsUseProxy());
    EXPECT_EQ(again->GetProxyAddr(), "10.0.0.1");
    EXPECT_EQ(again->GetProxyPort(), 3128);
    EXPECT_EQ(again->GetProxyUserName(), "proxyuser");
    EXPECT_EQ(again->GetProxyPswd(), "s3cret,pass");
    // The session id is never written, so a reload starts with an empty one.
    EXPECT_EQ(again->GetSessionId(), "");
    EXPECT_EQ(again->GetAutoLayoutLimition(), 300);
}

TEST_F(GlobalSetTest, CleanupSavesOnlyWhatChanged)
{
    const std::string user = Write(QXFileSystem::GetCurrentUserFolder() + "graphics.ini", "; mine\n[global]\nAutoSave=5\n");
    CGlobalSet* g = LoadedForUser();
    g->Cleanup();
    // The whole text is compared, comment line included, so even a rewrite with equal values but
    // another layout would fail here.
    EXPECT_EQ(Read(user), "; mine\n[global]\nAutoSave=5\n");

    g->Load();
    g->SetCurUser("carol");
    // The log level lives in the system file and the current user in the user file, so this
    // Cleanup has to write both.
    g->SetLogLevel(600);
    g->Cleanup();
    EXPECT_NE(Read(user).find("CurUser=carol"), std::string::npos);
    EXPECT_NE(Read(user).find("AutoSave=5"), std::string::npos);
    EXPECT_NE(Read(QXFileSystem::GetSystemConfFolder() + "fix_Graphics.ini").find("level=600"), std::string::npos);
}

TEST_F(GlobalSetTest, AStoredPasswordThatDoesNotDecipherReadsEmpty)
{
    Write(QXFileSystem::GetCurrentUserFolder() + "graphics.ini", "[Proxy]\nPassword=plain-or-damaged\n");
    CGlobalSet* g = LoadedForUser();
    EXPECT_EQ(g->GetProxyPswd(), "");
}

} // namespace
