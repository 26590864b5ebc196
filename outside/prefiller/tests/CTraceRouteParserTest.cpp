/*
 * Checks the traceroute parser on recorded outputs from data files, on short inline texts for the
 * edge cases, and on a small hand-built model for the path. The recorded cases compare the full
 * hop list, so a missing, extra or misplaced address fails.
 */
#include "outside/prefiller/CTraceRouteParser.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {
std::string Fixture(const std::string& name)
{
    // Binary mode keeps the line ends as they are in the data file.
    std::ifstream in(std::string(FERRANOX_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
using List = std::vector<std::string>;
} // namespace

TEST(CTraceRouteParser, ReadsTheHopsOfTheSystemsAndTheDevicesForms)
{
    struct Case {
        const char* file;
        List hops;
    } cases[] = {
        {"linux-traceroute.txt", {"192.168.1.1", "10.1.1.2", "10.2.2.2", "10.3.3.3"}},
        {"linux-traceroute-n.txt", {"192.168.1.1", "10.1.1.2", "10.2.2.2", "10.3.3.3"}},
        {"ios-traceroute.txt", {"10.1.1.2", "10.2.2.2", "10.3.3.3"}},
        {"huawei-tracert.txt", {"10.1.1.2", "10.2.2.2", "10.3.3.3"}},
    };
    for (const Case& c : cases) {
        const std::string text = Fixture(c.file);
        // A file that cannot be opened reads as empty text, so this tells a missing file from a
        // parser failure.
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_EQ(CTraceRouteParser::GetIPList(text, false), c.hops) << c.file;
    }
}

TEST(CTraceRouteParser, SkipsLinesThatAreNoHopsAndFoldsRepeats)
{
    EXPECT_TRUE(CTraceRouteParser::GetIPList("", false).empty());
    // The first line has no answer. In the other two the leading digits are followed by a dot, not
    // a space, so they are no hop numbers.
    EXPECT_TRUE(CTraceRouteParser::GetIPList("1  * * *\n10.0.0.1 is up\n300.1.1.1\n", false).empty());
    // Both lines have a hop number, but 999 is out of range for an address part and 1.2.3 has only
    // three parts.
    EXPECT_TRUE(CTraceRouteParser::GetIPList(" 1  999.1.1.1  1 ms\n 2 1.2.3 4 ms\n", false).empty());
    // Hops 1 and 2 give the same address, which folds to one when repeats are off. The carriage
    // returns must not matter.
    const std::string repeated = " 1 10.0.0.1 1 ms\r\n 2 10.0.0.1 1 ms\r\n 3 10.0.0.9 2 ms\r\n";
    EXPECT_EQ(CTraceRouteParser::GetIPList(repeated, false), (List{"10.0.0.1", "10.0.0.9"}));
    EXPECT_EQ(CTraceRouteParser::GetIPList(repeated, true), (List{"10.0.0.1", "10.0.0.1", "10.0.0.9"}));
}

TEST(CTraceRouteParser, ThePathRunsThroughTheDevicesThatHoldTheAddresses)
{
    GlobalNetworkInfo model;
    RouterInfo* r1 = model.addRouter("R1");
    RouterInfo* r2 = model.addRouter("R2");
    model.addInterface(*r1, "Gi0/0")->setAddress("10.1.1.1", "255.255.255.252");
    model.addInterface(*r2, "Gi0/0")->setAddress("10.1.1.2", "255.255.255.252");
    model.addInterface(*r2, "Gi0/1")->setAddress("10.2.2.1", "255.255.255.252");

    const auto path = CTraceRouteParser::CreateSimPath({"10.1.1.1", "10.1.1.2", "10.2.2.1", "10.9.9.9"}, &model);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->source, "10.1.1.1");
    EXPECT_EQ(path->destination, "10.9.9.9");
    ASSERT_EQ(path->hops.size(), 2u); // R2's two addresses make one hop; 10.9.9.9 is unknown
    EXPECT_EQ(path->hops[0].device, "R1");
    EXPECT_EQ(path->hops[1].device, "R2");
    // The interface of R2's first address is kept; Gi0/1 came second and was folded into the same
    // hop.
    EXPECT_EQ(path->hops[1].interface, "Gi0/0");

    EXPECT_EQ(CTraceRouteParser::CreateSimPath({"10.9.9.9"}, &model), nullptr);
    EXPECT_EQ(CTraceRouteParser::CreateSimPath({}, &model), nullptr);
}
