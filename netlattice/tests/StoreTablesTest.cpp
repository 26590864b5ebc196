/*
 * Checks the life of the store and its device table: creation and release, index and scan lookups,
 * filtered lists, reload, save and close. The store is created by the first Store() call, so a
 * test that needs other files on disk changes them before that call or releases the store first.
 * Devices come either from AddGniDevices or from the network model, and several tests depend on
 * which of the two supplied a row.
 */
#include "StoreFixture.h"

#include <set>

using StoreTablesTest = StoreFixture;

TEST_F(StoreTablesTest, InstanceIsOneStoreUntilReleased)
{
    Netlattice* first = Netlattice::Instance();
    EXPECT_EQ(Netlattice::Instance(), first);
    EXPECT_EQ(Netlattice::m_pNetlattice, first);
    // Never saved, so the row must be gone from the store created after the release.
    ASSERT_NE(first->AddGniDevices("r1", "r1.cfg", 2), nullptr);

    Netlattice::Release();
    EXPECT_EQ(Netlattice::m_pNetlattice, nullptr);
    Netlattice::Release();   // nothing to release

    Netlattice& fresh = Store();
    EXPECT_EQ(fresh.FindRouter("r1", false), nullptr) << "unsaved rows die with the store";
    EXPECT_NE(fresh.AddGniDevices("r2", "r2.cfg", 2), nullptr) << "the new store is initialised";
}

TEST_F(StoreTablesTest, StoreWithoutDefinitionIsEmptyButUsable)
{
    // Removed before the first Store() call, since the store has to start without its definition.
    std::filesystem::remove(home + "/system/resource/netlattice.def");
    Netlattice& s = Store();
    EXPECT_EQ(s.AddGniDevices("r1", "r1.cfg", 2), nullptr);
    EXPECT_EQ(s.FindRouter("r1", false), nullptr);
    EXPECT_TRUE(s.getAllRouterInfos().empty());
    EXPECT_EQ(s.GetHomeAppliance(), nullptr);
    EXPECT_FALSE(s.IsProjectModified());
}

TEST_F(StoreTablesTest, RouterAAAComesFromTheSettingsFile)
{
    EXPECT_FALSE(Store().IsRouterAAA());
    // The store above has already answered without a settings file; releasing it makes the next
    // Store() call start afresh and find the one written below.
    Netlattice::Release();
    // Settings files are found whatever the case of their name.
    WriteFile(home + "/system/conf/rtdb.ini", "[latq.router]\r\nrouteraaa=1\r\n");
    EXPECT_TRUE(Store().IsRouterAAA());
}

TEST_F(StoreTablesTest, IndexAndScanFindDifferentRowsAsSpecified)
{
    Netlattice& s = Store();
    // Row pointers go stale on the next insert: keep the identifiers.
    const int earlyId = s.AddGniDevices("dup", "a.cfg", 2)->ID;
    // Two rows share a host name so that the index and the scan can give different answers.
    const int lateId = s.AddGniDevices("dup", "b.cfg", 2)->ID;

    // Rows added by hand are not in the index until it is rebuilt.
    EXPECT_EQ(s.FindRouter("dup", true), nullptr);
    EXPECT_EQ(s.FindRouter("dup", false)->ID, earlyId);

    s.AddDeviceInfos({});   // rebuilds the index
    EXPECT_EQ(s.FindRouter("dup", true)->ID, lateId) << "the later row wins the index";
    EXPECT_EQ(s.FindRouter("dup", false)->ID, earlyId) << "the scan finds the first";
    EXPECT_EQ(s.FindRouter("DUP", false), nullptr) << "host names are case-sensitive";

    // A miss leaves the index as it was, however often it is asked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.FindRouter("ghost", true), nullptr);
    // The index was last rebuilt before this row existed, so only the scan finds it. The misses
    // above must not have cached anything that changes this.
    s.AddGniDevices("ghost", "g.cfg", 2);
    EXPECT_EQ(s.FindRouter("ghost", true), nullptr);
    EXPECT_NE(s.FindRouter("ghost", false), nullptr);
    EXPECT_EQ(s.FindRouter(nullptr, true), nullptr);
}

TEST_F(StoreTablesTest, ListsFilterBySourceAndType)
{
    Netlattice& s = Store();
    s.AddGniDevices("r", "r.cfg", 2);
    s.AddGniDevices("fw", "fw.cfg", 2002);
    s.AddGniDevices("sw", "sw.cfg", 2060);
    // Source 4 keeps this row out of the router list but not out of the switch list, where type
    // 2060 is enough.
    s.AddGniDevices("hidden", "h.cfg", 2060)->Source = 4;

    std::vector<std::string> all;
    for (const LATQ_Router* r : s.getAllRouterInfos())
        all.push_back(r->Hostname);
    EXPECT_EQ(all, (std::vector<std::string>{"r", "fw", "sw"}));
    ASSERT_EQ(s.getAllSwitchInfos().size(), 2u);
    EXPECT_STREQ(s.getAllSwitchInfos()[1]->Hostname, "hidden");
    EXPECT_NE(s.FindL2Switch("sw"), nullptr);
    EXPECT_EQ(s.FindL2Switch("r"), nullptr);
}

TEST_F(StoreTablesTest, ReloadKeepsSavedRowsAndAddsModelDevices)
{
    // The model holds two routers, a switch and an end host; the reload takes in all but the end
    // host.
    RouterInfo* r1 = model->addRouter("r1");
    r1->configFileName = "r1.cfg";
    model->addRouter("fw1", 2002);
    model->addSwitch("sw1");
    model->addEndhost("pc1");

    Netlattice& s = Store();
    s.AddGniDevices("kept", "kept.cfg", 2);
    // Saving here separates the two hand-added rows: "kept" is on disk when the reload reads it
    // back, while "dropped" exists only in memory and is lost.
    ASSERT_TRUE(s.SaveData(0)) << s.GetLastError();
    s.AddGniDevices("dropped", "d.cfg", 2);

    s.ReloadNetlattice();
    std::set<std::string> names;
    for (const LATQ_Router* r : s.getAllRouterInfos())
        names.insert(r->Hostname);
    EXPECT_EQ(names, (std::set<std::string>{"kept", "r1", "fw1", "sw1"}));
    // Source tells the origin of a row: 1 for a device taken from the model, 2 for one added by
    // hand.
    EXPECT_EQ(s.FindRouter("r1", true)->Source, 1);
    EXPECT_EQ(s.FindRouter("kept", true)->Source, 2);
    EXPECT_TRUE(model->isInStore(*r1));
    EXPECT_FALSE(model->isInStore(*model->getDevice("pc1", false)));

    // A second reload finds every model device already there.
    s.ReloadNetlattice();
    // Still four rows, so a repeated reload adds no duplicates.
    EXPECT_EQ(s.getAllRouterInfos().size(), 4u);

    s.CleanContent();
    EXPECT_TRUE(s.getAllRouterInfos().empty());
    // Cleaning must empty the index too, or this lookup could return a row that is gone.
    EXPECT_EQ(s.FindRouter("kept", true), nullptr);
}

TEST_F(StoreTablesTest, ClosedStoreLooksEmptyAndModifiedTracksChanges)
{
    Netlattice& s = Store();
    EXPECT_FALSE(s.IsProjectModified());
    s.AddGniDevices("r", "r.cfg", 2);
    EXPECT_TRUE(s.IsProjectModified());
    EXPECT_TRUE(s.Save());
    // Saving clears the modified state that the insert set.
    EXPECT_FALSE(s.IsProjectModified());

    CRtDataBase db;
    CRtTable table;
    // FindTable fills in both the table and the database that holds it; table 201 lies in database
    // 2, and an unknown number gives false.
    EXPECT_TRUE(s.FindTable(201, db, table));
    EXPECT_EQ(db.GetDataBaseID(), 2u);
    EXPECT_EQ(table.GetRecordCount(), 1);
    EXPECT_TRUE(s.FindTable(113, db, table));
    EXPECT_FALSE(s.FindTable(999, db, table));

    s.Close();
    EXPECT_EQ(s.FindRouter("r", false), nullptr);
    EXPECT_TRUE(s.getAllRouterInfos().empty());
}
