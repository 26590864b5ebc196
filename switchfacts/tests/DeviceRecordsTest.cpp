/*
 * Checks device records: how identifiers are given out across copies, threads and the manager's
 * cleanup, which main types count as layer three, how a subtype from the device factory changes
 * the main type, and when a record yields a DeviceSetting. Copies of a configured record share one
 * setting, so the tests compare raw pointers to it rather than its contents. Expected identifiers
 * are literal numbers, which hold only while numbering starts at 1 when the test body begins.
 */
#include <set>
#include <thread>
#include <vector>

#include "outside/basekit/QXDeviceFactory.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/HubInfo.h"
#include "switchfacts/IdManager.h"
#include "WorkspaceFixture.h"

namespace {

using DeviceRecordsTest = WorkspaceFixture;

TEST_F(DeviceRecordsTest, IdentifiersAreConsecutiveCopiesKeepThemAndCleanupRestarts)
{
    DeviceInfo a(1000, "r1");
    DeviceInfo b(1009, "s1");
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 2);
    DeviceInfo copy(a);
    EXPECT_EQ(copy.id, a.id);
    ConfDeviceInfo c(1000, "r2");
    ConfDeviceInfo cCopy(c);
    EXPECT_EQ(cCopy.id, c.id);
    // Two DeviceInfo records and one ConfDeviceInfo drew numbers. The two copies took over their
    // source's, hence 3 and not 5.
    EXPECT_EQ(IdManager::getDeviceNum(), 3);

    EXPECT_TRUE(IdManager::Instance()->Cleanup());
    EXPECT_EQ(DeviceInfo(1000).id, 1);
    // Unlike Cleanup, Destroy drops the manager but not the count: the temporary above took 1, so
    // the next one takes 2, through a manager created again on demand.
    EXPECT_TRUE(IdManager::Destroy());
    EXPECT_EQ(gIdManager.load(), nullptr);
    EXPECT_EQ(DeviceInfo(1000).id, 2);
    EXPECT_NE(gIdManager.load(), nullptr);
}

TEST_F(DeviceRecordsTest, RecordsMadeOnTwoThreadsNeverShareAnIdentifier)
{
    constexpr int perThread = 20000;
    std::vector<int> first(perThread), second(perThread);
    auto make = [](std::vector<int>& ids) {
        for (int& id : ids)
            id = DeviceInfo(1000).id;
    };
    // std::thread copies its arguments, so std::ref is needed for the lambda to fill these
    // vectors. Each thread writes only its own vector, which leaves the identifier source as the
    // one thing they share.
    std::thread t1(make, std::ref(first)), t2(make, std::ref(second));
    t1.join();
    t2.join();
    std::set<int> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    // A set drops duplicates, so 40000 entries mean that no number came up twice, within a thread
    // or across both.
    EXPECT_EQ(all.size(), 2u * perThread);
}

TEST_F(DeviceRecordsTest, TypesAndLayerThree)
{
    struct Case {
        int mainType;
        bool l3;
    };
    for (const Case& c : {Case{1000, true}, Case{1001, true}, Case{1002, true}, Case{1004, false}, Case{1009, false},
                          Case{0, false}}) {
        DeviceInfo d(c.mainType);
        EXPECT_EQ(d.isL3Device(), c.l3) << c.mainType;
        EXPECT_EQ(d.getMainType(), c.mainType);
    }
    ConfDeviceInfo d(1000, "x");
    EXPECT_TRUE(d.isConfigured);
    EXPECT_EQ(d.getDeviceSetting(nullptr) != nullptr, true);
    DeviceInfo plain(1000, "p");
    EXPECT_EQ(plain.getDeviceSetting(nullptr), nullptr);
}

TEST_F(DeviceRecordsTest, SubTypeFromTheDeviceFactory)
{
    // The subtype is registered under main type 1004, so setting it below must move the record
    // from 1000 to 1004 as well.
    QXDeviceFactory::Instance()->RegisterType(5101, 1004, "Server");
    DeviceInfo d(1000, "host");
    ASSERT_TRUE(d.setQXDeviceBySubType(5101));
    EXPECT_EQ(d.getSubType(), 5101);
    EXPECT_EQ(d.getMainType(), 1004);
    EXPECT_EQ(d.device, QXDeviceFactory::Instance()->CreateDevice(5101));
    EXPECT_EQ(d.getTypeName(), "Server");
    // A subtype the factory does not know is refused, and the record keeps the one it had.
    EXPECT_FALSE(d.setQXDeviceBySubType(987654));
    EXPECT_EQ(d.getSubType(), 5101);
    const std::vector<int> subs = QXDeviceFactory::Instance()->GetSubTypes(1004);
    EXPECT_EQ(subs, (std::vector<int>{1004, 5101}));
}

TEST_F(DeviceRecordsTest, EndSystemsAndCloudsHaveNoSettingOthersShareOne)
{
    for (int sub : {1004, 1024}) {
        ConfDeviceInfo d(1000, "n");
        // Only the subtype is changed, on a record built as 1000, so it is the subtype that rules
        // out a setting.
        d.subType = sub;
        EXPECT_EQ(d.getDeviceSetting(nullptr), nullptr) << sub;
    }
    ConfDeviceInfo d(1000, "r1");
    DeviceSetting* s = d.getDeviceSetting(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(d.getDeviceSetting(nullptr), s);
    ConfDeviceInfo copy(d);
    EXPECT_EQ(copy.getDeviceSetting(nullptr), s);
    ConfDeviceInfo assigned(1000, "other");
    assigned = d;
    EXPECT_EQ(assigned.peekDeviceSetting(), s);
}

TEST_F(DeviceRecordsTest, ASharedSettingOutlivesItsFirstOwnerAndFollowsALiveCopy)
{
    auto first = std::make_unique<ConfDeviceInfo>(1000, "r1");
    DeviceSetting* s = first->getDeviceSetting(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetDeviceInfo(), first.get());
    ConfDeviceInfo copy(*first);
    first.reset();
    // The setting points back at its owner. With the first owner destroyed, that pointer must have
    // moved to the living copy, or the calls below would read freed memory.
    EXPECT_EQ(s->GetDeviceInfo(), &copy);
    // The owner is used: the host name and the identifier come from it.
    EXPECT_EQ(s->getRealHostName(), "r1");
    EXPECT_EQ(s->getID(), copy.id);
}

TEST_F(DeviceRecordsTest, CopiesMadeBeforeTheFirstRequestShareTheSettingToo)
{
    ConfDeviceInfo d(1000, "r1");
    ConfDeviceInfo copy(d);
    // Neither record had a setting when the copy was made, so copying a pointer alone would not be
    // enough to make them share.
    EXPECT_EQ(copy.getDeviceSetting(nullptr), d.getDeviceSetting(nullptr));
}

TEST_F(DeviceRecordsTest, InterfaceIndexNames)
{
    ConfDeviceInfo d(1000, "r1");
    d.InsertIfIndexNamePair(7, "Gi0/1");
    d.InsertIfIndexNamePair(3, "Gi0/1");
    d.InsertIfIndexNamePair(5, "Gi0/2");
    d.InsertIfIndexNamePair(5, "Gi0/3");
    unsigned index = 0;
    // Two indexes carry this name; the lookup gives the lower one, 3, although 7 was inserted
    // first.
    ASSERT_TRUE(d.GetIfIndex("Gi0/1", index));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(d.GetIfIndex("gi0/1", index));
    std::string name;
    ASSERT_TRUE(d.GetIfName(5, name));
    // Index 5 was inserted twice, and the later name replaced the earlier.
    EXPECT_EQ(name, "Gi0/3");
    EXPECT_FALSE(d.GetIfName(4, name));
}

TEST_F(DeviceRecordsTest, FullPathStaysInTheConfigurationFolder)
{
    ConfDeviceInfo d(1000, "r1");
    d.configFileName = "r1.config";
    EXPECT_EQ(d.getFullPath(nullptr, false), workspace + "Config/r1.config");
    d.configFileName = "../../etc/passwd";
    // A name that climbs out of the folder gives an empty path, not a shortened one.
    EXPECT_EQ(d.getFullPath(nullptr, false), "");
}

TEST_F(DeviceRecordsTest, HubsNeitherLoadNorSave)
{
    HubInfo hub("hub1");
    EXPECT_EQ(hub.getMainType(), 0);
    EXPECT_FALSE(hub.loadDeviceInfo(nullptr));
    EXPECT_FALSE(hub.save(nullptr));
    hub.setModifiedFlag(true);
    HubInfo copy(hub);
    EXPECT_TRUE(copy.getModifiedFlag());
}

} // namespace
