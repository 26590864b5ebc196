// Device groups, MPLS clouds and end systems are kept in the workspace
// database: they are there after the workspace is closed and opened again,
// and a refused change leaves both the store and the database as they were.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/EventSubscriber.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <memory>

using netmodel::DeviceList;

namespace {

// The shortcuts ask Baseline() anew on each call, so they can be used on both sides of a Reopen().
// Pointers and references taken from a store before a Reopen() are not used after it; the tests
// look their objects up again.
class WorkspaceObjects : public OpenWorkspace {
protected:
    CDeviceGroupManager& Groups() { return *Baseline().GetDeviceGroups(); }
    long long Count(const std::string& table) { return Number("SELECT COUNT(*) FROM " + table); }
    // Builds a group that is not stored yet; AddGroup takes it over. The description holds a
    // comma, a percent sign and a line break to show that such text comes back unchanged. Each
    // member gets the type 1000, so a member added later with 1001 can be told apart.
    static std::unique_ptr<DeviceList> Group(const std::string& name, std::vector<std::string> members)
    {
        auto g = std::make_unique<DeviceList>();
        g->SetName(name);
        g->SetDescription("core, 100%\nsecond line");
        g->SetColor(0x00ff00);
        g->SetUseColor(true);
        for (const std::string& m : members)
            g->AddMember({m, 1000});
        return g;
    }
};

// Copies the group's name while the event is delivered, so later renames or deletions don't alter
// the record. The cast of data is unchecked: register it only for CDeviceGroupManager::kNodeType.
struct Recorder : EventSubscriber {
    std::vector<std::pair<int, std::string>> seen;
    void OnAfterEvent(int, int subKind, void*, void* data, LPARAM) override
    {
        seen.emplace_back(subKind, static_cast<DeviceList*>(data)->GetName());
    }
};

} // namespace

TEST_F(WorkspaceObjects, DeviceGroupsAreKeptWithTheirMembersAndPublishTheirChanges)
{
    Recorder recorder;
    EventDispatcher::Instance()->Register(CDeviceGroupManager::kNodeType, &recorder);
    std::string error;
    DeviceList* core = Groups().AddGroup(Group("Core", {"r1", "r2", "sw1"}), error);
    ASSERT_NE(core, nullptr) << error;
    ASSERT_NE(Groups().AddGroup(Group("Edge", {"r3"}), error), nullptr) << error;
    // Names are compared without outer blanks and without case, so " core " collides with "Core".
    // A name of blanks alone is refused too.
    EXPECT_EQ(Groups().AddGroup(Group(" core ", {}), error), nullptr);
    EXPECT_NE(error.find("exists already"), std::string::npos);
    EXPECT_EQ(Groups().AddGroup(Group("  ", {}), error), nullptr);

    // The new name is set on the live object first, and SaveGroup then refuses it because the
    // other group has it. The refusal restores the stored values in the same object, so core can
    // still be used below.
    core->SetName("Edge");
    EXPECT_FALSE(Groups().SaveGroup(*core, error));
    EXPECT_EQ(core->GetName(), "Core");   // read back as stored
    core->AddMember({"r4", 1001});
    ASSERT_TRUE(Groups().SaveGroup(*core, error)) << error;
    // Only r2 counts; a name that is in no group adds nothing to the result.
    EXPECT_EQ(Groups().RemoveDevices({"r2", "nobody"}), 1);
    EXPECT_EQ(Groups().RenameDevice("r1", "r1-new"), 1);
    EventDispatcher::Instance()->UnRegister(&recorder);
    // Two additions give 80 twice. The three 84 entries are the save with r4, the removal of r2
    // and the renaming of r1. The refused additions and the refused save publish nothing.
    EXPECT_EQ(recorder.seen, (std::vector<std::pair<int, std::string>>{
                                 {80, "Core"}, {80, "Edge"}, {84, "Core"}, {84, "Core"}, {84, "Core"}}));

    Reopen();
    ASSERT_EQ(Groups().GetGroups().size(), 2u);
    DeviceList* back = Groups().FindGroup("CORE");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDescription(), "core, 100%\nsecond line");
    EXPECT_EQ(back->GetColor(), 0x00ff00);
    EXPECT_TRUE(back->IsUseColor());
    // Member order is kept: r1, r2, sw1 gains r4 at the end, loses r2, and r1 is renamed in its
    // place.
    EXPECT_EQ(back->GetMembers(),
              (std::vector<netmodel::DeviceEntry>{{"r1-new", 1000}, {"sw1", 1000}, {"r4", 1001}}));

    // Deleting through the document manager's own call takes the rows too.
    docbase::DocumentManager& manager = Groups();
    EXPECT_TRUE(manager.DeleteImmediately(back->GetGuid()));
    // The group went with the call above, so deleting it by name finds nothing.
    EXPECT_FALSE(Groups().DeleteGroup("Core", error));
    Reopen();
    EXPECT_EQ(Groups().FindGroup("Core"), nullptr);
    EXPECT_EQ(Count("device_group_member"), 1);   // Edge's r3
}

TEST_F(WorkspaceObjects, MplsCloudsAreKeptAndNamedOnce)
{
    CMplsCloudStore& clouds = *Baseline().GetMplsClouds();
    std::string error;
    // Id 0 asks for a new cloud, and the result is its id. A positive id changes the stored cloud,
    // and -1 means refused.
    const int id = clouds.Save({0, "Carrier A", "leased", {"r1", "r2", "r1"}}, error);
    ASSERT_GT(id, 0) << error;
    EXPECT_EQ(clouds.Save({0, "carrier a", "", {}}, error), -1);
    EXPECT_EQ(clouds.Save({0, "", "", {}}, error), -1);
    // An id that is not stored is refused; it does not create a cloud.
    EXPECT_EQ(clouds.Save({999, "Other", "", {}}, error), -1);
    // Saving under an existing id replaces the whole record, the device list included: r1 is gone
    // afterwards.
    ASSERT_EQ(clouds.Save({id, "Carrier B", "renamed", {"r2"}}, error), id) << error;
    ASSERT_GT(clouds.Save({0, "Carrier C", "", {"r1", "r2"}}, error), 0);
    // r2 is in Carrier B and in Carrier C, hence 2.
    EXPECT_EQ(clouds.RemoveDevices({"r2"}), 2);

    Reopen();
    CMplsCloudStore& back = *Baseline().GetMplsClouds();
    ASSERT_EQ(back.GetClouds().size(), 2u);
    // A cloud that loses its last device stays, with an empty list.
    EXPECT_EQ(back.GetClouds()[0], (MplsCloud{id, "Carrier B", "renamed", {}}));
    EXPECT_EQ(back.Find("carrier c")->devices, std::vector<std::string>{"r1"});
    EXPECT_TRUE(back.Delete("Carrier B", error));
    EXPECT_FALSE(back.Delete("Carrier B", error));
    Reopen();
    EXPECT_EQ(Baseline().GetMplsClouds()->GetClouds().size(), 1u);
}

TEST_F(WorkspaceObjects, EndSystemsAreKeptWithACipheredCommunityAndJoinTheModel)
{
    CEndSystemStore& servers = *Baseline().GetEndSystems();
    EndSystem web;
    web.name = "web-1";
    web.interfaces = {{"eth0", "10.1.1.10", "255.255.255.0", "00aa.bbcc.ddee"}};
    web.interfaces[0].mac = "00aabbccddee";
    web.routes = {{"0.0.0.0", "0.0.0.0", "10.1.1.1"}};
    web.snmpRo = "s3cret";
    web.manageIp = "10.1.1.10";
    std::string error;
    const int id = servers.Save(web, error);
    ASSERT_GT(id, 0) << error;

    // Each case spoils one field of a fresh copy of the stored system, so a refusal can be put
    // down to that field alone.
    struct Bad {
        const char* why;
        void (*spoil)(EndSystem&);
    };
    // The address has three parts, the mask has a gap in its one bits, and the MAC has 11 digits
    // instead of 12. The last case sets the id to 0, which asks for a new system under a name
    // already in use.
    for (const Bad& bad : std::vector<Bad>{
             {"name", [](EndSystem& s) { s.name = "web/1"; }},
             {"address", [](EndSystem& s) { s.interfaces[0].address = "10.1.1"; }},
             {"mask", [](EndSystem& s) { s.interfaces[0].mask = "255.0.255.0"; }},
             {"mac", [](EndSystem& s) { s.interfaces[0].mac = "00aabbccdde"; }},
             {"gateway", [](EndSystem& s) { s.routes[0].gateway = ""; }},
             {"taken", [](EndSystem& s) { s.id = 0; }},
         }) {
        EndSystem s = *servers.Find("web-1");
        bad.spoil(s);
        EXPECT_EQ(servers.Save(s, error), -1) << bad.why;
    }
    // Reads the column past the store, which shows what is really in the database.
    auto rows = Baseline().GetAdoDB()->DoQuery("SELECT snmp_ro FROM end_system");
    ASSERT_TRUE(rows && !rows->IsEOF());
    EXPECT_EQ(rows->GetFieldString("snmp_ro").find("s3cret"), std::string::npos);

    // The system saved above is looked up in the model after a rebuild; after the Reopen() below
    // it is there without a further call.
    ASSERT_TRUE(root->RebuildCurrentNetwork()) << root->GetLastError();
    ConfDeviceInfo* host = GlobalNetworkInfo::instance()->getDevice("web-1", false);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getMainType(), CEndSystemStore::kMainType);

    Reopen();
    // The local copy gets the id that Save gave out, and the MAC in upper case, the form in which
    // the store returns it. The rest must compare equal as entered.
    web.id = id;
    web.interfaces[0].mac = "00AABBCCDDEE";
    ASSERT_NE(Baseline().GetEndSystems()->Find("web-1"), nullptr);
    EXPECT_EQ(*Baseline().GetEndSystems()->Find("web-1"), web);
    EXPECT_NE(GlobalNetworkInfo::instance()->getDevice("web-1", false), nullptr);
    EXPECT_TRUE(Baseline().GetEndSystems()->Delete("web-1", error));
    // Counts can't be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Count("end_system_interface") + Count("end_system_route"), 0);
}
