/*
 * Checks the sample workspace's stored map from two sides. It first builds a map from the
 * configurations and compares its serialized text with the file on disk, then reads that file into
 * a second map and checks device count, types, links and vertical order there. The build and the
 * read are fatal assertions, so the later checks run on a map that loaded. FERRANOX_SOURCE_DIR
 * must be a string macro naming the source tree.
 */
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/tools/SampleMapBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace graphics;

namespace {
const std::string kWorkspace = std::string(FERRANOX_SOURCE_DIR) + "/samples/workspace";

// Looks at direct neighbours only, so two devices joined through a third one count as not linked.
bool Linked(const CNetMap& map, const std::string& a, const std::string& b)
{
    const CMapCompFinder f(&map);
    const auto n = map.GetDirectNeighbors(f.FindDevice(a));
    return std::find(n.begin(), n.end(), f.FindDevice(b)) != n.end();
}
} // namespace

TEST(SampleMap, TheSampleWorkspaceMapIsWhatItsConfigurationsGiveAndLoads)
{
    CNetMap built;
    std::string error;
    ASSERT_TRUE(SampleMapBuilder::Build(kWorkspace + "/Config", built, error)) << error;

    const std::string path = kWorkspace + "/Topology/sample.xmap";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path << ": run make_sample_map " << kWorkspace << "/Config " << path;
    std::stringstream text;
    text << in.rdbuf();
    // The whole text is compared, so a change in the builder's or the writer's output fails here
    // until the file is generated again.
    EXPECT_EQ(text.str(), CMapFile::WriteText(built)) << "regenerate with make_sample_map";

    CNetMap map;
    ASSERT_TRUE(CMapFile::Read(path, map, error)) << error;
    const CMapCompFinder f(&map);
    int devices = 0;
    for (CCompDevice* d = map.GetNextDevice(nullptr); d; d = map.GetNextDevice(d))
        ++devices;
    EXPECT_EQ(devices, 10);
    const struct { const char* name; int type; } types[] = {
        {"fw1", 1002}, {"core-r1", 1000}, {"edge-r3", 1000}, {"dist-sw2", 1001}, {"access-sw1", 1009}};
    for (const auto& t : types) {
        ASSERT_NE(f.FindDevice(t.name), nullptr) << t.name;
        EXPECT_EQ(f.FindDevice(t.name)->GetType(), t.type) << t.name;
    }
    // The two false rows matter as much as the rest: a builder that linked too freely would pass
    // the others.
    const struct { const char* a; const char* b; bool linked; } links[] = {
        {"core-r1", "core-r2", true},   {"fw1", "core-r1", true},        {"fw1", "core-r2", true},
        {"edge-r2", "core-r1", true},   {"edge-r3", "core-r2", true},    {"dist-sw1", "access-sw1", true},
        {"dist-sw2", "access-sw3", true}, {"access-sw1", "access-sw2", false}, {"fw1", "edge-r2", false}};
    for (const auto& l : links)
        EXPECT_EQ(Linked(map, l.a, l.b), l.linked) << l.a << " - " << l.b;
    // The firewall heads the layout; access switches are below the distribution.
    EXPECT_LT(f.FindDevice("fw1")->GetRect().top, f.FindDevice("core-r1")->GetRect().top);
    EXPECT_LT(f.FindDevice("dist-sw1")->GetRect().top, f.FindDevice("access-sw1")->GetRect().top);
}
