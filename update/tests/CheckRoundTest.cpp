// The check, download and unpack round against a local update server.
#include "update/tests/UpdateFixture.h"

using platform::testsupport::HttpReply;

using CheckRound = UpdateFixture;

// With Count=0 on the server the range comes back as 0 to -1. A last index below the first is how
// Check reports an empty range, next to its false result.
TEST_F(CheckRound, NoNewPackFetchesBothFilesAndOffersNothing)
{
    Offer({});
    // Both start values differ from the expected results, so the test also proves that Check
    // writes its two outputs when it returns false.
    int first = 7;
    int last = 7;
    EXPECT_FALSE(facade.Check(first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
    // The requests build on each other: sp_dirs.ini maps version 1.0 to /packs/v1, and that folder
    // is where update_server.ini is then asked for.
    EXPECT_EQ(http.requestCount("/Updates/sp_dirs.ini"), 1);
    EXPECT_EQ(http.requestCount("/packs/v1/update_server.ini"), 1);
    EXPECT_TRUE(fs::exists(updates + "sp_dirs.ini"));
    EXPECT_TRUE(fs::exists(updates + "update_server.ini"));
    const auto requests = http.requests();
    // This has to be an ASSERT, as requests[0] on an empty list would be undefined behaviour.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].version, "HTTP/1.0");
    EXPECT_EQ(requests[0].header("User-Agent"), "Http");
}

TEST_F(CheckRound, OnePackIsUnpackedWithItsNotes)
{
    MakePack("sp1.zip", {{"sp1/update_note.txt", "First fix"}, {"sp1/bin/new.dat", "new"}});
    Offer({"sp1.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    // Two line breaks follow each pack's note, so "First fix" comes back with "\r\n\r\n" behind
    // it.
    EXPECT_EQ(notes, "First fix\r\n\r\n");
    // Count and the SpDir entries are the queue of unpacked packs that Update works through later.
    // LastSpIndex is the server's index of the last pack taken, here 0.
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");
    EXPECT_EQ(Local("UNZIP_DIRS", "SpDir0"), "sp1");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "0");
    EXPECT_FALSE(fs::exists(updates + "sp1.zip"));            // the archive goes
    EXPECT_FALSE(fs::exists(updates + "sp1/update_note.txt")); // the note is never installed
    EXPECT_EQ(Read(updates + "sp1/bin/new.dat"), "new");
}

TEST_F(CheckRound, TwoPacksAfterTheLastTakenComeInOrder)
{
    // Index 0 counts as taken, so the check starts at 0 + 1 = 1 and ends at 3 - 1 = 2. old.zip
    // exists on the server to show that it is left out by index, not because it is absent.
    CConf(updates + "update_local.ini").SetValue("LOCAL", "LastSpIndex", 0);
    MakePack("old.zip", {{"old/a.txt", "a"}});
    MakePack("sp2.zip", {{"sp2/update_note.txt", "two"}, {"sp2/b.txt", "b"}});
    MakePack("sp3.zip", {{"sp3/c.txt", "c"}});
    Offer({"old.zip", "sp2.zip", "sp3.zip"});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    // sp3 has no note but still adds its two line breaks: "two" + 2 breaks from sp2, then 2 more
    // from sp3.
    EXPECT_EQ(notes, "two\r\n\r\n\r\n\r\n");
    EXPECT_EQ(http.requestCount("/packs/v1/old.zip"), 0);
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "2");
    // The SpDir numbers start at 0 for the local queue and are not server indexes: server pack 1
    // becomes SpDir0 and pack 2 becomes SpDir1, while LastSpIndex keeps the server's number 2.
    EXPECT_EQ(Local("UNZIP_DIRS", "SpDir0"), "sp2");
    EXPECT_EQ(Local("UNZIP_DIRS", "SpDir1"), "sp3");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "2");
}

TEST_F(CheckRound, WaitingPacksStopTheCheckBeforeAnyRequest)
{
    // A Count above zero is enough to hold the check back; no SpDir0 entry or folder has to exist.
    CConf(updates + "update_local.ini").SetValue("UNZIP_DIRS", "Count", 1);
    int first = 0;
    int last = 0;
    EXPECT_FALSE(facade.Check(first, last));
    EXPECT_EQ(http.requestCount(), 0);
}

TEST_F(CheckRound, NoServerNameFailsToConnect)
{
    // Without the file there is no www_server, so Check gives up before it sends a request.
    fs::remove(updates + "update_local.ini");
    int first = 0;
    int last = 0;
    EXPECT_FALSE(facade.Check(first, last));
    EXPECT_EQ(http.requestCount(), 0);
}

TEST_F(CheckRound, BrokenPackIsReportedAndKept)
{
    Write(server + "packs/v1/bad.zip", "this is not a zip archive");
    // The signature is valid, so Download accepts the file and the failure comes from unpacking.
    // With a bad signature the archive would already have been dropped in Download.
    Sign(server + "packs/v1/bad.zip", secretKey);
    Offer({"bad.zip"});
    std::string notes;
    EXPECT_FALSE(Fetch(notes));
    EXPECT_TRUE(fs::exists(updates + "bad.zip"));
    EXPECT_FALSE(fs::exists(updates + "bad"));
    // Neither the queue nor the index was written, so the pack still counts as not taken.
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "<none>");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "<none>");
}

// Failed answers: nothing is stored and the download counts as failed.
TEST_F(CheckRound, FailedAnswersStoreNoPack)
{
    const struct {
        const char* what;
        HttpReply reply;
    } cases[] = {
        {"server stops mid-download", HttpReply{200, std::string(200000, 'x'), "application/zip", {},
                                                HttpReply::Mode::Truncated}},
        {"not found", HttpReply{404, "no such pack", "text/plain", {}, HttpReply::Mode::Normal}},
        {"server error", HttpReply{500, "PK broken", "text/plain", {}, HttpReply::Mode::Normal}},
        {"connection closed", HttpReply{200, "", "text/plain", {}, HttpReply::Mode::CloseWithoutAnswer}},
        {"no Content-Length", HttpReply{200, "PK not announced", "application/zip", {},
                                        HttpReply::Mode::NoContentLength}},
    };
    Offer({"sp1.zip"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixed reply for this path takes the place of the served folder.
        http.setReply("/packs/v1/sp1.zip", c.reply);
        int first = 0;
        int last = -1;
        // Check has to succeed in each round: a failed download leaves LastSpIndex alone, so the
        // same pack is offered again.
        ASSERT_TRUE(facade.Check(first, last));
        EXPECT_FALSE(facade.Download(first, last));
        EXPECT_FALSE(fs::exists(updates + "sp1.zip"));
    }
}

TEST_F(CheckRound, DownloadStopsAtTheFirstFailureAndKeepsWhatCame)
{
    MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
    MakePack("sp3.zip", {{"sp3/c.txt", "c"}});
    // The middle pack is listed but was never put on the server, so its download fails between two
    // good ones.
    Offer({"sp1.zip", "missing.zip", "sp3.zip"});
    std::string notes;
    // One pack that arrived is enough for success. Download stops at missing.zip, and LastSpIndex
    // 0 leaves index 1 as the next one to try.
    ASSERT_TRUE(Fetch(notes));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "1");
    EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "0");
    EXPECT_EQ(http.requestCount("/packs/v1/sp3.zip"), 0);
}

TEST_F(CheckRound, ServerPackNamesStayInsideTheUpdateFolder)
{
    for (const char* name : {"../escape.zip", "sub/pack.zip", "update_local.ini", ".install-backup.zip", "..", ""}) {
        SCOPED_TRACE(name);
        Offer({name});
        int first = 0;
        int last = -1;
        // Check accepts the list as it is; the names are judged in Download.
        ASSERT_TRUE(facade.Check(first, last));
        EXPECT_FALSE(facade.Download(first, last));
    }
    EXPECT_FALSE(fs::exists(root + "escape.zip"));
    // A stored pack named update_local.ini would have replaced the settings, and this value would
    // be gone.
    EXPECT_EQ(Local("LOCAL", "www_server"), "127.0.0.1");
}

TEST_F(CheckRound, ZipEntriesNeverLeaveTheirFolder)
{
    // Seen from Updates/, "sp1/../../evil.txt" and "../outside.txt" both point into the root, and
    // "uninstall_list.txt" would take the place of the undo list that Uninstall reads.
    MakePack("sp1.zip", {{"sp1/ok.txt", "ok"},
                         {"sp1/../../evil.txt", "evil"},
                         {"../outside.txt", "evil"},
                         {"uninstall_list.txt", "1,/etc/passwd\r\n"}});
    Offer({"sp1.zip"});
    std::string notes;
    // Such entries are left out without failing the pack, so ok.txt still arrives.
    ASSERT_TRUE(Fetch(notes));
    EXPECT_EQ(Read(updates + "sp1/ok.txt"), "ok");
    EXPECT_FALSE(fs::exists(root + "evil.txt"));
    EXPECT_FALSE(fs::exists(root + "outside.txt"));
    EXPECT_FALSE(fs::exists(updates + "outside.txt"));
    // Entries outside the pack folder never reach the update folder.
    EXPECT_FALSE(fs::exists(updates + "uninstall_list.txt"));
}

TEST(PackFolderName, CutsAtTheLastDotAfterTheFirstCharacter)
{
    TestFacade f;
    // The dot in ".zip" is the first character and is not cut, since that would leave no folder
    // name at all. "a.b.zip" loses just its last part.
    const std::pair<const char*, const char*> cases[] = {
        {"sp1.zip", "sp1"}, {"a.b.zip", "a.b"}, {"noext", "noext"}, {".zip", ".zip"}, {"x.", "x"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(f.GetSpDir(in), out) << in;
}
