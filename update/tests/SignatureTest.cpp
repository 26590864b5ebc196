// Signed packs, the signing tool, and what the update session asks of the
// server: a real answer before it counts as connected, https, redirects and
// the program's proxy.
#include "update/tests/UpdateFixture.h"

#include <functional>
#include <sys/stat.h>

#include "platform/core/Process.h"
#include "update/UpdateHttpSession.h"

using platform::testsupport::HttpReply;
using platform::testsupport::LocalHttpServer;

using Signature = UpdateFixture;

namespace {

// Changes one bit in place, so the file keeps its length and just its content differs. The offset
// must lie inside the file: reading past the end puts the stream into a failed state and nothing
// is written.
void FlipByte(const std::string& path, std::size_t at)
{
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    const char c = static_cast<char>(f.get());
    // The read moved the shared file position on by one, so it has to go back before the write. A
    // file stream also needs a seek between reading and writing.
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(c ^ 0x01));
}

// Builds a 302 answer. The location goes into the header unchanged, so it may be a path on the
// same server or a full address.
HttpReply Redirect(const std::string& location)
{
    HttpReply r;
    r.status = 302;
    r.headers = {{"Location", location}};
    return r;
}

} // namespace

TEST_F(Signature, OnlyAPackWithAValidSignatureIsUnpackedAndInstalled)
{
    const std::string pack = server + "packs/v1/sp1.zip";
    const std::string otherKey = temp.file("other.key");
    std::string error;
    ASSERT_TRUE(UpdateSignature::GenerateKeyPair(otherKey, temp.file("other.pub"), error)) << error;
    const std::string movedKey = temp.file("keys/update.pub");

    // Each prepare step spoils a pack that was just built and signed correctly, so the reason it
    // gives is the single thing wrong in that round. The steps capture by reference and run inside
    // the loop.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string reason;
    } cases[] = {
        {"flipped byte", [&] { FlipByte(pack, 40); }, "does not match"},
        {"signature of another key", [&] { Sign(pack, otherKey); }, "does not match"},
        {"no signature", [&] { fs::remove(pack + ".sig"); }, "no signature"},
        {"short signature", [&] { Write(pack + ".sig", "short"); }, "is not 64 bytes long"},
        {"no key file", [&] { fs::rename(publicKey, movedKey); }, "cannot read the key file " + publicKey},
    };
    // The last case renames the public key into this folder, and a rename does not create folders.
    fs::create_directories(temp.file("keys"));
    // sp2 is good in each round. It shows that a refused pack also holds back the ones listed
    // after it.
    Offer({"sp1.zip", "sp2.zip"});
    MakePack("sp2.zip", {{"sp2/b.txt", "b"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes archive and signature anew, which undoes what the round before did to them.
        MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
        c.prepare();
        // A new capture for each round keeps a message of an earlier case from satisfying the
        // checks below.
        UpdateLogCapture log;
        std::string notes;
        EXPECT_FALSE(Fetch(notes));
        // Nothing of it is unpacked, nothing after it is fetched, it still waits.
        EXPECT_FALSE(fs::exists(updates + "sp1"));
        EXPECT_FALSE(fs::exists(updates + "sp1.zip"));
        EXPECT_FALSE(fs::exists(updates + "sp1.zip.sig"));
        EXPECT_EQ(http.requestCount("/packs/v1/sp2.zip"), 0);
        EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "<none>");
        EXPECT_EQ(Local("LOCAL", "LastSpIndex"), "<none>");
        const std::string logged = log.Take();
        EXPECT_NE(logged.find("Failed to download update file /packs/v1/sp1.zip"), std::string::npos);
        EXPECT_NE(logged.find("Refused the pack /packs/v1/sp1.zip: "), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
        // After the "no key file" case the public key has to return to its usual place.
        if (fs::exists(movedKey))
            fs::rename(movedKey, publicKey);
    }

    // The key file is a setting; with both packs signed both install.
    fs::rename(publicKey, movedKey);
    Write(QXFileSystem::GetSystemConfFolder() + CGlobalSet::kSecondFileName,
          "[security]\r\nUpdateKeyFile=" + movedKey + "\r\n");
    // The settings are held in one shared instance. Dropping it makes the next use read the
    // UpdateKeyFile line just written.
    CGlobalSet::Destroy();
    MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
    std::string notes;
    ASSERT_TRUE(Fetch(notes));
    EXPECT_EQ(Local("UNZIP_DIRS", "Count"), "2");
    EXPECT_FALSE(fs::exists(updates + "sp1.zip.sig"));
    EXPECT_TRUE(facade.Update());
    EXPECT_EQ(Read(root + "a.txt"), "a");
    EXPECT_EQ(Read(root + "b.txt"), "b");
}

TEST_F(Signature, ToolMakesKeysSignsAndVerifies)
{
    // Runs the signing tool and returns its exit code: 0 for success, 1 for a failed operation, 2
    // for a command word it does not know.
    const auto run = [](const std::vector<std::string>& args) {
        const platform::ProcessResult r = platform::runProcess(UPDATE_SIGN_EXE, args, std::chrono::seconds(30));
        EXPECT_TRUE(r.started && r.finished) << r.error;
        return r.exitCode;
    };
    const std::string sk = temp.file("ops/update.key");
    const std::string pk = temp.file("ops/update.pub");
    fs::create_directories(temp.file("ops"));
    ASSERT_EQ(run({"keygen", sk, pk}), 0);
    struct stat st {};
    ASSERT_EQ(::stat(sk.c_str(), &st), 0);
    // The mask removes the file type bits from st_mode. What remains must be read and write for
    // the owner alone, as this is the secret half.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Write(temp.file("ops/sp1.zip"), "pack bytes");
    Write(temp.file("ops/sp2.zip"), "other pack");
    // One call signs several files and puts a .sig of 64 bytes next to each.
    EXPECT_EQ(run({"sign", sk, temp.file("ops/sp1.zip"), temp.file("ops/sp2.zip")}), 0);
    EXPECT_EQ(fs::file_size(temp.file("ops/sp1.zip.sig")), 64u);
    EXPECT_EQ(run({"verify", pk, temp.file("ops/sp1.zip"), temp.file("ops/sp2.zip")}), 0);
    std::string reason;
    // A signature made by the tool must also pass the library call with the same key.
    EXPECT_TRUE(UpdateSignature::VerifyFile(pk, temp.file("ops/sp1.zip"), temp.file("ops/sp1.zip.sig"), reason))
        << reason;

    // The signature of sp2.zip is now out of date, so verify must end with 1, although the same
    // file passed above.
    FlipByte(temp.file("ops/sp2.zip"), 0);
    EXPECT_EQ(run({"verify", pk, temp.file("ops/sp2.zip")}), 1);
    EXPECT_EQ(run({"sign", pk, temp.file("ops/sp1.zip")}), 1); // a public key cannot sign
    EXPECT_EQ(run({"unknown", sk}), 2);
}

TEST_F(Signature, ConnectedOnlyOnceTheServerAnswered)
{
    UpdateLogCapture log;
    UpdateHttpSession session;
    ASSERT_TRUE(session.Connect("127.0.0.1", http.port()));
    // Connect itself sends a HEAD request, so an open port alone does not count as connected.
    EXPECT_EQ(http.requestCount(), 1);
    EXPECT_EQ(http.requests().at(0).method, "HEAD");
    // Take also empties the log. The later search for "Successed to connect" therefore covers just
    // the two attempts that follow.
    EXPECT_NE(log.Take().find("Successed to connect to server 127.0.0.1."), std::string::npos);

    // Starting and stopping a server yields a port number that was in use a moment ago and has no
    // listener now.
    LocalHttpServer gone;
    ASSERT_TRUE(gone.start());
    const int port = gone.port();
    gone.stop();
    EXPECT_FALSE(session.Connect("127.0.0.1", port));
    // The session was connected before, so a failed Connect must also drop the old state.
    EXPECT_FALSE(session.IsConnected());
    // https is spoken where the address names it: the plain server cannot answer.
    EXPECT_FALSE(session.Connect(("https://127.0.0.1:" + std::to_string(http.port())).c_str(), 0));
    const std::string logged = log.Take();
    EXPECT_EQ(logged.find("Successed to connect"), std::string::npos);
    EXPECT_NE(logged.find("Failed to connect to server 127.0.0.1."), std::string::npos);
    EXPECT_NE(logged.find("Failed to connect to server https://127.0.0.1:"), std::string::npos);
}

TEST(UpdateServerAddress, SchemeHostAndPort)
{
    // Port 0 means the default of the scheme, 80 or 443. A port in the address beats the argument:
    // 8443 wins over 80. The scheme comes out in lower case and a closing slash is dropped. Other
    // schemes, a user part, a path, an empty port, a port above 65535 or a second scheme give an
    // empty result.
    const struct {
        const char* address;
        int port;
        const char* url;
    } cases[] = {
        {"updates.example.com", 0, "http://updates.example.com:80"},
        {"updates.example.com", 8080, "http://updates.example.com:8080"},
        {"https://updates.example.com", 0, "https://updates.example.com:443"},
        {"HTTPS://updates.example.com:8443/", 80, "https://updates.example.com:8443"},
        {"http://[::1]:81", 0, "http://[::1]:81"},
        {"ftp://updates.example.com", 0, ""},
        {"file:///etc/passwd", 0, ""},
        {"user@updates.example.com", 0, ""},
        {"updates.example.com/path", 0, ""},
        {"updates.example.com:", 0, ""},
        {"updates.example.com:99999", 0, ""},
        {"http://https://updates.example.com", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateHttpSession::BaseUrlOf(c.address, c.port), c.url) << c.address;
}

TEST_F(Signature, RedirectsAreFollowedFiveTimesAndOnlyToHttp)
{
    // This copy has the same content as the list in Updates/, but is reached just through a
    // redirect.
    Write(server + "moved/sp_dirs.ini", "[SP_DIRS]\r\n1.0=/packs/v1\r\n");
    Offer({});
    // Builds a chain in which hop1 leads to hop2 and so on up to hop6, which leads to the real
    // file. The entry point sets the length: starting at hop3 takes 1 + 4 = 5 redirects, starting
    // at hop2 takes 6.
    for (int hop = 1; hop <= 5; ++hop)
        http.setReply("/hop" + std::to_string(hop), Redirect("/hop" + std::to_string(hop + 1)));
    http.setReply("/hop6", Redirect("/moved/sp_dirs.ini"));
    const struct {
        std::string location;
        bool followed;
    } cases[] = {
        {"/moved/sp_dirs.ini", true},
        {http.url("/moved/sp_dirs.ini"), true},
        {"/hop3", true},  // five redirects in all
        {"/hop2", false}, // six
        {"file:///etc/hostname", false},
        {"ftp://127.0.0.1:" + std::to_string(http.port()) + "/moved/sp_dirs.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        // A list left by the round before would make a refused redirect look as if it had been
        // followed.
        fs::remove(updates + "sp_dirs.ini");
        http.setReply("/Updates/sp_dirs.ini", Redirect(c.location));
        // The request counter runs on over all rounds, so each one compares with its own start
        // value. update_server.ini is asked for just when the redirected list has named its
        // folder.
        const int before = http.requestCount("/packs/v1/update_server.ini");
        int first = 0;
        int last = -1;
        // The result is ignored on purpose: no packs are offered, so Check is false even when the
        // redirect works.
        facade.Check(first, last);
        EXPECT_EQ(fs::exists(updates + "sp_dirs.ini"), c.followed);
        EXPECT_EQ(http.requestCount("/packs/v1/update_server.ini") > before, c.followed);
        if (c.followed) {
            EXPECT_EQ(Read(updates + "sp_dirs.ini"), Read(server + "moved/sp_dirs.ini"));
        }
    }
}

TEST_F(Signature, TheProgramsProxySettingCarriesTheWholeCheck)
{
    // A second local server plays the proxy. It serves the same folder, so the round can succeed
    // without the fixture's own server.
    LocalHttpServer proxy;
    ASSERT_TRUE(proxy.start()) << proxy.error();
    proxy.serveFolder(server);
    CGlobalSet* global = CGlobalSet::Instance();
    global->SetUseProxy(true);
    global->SetProxyAddr("127.0.0.1");
    global->SetProxyPort(proxy.port());
    global->SetProxyUserName("ops");
    global->SetProxyPswd("s3cret");
    // The .invalid ending is reserved and never resolves, so a request that went around the proxy
    // would fail. No www_port is given, so the default port applies.
    Write(updates + "update_local.ini", "[LOCAL]\r\nwww_server=updates.example.invalid\r\nversion=1.0\r\n");
    MakePack("sp1.zip", {{"sp1/a.txt", "a"}});
    Offer({"sp1.zip"});

    std::string notes;
    EXPECT_TRUE(Fetch(notes));
    EXPECT_EQ(http.requestCount(), 0);
    const auto requests = proxy.requests();
    ASSERT_FALSE(requests.empty());
    bool sawPack = false;
    for (const auto& r : requests) {
        // A request to a proxy carries the full address instead of a path. rfind with position 0
        // tests just the start of the string.
        EXPECT_EQ(r.target.rfind("http://updates.example.invalid/", 0), 0u) << r.target;
        // Basic authentication sends the user name and password, joined by a colon, in Base64.
        EXPECT_EQ(r.header("Proxy-Authorization"), "Basic b3BzOnMzY3JldA==");
        // Looking for the .sig shows that the signature takes the proxy too, not just the lists
        // and the archive.
        sawPack = sawPack || r.path == "/packs/v1/sp1.zip.sig";
    }
    EXPECT_TRUE(sawPack);
    // The settings instance is shared by the whole process, so the proxy is switched off for
    // whatever uses it next.
    global->SetUseProxy(false);
}
