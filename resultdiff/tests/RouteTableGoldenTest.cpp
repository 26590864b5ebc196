#include "RouteFixture.h"

#include <cstdlib>
#include <fstream>

// Golden result tables of the route-table, auto-group and impact types over
// the three-device fixture, read back from their result files. Set
// FERRANOX_WRITE_GOLDEN=1 to rewrite the files after a deliberate change.
namespace {

class RouteGolden : public RouteFixture {
protected:
    void SetUp() override
    {
        RouteFixture::SetUp();
        // Simulations: the base one as the live base; the design one moves 10.2/16 on R1.
        for (const char* ds : {"base", "cur"}) {
            WriteRoutes(ds, "VirtualRouteTable", "R2", "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 3 - Gi0/1\n");
        }
        WriteRoutes("base", "VirtualRouteTable", "R1",
                    "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 1 10.1.1.2 Gi0/0\n10.3.0.0/16 1 10.1.1.2 Gi0/0\n"
                    "10.4.0.0/16 1 10.1.1.3 Gi0/0\n");
        WriteRoutes("cur", "VirtualRouteTable", "R1",
                    "10.1.1.0/24 3 - Gi0/0\n10.2.0.0/16 1 10.1.1.3 Gi0/0\n10.3.0.0/16 1 10.1.1.2 Gi0/0\n"
                    "10.4.0.0/16 1 10.1.1.3 Gi0/0\n");
        SubnetListData group("G1");
        group.AddSubnetEntry(SubnetEntry(0x0A030000, 0xFFFF0000));
        group.AddSubnetEntry(SubnetEntry(0x0A040000, 0xFFFF0000));
        group.AddSubnetEntry(SubnetEntry(0x0A090000, 0xFFFF0000));   // routed nowhere
        element.subnetLists = {group};
        element.includeOtherGroup = true;
        element.compareAutoGroups = true;
    }

    // Runs the types in one initialisation and checks the last one's table.
    void Check(std::initializer_list<int> types, const std::string& golden)
    {
        element.baseVirtual = element.currentVirtual = false;
        Init(&stop);
        int last = -1;
        for (int type : types) {
            process.ResetResult(type);
            Analyze(type);
            last = type;
        }
        const std::string file = root + "/r" + std::to_string(last) + ".xml";
        ASSERT_EQ(process.LoadResult(file.c_str()), last);
        const std::string actual = Dump(Table(last));
        const std::string path = std::string(FERRANOX_TEST_DATA) + "/golden/" + golden;
        if (std::getenv("FERRANOX_WRITE_GOLDEN"))
            std::ofstream(path, std::ios::binary) << actual;
        EXPECT_EQ(actual, Read(path)) << golden;
    }
};

} // namespace

TEST_F(RouteGolden, Types)
{
    // Type 1 twice: the first run reads the tables, the groups are built
    // before the second.
    Check({1, 1}, "type1.txt");
    Check({1, 2}, "type2.txt");
    Check({1, 11}, "type11.txt");
    Check({12}, "type12.txt");
    Check({13}, "type13.txt");
    Check({14}, "type14.txt");
    Check({15}, "type15.txt");
    Check({16}, "type16.txt");
    Check({18}, "type18.txt");
}
