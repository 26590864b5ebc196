/*
 * Searches three small generated networks and compares the paths, written as text, with fixed
 * lists. A helper builds a GraphPath on the network, prepares it with initialize2 and then calls
 * FindNext until it fails or a limit is reached. As whole lists are compared, a change in cost,
 * order or number of paths fails a test.
 */
#include <gtest/gtest.h>

#include "netlattice/GraphPath.h"
#include "netlattice/bench/NetworkGenerators.h"

// The full order of paths, ties included, on small networks: a change of
// tie order shows here first.
namespace {

std::vector<std::string> sequence(const GeneratedNetwork& net, int limit)
{
    GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
    g.initialize2();
    std::vector<std::string> out;
    GraphPath::Path path;
    double cost = 0;
    while (limit-- > 0 && g.FindNext(path, cost)) {
        char head[32];
        // %g drops trailing zeros, so a cost of 4.0 reads "4:" and 7.05 reads "7.05:".
        std::snprintf(head, sizeof head, "%g:", cost);
        std::string text = head;
        for (const GraphPath::Link_Info* l : path) {
            // Only the first link adds its start node, since later links start where the previous
            // one ended.
            if (l == path.front())
                text += l->fromNode.name();
            text += ">" + l->toNode.name();
        }
        out.push_back(text);
    }
    return out;
}

} // namespace

TEST(GoldenPathsTest, Grid3x3)
{
    const std::vector<std::string> expected = {
        "4:R0>R3>R6>R7>R8",
        "4:R0>R3>R4>R7>R8",
        "4:R0>R3>R4>R5>R8",
        "4:R0>R1>R4>R7>R8",
        "4:R0>R1>R4>R5>R8",
        "4:R0>R1>R2>R5>R8",
        "6:R0>R3>R6>R7>R4>R5>R8",
        "6:R0>R1>R2>R5>R4>R7>R8",
        "6:R0>R3>R4>R1>R2>R5>R8",
        "6:R0>R1>R4>R3>R6>R7>R8",
        "8:R0>R3>R6>R7>R4>R1>R2>R5>R8",
        "8:R0>R1>R2>R5>R4>R3>R6>R7>R8",
    };
    // The limit lies far above the twelve paths listed, so an additional path would fail the test
    // too.
    EXPECT_EQ(sequence(netgen::grid(3, 3), 100), expected);
}

TEST(GoldenPathsTest, MixedGrid4x4)
{
    const std::vector<std::string> expected = {
        "8.2:R0>R1>R2>R3>R7>R11>R15",
        "13.1:R0>R1>R2>R3>R7>R6>R10>R14>R15",
        "16:R0>R1>R5>R9>R10>R14>R15",
        "16.1:R0>R1>R5>R6>R7>R11>R15",
        "16.1:R0>R4>R8>R12>R13>R14>R15",
        "17:R0>R1>R5>R6>R10>R14>R15",
        "17.1:R0>R1>R5>R4>R8>R12>R13>R14>R15",
        "18.1:R0>R1>R2>R6>R7>R11>R15",
        "19:R0>R1>R2>R6>R10>R14>R15",
        "19.1:R0>R1>R5>R9>R10>R6>R7>R11>R15",
        "20.2:R0>R1>R2>R3>R7>R6>R10>R9>R8>R12>R13>R14>R15",
        "20.2:R0>R1>R2>R3>R7>R6>R10>R11>R15",
    };
    // Here the limit equals the length of the list; paths after the twelfth are not checked.
    EXPECT_EQ(sequence(netgen::grid(4, 4, true), 12), expected);
}

TEST(GoldenPathsTest, HubLans)
{
    const std::vector<std::string> expected = {
        "7.05:hostA>hubA>R3>hubB>hostB",
        "8:hostA>hubA>R2>hubB>hostB",
        "8:hostA>hubA>R1>hubB>hostB",
        "8:hostA>hubA>R0>hubB>hostB",
    };
    EXPECT_EQ(sequence(netgen::hubLans(4), 100), expected);
}
