// The layer-2 tables on a real SQLite workspace database.
#include "outside/basekit/CConf.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "L2WorkspaceFixture.h"

namespace {

// The tests share one sample switch and check it through saving, full and light loading, and the
// move from files to tables.
class L2TablesTest : public L2WorkspaceFixture {
protected:
    // Returns a new switch that the caller owns; the tests put it in a unique_ptr. The switch
    // takes over the ports and the VLAN added to it.
    static SwitchInfo* Sample(const std::string& name)
    {
        auto* sw = new SwitchInfo(name, false);
        sw->setSnmpString("public", "private");
        sw->subType = 1009;
        auto* p = new SwitchPort("Gi0/1");
        p->mode = "trunk";
        // This gives 133 ranges, 1-2, 4-5 and so on up to 397-398. The number left out between
        // neighbours keeps them from being joined into one short range.
        for (int v = 1; v < 400; v += 3)
            p->addVlanRange(v, v + 1);   // a list far beyond 253 characters
        sw->addSwitchPort(p, false, nullptr);
        sw->addSwitchPort(new SwitchPort("Fa0/1"), false, nullptr);
        auto* vlan = new VlanInfo();
        vlan->vlanNumber = 10;
        vlan->memberNames = {"Fa0/1", "Gi0/1"};
        sw->addVlan(vlan, false, nullptr);
        return sw;
    }

    int Rows(const char* table)
    {
        return db.DoQuery(std::string("Select count(*) As n From ") + table)->GetFieldInt("n");
    }

    CL2InfoAccess* access = CL2InfoAccess::Instance();
};

TEST_F(L2TablesTest, SaveThenLoadKeepsMembersSubTypeListsAndQuotes)
{
    // The apostrophe would end a quoted SQL literal, so saving and finding this name works only if
    // it is bound or escaped.
    std::unique_ptr<SwitchInfo> sw(Sample("o'brien"));
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1) << LastError();
    EXPECT_GT(sw->rowId, 0);
    EXPECT_FALSE(sw->getSwitchPort("Gi0/1")->flags.modified);
    EXPECT_EQ(Rows("l2switchport"), 2);
    // The community string must not be readable in the column, yet the load below has to return it
    // as "public".
    EXPECT_EQ(db.DoQuery("Select snmpro From l2switchinfo")->GetFieldString("snmpro").find("public"),
              std::string::npos);

    // Saving again after one change must leave the row counts as they were: the switch and its
    // ports are recognised as stored.
    sw->getSwitchPort("Fa0/1")->setSpeed("10");
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1);
    EXPECT_EQ(Rows("l2switchport"), 2);
    EXPECT_EQ(Rows("l2switchinfo"), 1);

    Switchfacts model;
    ASSERT_EQ(access->LoadSwitchInfo(&model, &db), 1);
    SwitchInfo* back = model.getOriginalSwitch("o'brien");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->confSnmpRO, "public");
    EXPECT_EQ(back->subType, 1009);
    EXPECT_EQ(back->getMainType(), 1009);
    // The column keeps an empty belonged set as "1", as the port shows it.
    EXPECT_EQ(back->getSwitchPort("Gi0/1")->vlanRanges, sw->getSwitchPort("Gi0/1")->vlanRanges);
    EXPECT_EQ(back->getSwitchPort("Gi0/1")->getVlansString(), sw->getSwitchPort("Gi0/1")->getVlansString());
    EXPECT_EQ(back->getSwitchPort("Fa0/1")->speedText, "10");
    ASSERT_NE(back->getVlan(10), nullptr);
    // The sample never names its VLAN, and it comes back with this placeholder rather than an
    // empty name.
    EXPECT_EQ(back->getVlan(10)->name, "unsetname");
    EXPECT_EQ(back->getVlan(10)->memberNames, (std::set<std::string>{"Fa0/1", "Gi0/1"}));

    // No row has id 0, so the call deletes nothing and reports 0.
    EXPECT_EQ(access->DeleteSwitchPort(0, nullptr), 0);
    // A deleted port's row goes with it, so it does not come back.
    EXPECT_TRUE(back->delSwitchPort("Fa0/1", nullptr));
    EXPECT_EQ(Rows("l2switchport"), 1);
}

// Inserted rows carry the local time their columns' default gives.
TEST_F(L2TablesTest, InsertedRowsAreStampedWithTheLocalTime)
{
    std::unique_ptr<SwitchInfo> sw(Sample("stamped"));
    ASSERT_EQ(access->InsertSwitchInfo(sw.get(), nullptr), 1) << LastError();
    auto* extra = new SwitchPort("Fa0/9");
    // This port is inserted before it belongs to a switch, so the name that ties its row to the
    // switch has to be set by hand.
    extra->switchName = "stamped";
    ASSERT_EQ(access->InsertSwitchPort(extra, nullptr), 1);
    // Handing the port over after the insert gives it an owner, which frees it together with the
    // switch.
    sw->addSwitchPort(extra, false, nullptr);
    // All rows of a table must fall within the last ten seconds of local time. A stamp in UTC
    // would miss that window wherever local time differs from UTC.
    for (const char* table : {"l2switchinfo", "l2switchport", "l2switchvlan"})
        EXPECT_EQ(db.DoQuery(std::string("Select count(*) As n From ") + table +
                             " Where qx_timestamp Between datetime('now', 'localtime', '-10 seconds')"
                             " And datetime('now', 'localtime')")->GetFieldInt("n"),
                  Rows(table)) << table;
}

TEST_F(L2TablesTest, FailedWriteIsReportedAndKeepsTheMarks)
{
    std::unique_ptr<SwitchInfo> sw(Sample("s1"));
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1);
    sw->description = "changed";
    // The description is assigned directly, which leaves no mark, so the switch row has to be
    // marked for the save to include it.
    sw->flags.modified = true;
    sw->getSwitchPort("Fa0/1")->setSpeed("10");
    // Only updates of port rows fail, so the switch row itself could be written. Its description
    // must still read empty afterwards, which shows that the whole save was undone.
    ASSERT_TRUE(db.ExecuteScript("CREATE TRIGGER no_ports BEFORE UPDATE ON l2switchport "
                                 "BEGIN SELECT RAISE(ABORT, 'read only'); END;"));
    EXPECT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 0);
    EXPECT_TRUE(sw->flags.modified);
    EXPECT_TRUE(sw->getSwitchPort("Fa0/1")->flags.modified);
    EXPECT_EQ(db.DoQuery("Select description From l2switchinfo")->GetFieldString("description"), "");
}

TEST_F(L2TablesTest, LoadersUseTheHandleTheyAreGiven)
{
    CAdoSqlEx other;
    // A second database file is open beside the workspace one. The save must leave the workspace
    // tables empty, and the loads can find "remote" only if they read through the handle passed to
    // them.
    ASSERT_TRUE(other.Open(home + "/other.db"));
    ASSERT_TRUE(CL2InfoAccess::CreateTables(&other));
    std::unique_ptr<SwitchInfo> sw(Sample("remote"));
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), true, &other), 1);
    EXPECT_EQ(Rows("l2switchinfo"), 0);

    Switchfacts light;
    ASSERT_EQ(access->LoadL2MajorInfo(&light, &other), 1);
    ASSERT_NE(light.getOriginalSwitch("remote"), nullptr);
    EXPECT_EQ(light.getOriginalSwitch("remote")->getPorts().size(), 2u);
    Switchfacts full;
    ASSERT_EQ(access->LoadSwitchInfo(&full, &other), 1);
    EXPECT_EQ(full.getOriginalSwitch("remote")->getVlans().size(), 1u);
}

TEST_F(L2TablesTest, LightLoadCompletesOnLookUp)
{
    std::unique_ptr<SwitchInfo> sw(Sample("s1"));
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1);
    Switchfacts model;
    // With a null handle the loader uses the workspace database, as the save above does.
    ASSERT_EQ(access->LoadL2MajorInfo(&model, nullptr), 1);
    SwitchInfo* lazy = model.getOriginalSwitch("s1");
    ASSERT_NE(lazy, nullptr);
    // The stored mode is "trunk". The light load brings only the port's name, so the mode still
    // has its default, and getOriginalSwitch returns the switch without completing it.
    EXPECT_EQ(lazy->getSwitchPort("Gi0/1")->mode, "access");
    const int id = lazy->getSwitchPort("Gi0/1")->portId;
    // getSwitch completes the same object instead of replacing it. Pointers and port ids obtained
    // before the call therefore stay usable, as the look-up by the old id confirms.
    EXPECT_EQ(model.getSwitch("s1"), lazy);
    EXPECT_EQ(lazy->getSwitchPort("Gi0/1")->mode, "trunk");
    EXPECT_EQ(model.getSwitchPort(id), lazy->getSwitchPort("Gi0/1"));
}

// Switches with and without ports, and one the model holds already: each
// new one is in the model, unchanged, with its ports found by their ids.
TEST_F(L2TablesTest, LightLoadTakesEverySwitchOnceWithItsPorts)
{
    for (const char* name : {"a", "c", "held"}) {
        std::unique_ptr<SwitchInfo> sw(Sample(name));
        ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1);
    }
    SwitchInfo bare("b", false);
    ASSERT_EQ(access->SaveSwitchInfo(&bare, false, nullptr), 1);
    Switchfacts model;
    auto held = std::make_unique<SwitchInfo>("held", false);
    // The model owns the switch only once addSwitch has succeeded. If the assertion fails, the
    // test returns before the release and the unique_ptr still frees it.
    ASSERT_TRUE(model.addSwitch(held.get(), false, false, false));
    SwitchInfo* const heldInModel = held.release();

    ASSERT_EQ(access->LoadL2MajorInfo(&model, nullptr), 1);
    for (const char* name : {"a", "b", "c"}) {
        SwitchInfo* sw = model.getOriginalSwitch(name);
        ASSERT_NE(sw, nullptr) << name;
        EXPECT_FALSE(sw->flags.modified) << name;
        EXPECT_FALSE(sw->loaded) << name;
        // "b" was saved without ports. It must still be loaded, so the loader cannot depend on
        // finding a port row for each switch.
        EXPECT_EQ(sw->getPorts().size(), std::string(name) == "b" ? 0u : 2u) << name;
        for (const auto& [portName, port] : sw->getPorts()) {
            EXPECT_EQ(model.getSwitchPort(port->portId), port) << name << " " << portName;
            EXPECT_EQ(port->switchName, name);
        }
    }
    // The switch already in the model is left as it is: same object and no ports, although the
    // tables hold two for it. The index therefore counts two ports from "a" and two from "c".
    EXPECT_EQ(model.getOriginalSwitch("held"), heldInModel);
    EXPECT_TRUE(heldInModel->getPorts().empty());
    EXPECT_EQ(model.getPortsById().size(), 4u);
}

TEST_F(L2TablesTest, UpgradeMovesFilesOnceAndOnlyIntoAUsableDatabase)
{
    std::unique_ptr<SwitchInfo> sw(Sample("s1"));
    // The upgrade reads switches from parsed configuration files, so one has to be on disk first.
    ASSERT_TRUE(sw->saveConfigFileParsed(QXFileSystem::Instance()));
    QXFileSystem* fs = QXFileSystem::Instance();
    const std::string ini = fs->GetUpgradeFilePath();

    // Without a database the upgrade reports false but still fills the model from the files. ToDB
    // stays 0, so a later call tries the move again.
    CloseDatabase();
    Switchfacts noDb;
    EXPECT_FALSE(access->UpgradeToDB(fs, &noDb));
    EXPECT_NE(noDb.getOriginalSwitch("s1"), nullptr);
    EXPECT_EQ(CConf(ini).GetIntValue("SwitchInfo", "ToDB", 0), 0);

    // With the handle back in place the same files are moved into the tables, and only then is
    // ToDB set to 1.
    info.SetAdoDB(&db);
    Switchfacts model;
    EXPECT_TRUE(access->UpgradeToDB(fs, &model));
    EXPECT_EQ(CConf(ini).GetIntValue("SwitchInfo", "ToDB", 0), 1);
    EXPECT_EQ(Rows("l2switchinfo"), 1);
    // ToDB is now 1, so this call succeeds without touching the files or the model; loading from
    // the tables is a separate step.
    Switchfacts again;
    EXPECT_TRUE(access->UpgradeToDB(fs, &again));
    EXPECT_EQ(again.getOriginalSwitch("s1"), nullptr);   // no files read
}

} // namespace
