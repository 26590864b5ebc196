/*
 * Runs device lists through an upload or download between a client task and the server receiver,
 * and checks what each side holds afterwards. Most tests drive the whole task through the
 * fixture's serializer, while others call the receiver directly with DoObject and then EndReceive,
 * the order in which an answer is built and handed out. Type 5 is the default and type 6 selects
 * the switch groups.
 */
#include "SyncFixture.h"
#include "outside/basekit/SafePath.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/netmodel/DeviceListManage.h"
#include "syncagent/DeviceListServerSync.h"
#include "syncagent/DeviceListSync.h"

using netmodel::DeviceEntry;
using netmodel::DeviceList;
using netmodel::DeviceListManage;

class DeviceListSyncTest : public SyncFixture {
protected:
    static std::unique_ptr<DeviceList> List(const std::string& name, std::vector<DeviceEntry> members,
                                            const std::string& description = "d")
    {
        auto l = std::make_unique<DeviceList>(DeviceList::kDeviceGroup);
        l->SetName(name);
        l->SetDescription(description);
        for (const DeviceEntry& m : members)
            l->AddMember(m);
        return l;
    }
    std::unique_ptr<DeviceListSync> Task(int type = 5)
    {
        auto t = std::make_unique<DeviceListSync>(true, false);
        t->SetType(type);
        t->SetObjectSerializer(Serializer<DeviceList>());
        return t;
    }
    // An empty result stands for a failed load as well as for a list without members, so callers
    // compare with the members or the size they expect.
    std::vector<DeviceEntry> Stored(const std::string& name, int type = 5)
    {
        DeviceListServerSync r;
        DeviceList l;
        if (!r.LoadDeviceList(name, type, &server, l))
            return {};
        return l.GetMembers();
    }
};

TEST_F(DeviceListSyncTest, MergeAndOverride)
{
    auto core = List("core", {{"r1", 1}, {"r2", 2}});
    auto up = Task();
    up->AddUploadDeviceList(core.get());
    // A null list among the added ones must not fail the upload.
    up->AddUploadDeviceList(nullptr);
    ASSERT_EQ(up->Upload(nullptr, false), QXSyncTask::kSuccess);   // not stored: stored as new
    EXPECT_EQ(Stored("core"), (std::vector<DeviceEntry>{{"r1", 1}, {"r2", 2}}));

    auto more = List("core", {{"r3", 3}});
    auto merge = Task();
    // Merging keeps the two held members and adds r3, which makes three.
    merge->SetIsMerge(true);
    merge->AddUploadDeviceList(more.get());
    ASSERT_EQ(merge->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Stored("core").size(), 3u);

    // Without the merge flag the sent list replaces the stored one: three members shrink to r3
    // alone, and the size column has to follow.
    auto override = Task();
    override->AddUploadDeviceList(more.get());
    ASSERT_EQ(override->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Stored("core"), (std::vector<DeviceEntry>{{"r3", 3}}));
    EXPECT_EQ(Count(server, "SELECT size FROM devicegroup WHERE name = 'core'"), 1);
    // Switch groups live in their own table.
    auto sw = Task(6);
    sw->AddUploadDeviceList(core.get());
    ASSERT_EQ(sw->Upload(nullptr, false), QXSyncTask::kSuccess);
    EXPECT_EQ(Stored("core", 6).size(), 2u);

    // Text without a known prefix is taken, but text that begins with ":Merge" and does not go on
    // as expected is refused.
    EXPECT_TRUE(Upload(5, {"no prefix"}).ok);
    EXPECT_FALSE(Upload(5, {":Mergegarbage"}).ok);
}

TEST_F(DeviceListSyncTest, DownloadsAnswerTheLastRequestOnly)
{
    DeviceListServerSync r;
    auto a = List("a", {{"r1", 1}}, "first, with comma");
    ASSERT_TRUE(r.SaveDeviceList(*a, 5, &server));
    const DataReceiveContext down{kDownloadExchange, 5, &server, "alice"};
    // Both requests reach the same receiver before EndReceive. The second drops the summary answer
    // of the first, and the unknown name adds no string, so one string is left.
    ASSERT_TRUE(r.DoObject(":Summary", down));
    ASSERT_TRUE(r.DoObject("a,unknown,", down));
    std::list<std::string> out;
    int code = -1;
    std::string message;
    r.EndReceive(down, out, code, message);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out.front().starts_with("name=a\n"));
    // Handed out once.
    out.clear();
    r.EndReceive(down, out, code, message);
    EXPECT_TRUE(out.empty());
    // An upload end leaves everything alone.
    std::list<std::string> untouched{"x"};
    // Starts at a value EndReceive would not produce on success, so an unwanted write would show.
    int c2 = 7;
    r.EndReceive({kUploadExchange, 5, &server, ""}, untouched, c2, message);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_EQ(c2, 7);

    auto task = Task();
    std::vector<DeviceListItemFromServer> summary;
    ASSERT_TRUE(task->GetDeviceGroupList(5, summary));
    ASSERT_EQ(summary.size(), 1u);
    // The summary carries the description only up to its first comma.
    EXPECT_EQ(summary[0].description, "first");
    std::vector<DeviceItemFromServer> members;
    ASSERT_TRUE(task->GetDeviceInDeviceGroup(5, "a", members));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, 1);
}

TEST_F(DeviceListSyncTest, ClientDownloadAddsOrMerges)
{
    DeviceListServerSync r;
    ASSERT_TRUE(r.SaveDeviceList(*List("a", {{"r1", 1}}), 5, &server));
    // The server keeps this name as it is; the client has to find a file name for it inside its
    // own folder.
    ASSERT_TRUE(r.SaveDeviceList(*List("../evil", {{"x", 1}}), 5, &server));
    const std::string folder = workspace + "lists";
    std::filesystem::create_directories(folder);
    DeviceListManage manager(folder);
    auto held = List("a", {{"r9", 9}});
    // The manager takes ownership here, so heldRaw is usable only while the manager keeps the
    // list.
    DeviceList* heldRaw = manager.AddDocument(std::move(held), true);
    ASSERT_TRUE(heldRaw);

    auto task = Task();
    task->SetDeviceListManager(&manager);
    task->SetIsMerge(true);
    task->AddDownloadDeviceList("a");
    task->AddDownloadDeviceList("../evil");
    EXPECT_EQ(task->Download(nullptr, false), QXSyncTask::kSuccess);
    // The held r9 and the downloaded r1 make two members.
    EXPECT_EQ(heldRaw->GetSize(), 2);   // merged
    DeviceList* evil = manager.GetByName("../evil", false);
    ASSERT_TRUE(evil);
    EXPECT_TRUE(SafePath::IsInside(folder, evil->GetFullName()));
    EXPECT_TRUE(std::filesystem::exists(evil->GetFullName()));

    // A download with no list named is a failure, not an empty success.
    auto none = Task();
    none->SetDeviceListManager(&manager);
    EXPECT_EQ(none->Download(nullptr, false), QXSyncTask::kFailure);
}
