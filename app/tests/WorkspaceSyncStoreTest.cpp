// The sync library's client store is the object store's tables: access data
// downloaded from the server through the in-process host is in the store
// after the program closed and started again.
#include "app/WorkspaceSeams.h"
#include "netlattice/Netlattice.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/datasteward/Netlattice.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/holdall/SyncHost.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/holdall/TransportSerializer.h"
#include "platform/core/testsupport/SampleWorkspace.h"
#include "syncagent/CDataReciverCenter.h"
#include "syncagent/DeviceSettingSync.h"
#include "syncagent/SyncNetworkModel.h"
#include "syncagent/SyncServerDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using datasteward::CopyText;
using datasteward::LATQ_Appliance;
using datasteward::LATQ_EnablePasswd;
using datasteward::LATQ_TelnetInfo;
using datasteward::LATQ_TelnetProxy;

namespace {

// Stands up a server database, an in-process host and the program itself, so that a test can
// upload, download and restart against one temporary folder. Members are destroyed in reverse
// order: ws comes first, so its folder outlives the server database in it, and the host goes
// before the server it points to.
struct SyncStoreFixture : ::testing::Test {
    SampleWorkspace ws;
    CAdoSqlEx server;
    std::unique_ptr<SyncHost> host;
    // One session, opened for "alice", serves every task, so upload and download reach the host as
    // the same user.
    std::shared_ptr<ISyncTransport> session;

    void SetUp() override
    {
        // The folder must exist before the copy: copy_file makes no missing directories and throws
        // when it fails.
        const std::string resource = ws.temp().path() + "/home/system/resource";
        std::filesystem::create_directories(resource);
        std::filesystem::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                                   resource + "/netlattice.def");
        ASSERT_TRUE(server.Open(ws.temp().path() + "/server.db"));
        ASSERT_TRUE(SyncServerDatabase::CreateSchema(&server));
        // The host keeps a pointer to server, so the database is opened and given its schema
        // first, and TearDown resets the host before closing it.
        host = std::make_unique<SyncHost>(CDataReciverCenter::Instance()->GetRecivers(), &server);
        session = host->OpenSession("alice");
        StartProgram();
    }
    void TearDown() override
    {
        StopProgram();
        host.reset();
        server.Close();
    }
    // Also the second half of a restart: the test calls it again after StopProgram, on the same
    // workspace folder.
    void StartProgram()
    {
        WorkspaceSeams::Install();
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(ws.folder()));
    }
    // The main window's close and the application's exit.
    void StopProgram()
    {
        // The baseline is closed while the seams are still installed; they are removed last, the
        // reverse of StartProgram.
        QXRoot::Instance()->CloseCurrentBaseline(false);
        WorkspaceSeams::CleanupStore();
        WorkspaceSeams::Remove();
    }
    // Builds a task for one direction: true uploads, false downloads. The network model and the
    // local database are taken from the baseline that is current at the call, so a task belongs to
    // one program run and a new one is made for each use.
    std::unique_ptr<DeviceSettingSync> Task(bool upload)
    {
        auto task = std::make_unique<DeviceSettingSync>(upload, false);
        task->SetObjectSerializer(std::make_unique<TransportSerializer<DeviceSetting>>(session));
        task->SetGNI(SyncNetworkModel::Current());
        task->SetLocalAdoDB(QXRoot::Instance()->GetCurrentBaseline()->GetAdoDB());
        // Set for both directions, as the test expects passwords to come back after the download.
        task->DoesSyncPassword(true);
        return task;
    }
};

} // namespace

TEST_F(SyncStoreFixture, DownloadedAccessDataIsInTheStoreAfterARestart)
{
    // The pointer is kept over the restart below, so the object it names has to outlive
    // StopProgram.
    datasteward::Netlattice* store = datasteward::Netlattice::Instance();
    LATQ_TelnetProxy hop{};
    CopyText(hop.Name, "hop");
    CopyText(hop.IPAddress, "10.0.100.9");
    hop.Port = 2222;
    CopyText(hop.UserName, "jumper");
    CopyText(hop.Password, "jump-pw");
    // Adding a jumpbox or a proxy server reports a number above 0 on success, while the
    // AddPossible calls report a bool.
    ASSERT_GT(store->AddOrUpdateJumpbox(hop, true), 0);
    LATQ_Appliance proxy{};
    CopyText(proxy.Name, "dmz-proxy");
    CopyText(proxy.User, "ops");
    ASSERT_GT(store->AddOrUpdateProxyServer(proxy), 0);
    ASSERT_TRUE(store->AddPossibleTelnetInfo(0, "campus", "netops", "telnet-pw"));
    ASSERT_TRUE(store->AddPossibleEnablePW("enable-1", "enable-2"));
    ASSERT_TRUE(store->AddPossibleSNMPRO("campus-ro"));
    // The store's row holds 15 characters: a longer community is refused, not cut.
    EXPECT_FALSE(store->AddPossibleSNMPRO("a-community-of-21-ch"));
    ASSERT_EQ(Task(true)->UploadNetworkSettings(nullptr, false), QXSyncTask::kSuccess);

    // Another installation: nothing but what the server gives it.
    store->Clear();
    // Shows that the clearing worked; otherwise rows left from the setup above could pass for
    // downloaded ones.
    std::vector<LATQ_TelnetProxy> none;
    ASSERT_EQ(store->GetAllJumpbox(none), 0);
    ASSERT_EQ(Task(false)->DownloadNetworkSettings(), QXSyncTask::kSuccess);
    // The checks below follow a full stop and start, so data that the download left only in memory
    // would not satisfy them.
    StopProgram();
    StartProgram();

    std::vector<LATQ_TelnetProxy> boxes;
    // A count of exactly 1 also catches duplicates, and as an ASSERT it ends the test before
    // boxes[0] could be read from an empty vector. The lists below are guarded in the same way.
    ASSERT_EQ(store->GetAllJumpbox(boxes), 1);
    EXPECT_STREQ(boxes[0].Name, "hop");
    EXPECT_STREQ(boxes[0].IPAddress, "10.0.100.9");
    EXPECT_EQ(boxes[0].Port, 2222);
    EXPECT_STREQ(boxes[0].UserName, "jumper");
    EXPECT_STREQ(boxes[0].Password, "jump-pw");
    LATQ_TelnetProxy byId{};
    // The ID is taken from the row just read, not from hop, so the lookup uses the number the
    // store holds after the restart.
    EXPECT_TRUE(store->FindTelnetProxyByID(boxes[0].ID, byId));
    std::vector<LATQ_Appliance> proxies;
    ASSERT_EQ(store->GetAllAppliances(proxies), 1);
    EXPECT_STREQ(proxies[0].Name, "dmz-proxy");
    EXPECT_STREQ(proxies[0].User, "ops");
    std::vector<LATQ_TelnetInfo> logins;
    ASSERT_EQ(store->GetPossibleTelnetInfo(0, logins, false), 1);
    EXPECT_STREQ(logins[0].UserName, "netops");
    EXPECT_STREQ(logins[0].Password, "telnet-pw");
    std::vector<LATQ_EnablePasswd> enables;
    ASSERT_EQ(store->GetPossibleEnablePasswd(enables), 1);
    EXPECT_STREQ(enables[0].Text1, "enable-1");
    EXPECT_STREQ(enables[0].Text2, "enable-2");
    std::vector<std::string> communities;
    ASSERT_EQ(store->GetPossibleSnmpRoInfo(communities, false), 1);
    EXPECT_EQ(communities[0], "campus-ro");
    // The object store's own list of communities is the same table.
    std::vector<std::string> ro, rw;
    // This is the global Netlattice, a different class from the datasteward one behind store. Only
    // the read-only list is compared.
    Netlattice::Instance()->GetPossibleSnmpInfo(ro, rw, false);
    EXPECT_EQ(ro, std::vector<std::string>{"campus-ro"});

    // The secrets lie enciphered in the store file.
    std::string stored;
    // The whole temporary folder is searched by file name, which leaves out server.db in the same
    // tree. Should several files match, the last one visited is the one kept.
    for (const auto& e : std::filesystem::recursive_directory_iterator(ws.temp().path()))
        if (e.path().filename() == "netlattice.rtdb") {
            std::ifstream in(e.path(), std::ios::binary);
            stored.assign(std::istreambuf_iterator<char>(in), {});
        }
    // Without this check a missing file would leave an empty string, in which no secret is found,
    // and the loop below would pass for nothing.
    ASSERT_FALSE(stored.empty());
    // The user name "jumper" counts as a secret here, while "netops" and the community are not
    // looked for. A failure prints the text that was found.
    for (const char* secret : {"jump-pw", "jumper", "telnet-pw", "enable-1", "enable-2"})
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
}
