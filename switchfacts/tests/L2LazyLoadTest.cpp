// Two threads completing the lazy load of one switch at once: one loads, the
// other waits for it, and both see the whole switch when they return.
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "L2WorkspaceFixture.h"

namespace {

constexpr int kPorts = 48;
constexpr int kVlans = 20;

class L2LazyLoadTest : public L2WorkspaceFixture {
protected:
    static std::string PortName(int k) { return "Gi1/0/" + std::to_string(k + 1); }

    // Saves switches whose last port is a trunk and whose VLANs 10.. each
    // hold two access ports.
    void SaveSwitches(int count)
    {
        for (int i = 0; i < count; ++i) {
            SwitchInfo sw("sw" + std::to_string(i), false);
            for (int k = 0; k < kPorts; ++k) {
                auto* p = new SwitchPort(PortName(k));
                p->mode = k == kPorts - 1 ? "trunk" : "access";
                p->speedText = "1000";
                ASSERT_TRUE(sw.addSwitchPort(p, false, nullptr));
            }
            for (int v = 0; v < kVlans; ++v) {
                auto* vlan = new VlanInfo();
                vlan->vlanNumber = 10 + v;
                vlan->memberNames = {PortName(2 * v), PortName(2 * v + 1)};
                ASSERT_TRUE(sw.addVlan(vlan, false, nullptr));
            }
            ASSERT_EQ(CL2InfoAccess::Instance()->SaveSwitchInfo(&sw, false, &db), 1) << LastError();
        }
    }

    int Rows(const char* table)
    {
        return db.DoQuery(std::string("Select count(*) As n From ") + table)->GetFieldInt("n");
    }

    // What a caller of load sees the moment it returns.
    struct Seen {
        bool result = false;
        std::size_t ports = 0;
        std::size_t vlans = 0;
        bool trunkLoaded = false;
    };
    static Seen Look(bool result, const SwitchInfo& sw)
    {
        const SwitchPort* trunk = sw.getSwitchPort(PortName(kPorts - 1));
        return {result, sw.getPorts().size(), sw.getVlanTable().size(), trunk && trunk->mode == "trunk"};
    }

    static void ExpectWhole(const Seen& seen, const std::string& who)
    {
        EXPECT_TRUE(seen.result) << who;
        EXPECT_EQ(seen.ports, static_cast<std::size_t>(kPorts)) << who;
        EXPECT_EQ(seen.vlans, static_cast<std::size_t>(kVlans)) << who;
        EXPECT_TRUE(seen.trunkLoaded) << who;
    }
};

TEST_F(L2LazyLoadTest, TwoThreadsLoadEachSwitchOnce)
{
    constexpr int kSwitches = 20;
    SaveSwitches(kSwitches);
    Switchfacts model;
    ASSERT_EQ(CL2InfoAccess::Instance()->LoadL2MajorInfo(&model, &db), 1);
    ASSERT_EQ(model.getPortsById().size(), static_cast<std::size_t>(kSwitches * kPorts));

    for (int i = 0; i < kSwitches; ++i) {
        SwitchInfo* sw = model.getOriginalSwitch("sw" + std::to_string(i));
        ASSERT_NE(sw, nullptr);
        ASSERT_FALSE(sw->loaded);
        ASSERT_EQ(sw->getSwitchPort(PortName(kPorts - 1))->mode, "access");   // names only so far

        Seen seen[2];
        std::latch start(2);
        auto race = [&](Seen& out) {
            start.arrive_and_wait();
            out = Look(sw->load(QXFileSystem::Instance(), &model, nullptr), *sw);
        };
        std::thread a(race, std::ref(seen[0]));
        std::thread b(race, std::ref(seen[1]));
        a.join();
        b.join();

        const std::string which = sw->name;
        ExpectWhole(seen[0], which + " first thread");
        ExpectWhole(seen[1], which + " second thread");
        EXPECT_TRUE(sw->loaded) << which;
        EXPECT_FALSE(sw->loading) << which;
        ASSERT_NE(sw->getVlan(10), nullptr);
        EXPECT_EQ(sw->getVlan(10)->memberNames, (std::set<std::string>{PortName(0), PortName(1)})) << which;
    }

    // Loading updated the light ports in place: no port entered the index
    // twice, every entry is a port its switch still holds, nothing was written.
    EXPECT_EQ(model.getPortsById().size(), static_cast<std::size_t>(kSwitches * kPorts));
    for (const auto& [id, port] : model.getPortsById()) {
        const SwitchInfo* owner = model.getOriginalSwitch(port->switchName);
        ASSERT_NE(owner, nullptr) << id;
        EXPECT_EQ(owner->getSwitchPort(port->name), port) << id;
    }
    EXPECT_EQ(Rows("l2switchport"), kSwitches * kPorts);
    EXPECT_EQ(Rows("l2switchvlan"), kSwitches * kVlans);
}

TEST_F(L2LazyLoadTest, SecondCallerWaitsForTheLoadInProgress)
{
    SaveSwitches(1);
    Switchfacts model;
    ASSERT_EQ(CL2InfoAccess::Instance()->LoadL2MajorInfo(&model, &db), 1);
    SwitchInfo* sw = model.getOriginalSwitch("sw0");
    ASSERT_NE(sw, nullptr);

    // This thread holds the load, as a first caller would.
    bool expected = false;
    ASSERT_TRUE(sw->loading.compare_exchange_strong(expected, true));
    std::atomic<bool> returned{false};
    Seen seen;
    std::thread waiter([&] {
        seen = Look(sw->load(QXFileSystem::Instance(), &model, nullptr), *sw);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(returned) << "the second caller did not wait for the load in progress";

    ASSERT_EQ(CL2InfoAccess::Instance()->LoadSwitchInfo(&model, sw, false, &db), 1);
    sw->ConfDeviceInfo::loadDeviceInfo(nullptr);   // marks it loaded and frees the claim
    waiter.join();
    ExpectWhole(seen, "waiter");
    EXPECT_EQ(sw->getPorts().size(), static_cast<std::size_t>(kPorts));
}

} // namespace
