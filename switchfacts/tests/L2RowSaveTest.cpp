// Saving port and VLAN rows of a switch that is already in the tables.
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "WorkspaceFixture.h"

namespace {

// Every test starts with switch s1, its two ports and its two VLANs already saved, so a later save
// meets existing rows and has to update them.
class L2RowSaveTest : public WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        ASSERT_TRUE(CL2InfoAccess::CreateTables(&db));
        sw = std::make_unique<SwitchInfo>("s1", false);
        for (const char* name : {"Fa0/1", "Fa0/2"})
            sw->addSwitchPort(new SwitchPort(name), false, nullptr);
        for (int number : {10, 20}) {
            auto* vlan = new VlanInfo();
            vlan->vlanNumber = number;
            sw->addVlan(vlan, false, nullptr);
        }
        // This first save inserts the rows and fills in the row ids that the tests compare against
        // or deliberately spoil.
        ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1) << LastError();
    }
    void TearDown() override
    {
        // The switch is released while the access object and the workspace still exist; the base
        // fixture is torn down last.
        sw.reset();
        CL2InfoAccess::Destroy();
        WorkspaceFixture::TearDown();
    }

    std::string Column(const std::string& sql, const std::vector<CAdoValue>& params, const char* column)
    {
        // A missing row gives its own text, so it cannot be mistaken for a row whose column is
        // empty.
        const auto rs = db.DoQuery(sql, params);
        return rs && !rs->IsEOF() ? rs->GetFieldString(column) : std::string("<no row>");
    }
    std::string Speed(const char* port)
    {
        return Column("Select speed From l2switchport Where portname=?", {port}, "speed");
    }
    int PortRow(const char* port)
    {
        // The "<no row>" text is not a number, so std::stoi throws and the test fails instead of
        // comparing with an invented id.
        return std::stoi(Column("Select id From l2switchport Where portname=?", {port}, "id"));
    }
    int Rows(const char* table)
    {
        return db.DoQuery(std::string("Select count(*) As n From ") + table)->GetFieldInt("n");
    }

    // GoogleTest builds a new fixture object for each test, so the pointer is fetched again after
    // the previous test's Destroy.
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    std::unique_ptr<SwitchInfo> sw;
};

TEST_F(L2RowSaveTest, ChangedRowsAreUpdatedInPlace)
{
    SwitchPort* port = sw->getSwitchPort("Fa0/1");
    // The id is kept from before the save to tell an update from a delete followed by an insert,
    // which would leave the same row count.
    const int row = port->rowId;
    port->setSpeed("77");
    sw->getVlan(10)->vlanStatus = "suspended";
    // setSpeed marks the port by itself, but assigning vlanStatus directly marks nothing, so the
    // VLAN has to be marked by hand.
    sw->getVlan(10)->flags.modified = true;
    ASSERT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 1) << LastError();
    EXPECT_EQ(Speed("Fa0/1"), "77");
    EXPECT_EQ(port->rowId, row);
    EXPECT_FALSE(port->flags.modified);
    EXPECT_EQ(Column("Select vlanstatus From l2switchvlan Where vlannumber=10", {}, "vlanstatus"), "suspended");
    EXPECT_EQ(Rows("l2switchport"), 2);
    EXPECT_EQ(Rows("l2switchvlan"), 2);
}

// A row id that no longer names the record's row must neither write over
// another record's row nor be kept: the row is found by its key.
TEST_F(L2RowSaveTest, AStaleRowIdFallsBackToTheKey)
{
    SwitchPort* first = sw->getSwitchPort("Fa0/1");
    SwitchPort* second = sw->getSwitchPort("Fa0/2");
    const int secondRow = second->rowId;
    const std::string secondSpeed = Speed("Fa0/2");

    // This id exists but belongs to Fa0/2. An update by id alone would succeed and overwrite the
    // wrong port, so the save has to check the name as well.
    first->rowId = secondRow;   // the other port's row
    first->setSpeed("77");
    ASSERT_EQ(access->SaveSwitchPort(first, false, nullptr), 1) << LastError();
    EXPECT_EQ(Speed("Fa0/1"), "77");
    EXPECT_EQ(Speed("Fa0/2"), secondSpeed);
    EXPECT_EQ(first->rowId, PortRow("Fa0/1"));

    // Now neither the id nor the key finds a row, so the save must insert one and take over its
    // id.
    ASSERT_GT(db.Execute("Delete From l2switchport Where id=?", {secondRow}), 0);
    second->setSpeed("7");
    ASSERT_EQ(access->SaveSwitchPort(second, false, nullptr), 1) << LastError();
    EXPECT_EQ(Speed("Fa0/2"), "7");
    EXPECT_EQ(second->rowId, PortRow("Fa0/2"));
    // SQLite can hand out the highest id again after its row is deleted unless the key is
    // AUTOINCREMENT, so this check also requires that ids are not reused.
    EXPECT_NE(second->rowId, secondRow);

    const std::string status10 = Column("Select vlanstatus From l2switchvlan Where vlannumber=10", {}, "vlanstatus");
    VlanInfo* vlan = sw->getVlan(20);
    vlan->rowId = sw->getVlan(10)->rowId;
    vlan->vlanStatus = "suspended";
    // The true argument has the VLAN written although the direct assignment to vlanStatus left no
    // mark.
    ASSERT_EQ(access->SaveSwitchVlan(vlan, true, nullptr), 1) << LastError();
    EXPECT_EQ(Column("Select vlanstatus From l2switchvlan Where vlannumber=10", {}, "vlanstatus"), status10);
    EXPECT_EQ(Column("Select vlanstatus From l2switchvlan Where vlannumber=20", {}, "vlanstatus"), "suspended");
    EXPECT_EQ(Column("Select id From l2switchvlan Where vlannumber=20", {}, "id"), std::to_string(vlan->rowId));
    EXPECT_EQ(Rows("l2switchvlan"), 2);
}

// Ports updated before a VLAN fails are undone with the rest of the switch.
TEST_F(L2RowSaveTest, AFailureLaterInTheSwitchUndoesTheUpdatedPorts)
{
    sw->getSwitchPort("Fa0/1")->setSpeed("77");
    // Without this mark the save would have no VLAN row to update, and the trigger below would not
    // fire.
    sw->getVlan(20)->flags.modified = true;
    ASSERT_TRUE(db.ExecuteScript("CREATE TRIGGER no_vlans BEFORE UPDATE ON l2switchvlan "
                                 "BEGIN SELECT RAISE(ABORT, 'read only'); END;"));
    // The marks must survive the failure along with the old rows. If they were cleared, the next
    // save would take the records as stored and the new speed would be lost.
    EXPECT_EQ(access->SaveSwitchInfo(sw.get(), false, nullptr), 0);
    EXPECT_NE(Speed("Fa0/1"), "77");
    EXPECT_TRUE(sw->getSwitchPort("Fa0/1")->flags.modified);
    EXPECT_TRUE(sw->getVlan(20)->flags.modified);
}

} // namespace
