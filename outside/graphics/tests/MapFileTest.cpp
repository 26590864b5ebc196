/*
 * Checks the map file format from both sides: what is written comes back the same, and what cannot
 * be read is refused without harm. BuildRichMap supplies a map with many kinds of component, which
 * the tests write, read back, save to disk or cut and alter into damaged text. The disk tests work
 * in a TempDir of their own. Failures are judged by a fragment of the error text and by the state
 * of the map or file that was there before.
 */
#include "MapFixtures.h"

#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace graphics;
using namespace graphics::test;
namespace fs = std::filesystem;

namespace {

// A folder for one test, named by process id and test name so that parallel runs do not meet. It
// must be made inside a running test, since current_test_info is null elsewhere. Leftovers of the
// same name are removed first, and the destructor removes the folder with its contents.
struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("xmap-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// A map with one of every component kind, each with non-default values.
void BuildRichMap(CNetMap& map)
{
    map.SetMapType(2);
    map.SetMapSize({3000, 2500});
    map.SetZoom(0.75);
    map.SetLock(true);
    map.SetMonitoring(true);
    map.SetShowCheckFail(true);
    map.SetBackColor(MakeRGB(1, 2, 3));

    CCompDevice* r1 = AddDevice(map, "R1", 100, 100);
    r1->SetIconSize(ICON_SMALL);
    r1->SetPlusSign(true);
    r1->SetPathEndMark(1);
    CCompDevice* sw = map.AddDeviceComponent(RectAround({500, 100}, 40, 40), 1022, TYPE_SWITCH);
    sw->SetDevNmgrID("SW1");
    // The cast is unchecked and relies on TYPE_SWITCH having made the map create a CCompSwitch.
    static_cast<CCompSwitch*>(sw)->AddPort("Gi0/1");
    static_cast<CCompSwitch*>(sw)->AddPort("Gi0/2");

    CCompLink* l = AddLink(map, r1, sw, MakeRGB(200, 0, 0));
    l->SetWidth(3);
    l->SetLineStyle(LINE_DOT);
    l->SetArrowStyle(ARROW_BOTH);
    // Only the switch end names a port; the empty first name leaves the R1 end on the device
    // itself.
    l->SetPorts("", "Gi0/2");
    // This link was already in the map when its properties were set, so the map has to be told.
    // The components made below are filled in before they are added.
    map.ComponentChanged(l);

    auto bez = std::make_unique<CCompBezierLink>();
    bez->SetEnds(r1->GetId(), sw->GetId());
    bez->SetControlOffsets({10, -80}, {-10, -90});
    map.AddNewComponent(std::move(bez));

    auto path = std::make_unique<CCompPathLink>();
    path->SetLinkedComps({r1->GetId(), sw->GetId()});
    path->SetSrcText("10.0.0.1");
    path->SetDestText("10.0.0.2");
    map.AddNewComponent(std::move(path));

    auto text = std::make_unique<CCompText>(TYPE_KELNOTE);
    text->SetRect({10, 300, 210, 360});
    // The line break, angle brackets, ampersand and quotes all need escaping or care in XML, so a
    // careless writer would lose them.
    text->SetText("line one\nline <two> & \"three\"");
    text->SetFont(TextFont{"DejaVu Serif", 12, true, true, false});
    text->SetAlignment(ALIGN_RIGHT);
    text->SetLineColor(MakeRGB(9, 8, 7));
    text->SetTransparent(false);
    map.AddNewComponent(std::move(text));

    auto shape = std::make_unique<CCompShape>(TYPE_ELLIPSE);
    shape->SetRect({300, 300, 400, 380});
    shape->SetFilled(true);
    shape->SetFillColor(MakeRGB(0, 0, 255));
    shape->SetLineWidth(4);
    map.AddNewComponent(std::move(shape));

    auto arrowLine = std::make_unique<CCompShape>(TYPE_LINE);
    arrowLine->SetRect({300, 400, 400, 480});
    arrowLine->SetArrowStyle(ARROW_END);
    map.AddNewComponent(std::move(arrowLine));

    // AddDevice has already given R1 its label, so that label is found and restyled, not added.
    CCompLabel* name = CMapCompFinder(&map).FindLabel(r1->GetId());
    name->SetFont(TextFont{"DejaVu Sans", 11, false, false, true});
    name->SetTransparent(false);
    name->SetBackColor(MakeRGB(0, 255, 0));

    auto group = std::make_unique<CCompShape>(TYPE_DEVICE_GROUP, KIND_GROUP);
    group->SetName("Core");
    group->SetRect({0, 0, 700, 200});
    map.AddNewComponent(std::move(group));
}

void WriteFile(const fs::path& p, const std::string& text)
{
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace

TEST(MapFile, EveryComponentAndPropertySurvivesARoundTrip)
{
    CNetMap map;
    BuildRichMap(map);
    const std::string first = CMapFile::WriteText(map);

    CNetMap back;
    std::string error;
    ASSERT_TRUE(CMapFile::ReadText(first, back, error)) << error;
    // Equal text covers everything the writer puts out, but a property it left out both times
    // would go unnoticed. The getters below check values one by one for that reason.
    EXPECT_EQ(CMapFile::WriteText(back), first);

    EXPECT_EQ(back.GetMapType(), 2);
    EXPECT_EQ(back.GetMapSize(), (GSize{3000, 2500}));
    EXPECT_DOUBLE_EQ(back.GetZoom(), 0.75);
    EXPECT_TRUE(back.IsLocked() && back.IsMonitoring() && back.IsShowCheckFail());
    CMapCompFinder finder(&back);
    CCompDevice* r1 = finder.FindDevice("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->GetIconSize(), ICON_SMALL);
    EXPECT_TRUE(r1->HasPlusSign());
    ASSERT_NE(finder.FindLabel(r1->GetId()), nullptr);
    EXPECT_EQ(finder.FindLabel(r1->GetId())->GetText(), "R1");
    auto* sw = dynamic_cast<CCompSwitch*>(finder.FindDevice("SW1"));
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->GetPortCount(), 2u);
    // The link ends at the port it names.
    const auto links = back.GetLinksOf(sw->GetId());
    // The plain link, the curved link and the path all touch the switch. They come in the order
    // they were added, so index 0 is the plain link and index 2 the path.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0]->GetPoints().back(), sw->FindPort("Gi0/2")->GetRect().Center());
    EXPECT_EQ(links[0]->GetArrowStyle(), ARROW_BOTH);
    EXPECT_EQ(dynamic_cast<CCompPathLink*>(links[2])->GetDestText(), "10.0.0.2");
    EXPECT_EQ(finder.FindLinkObj("Core")->GetKind(), KIND_GROUP);
    // The note was given no name to look it up by, so the components are searched, and its text,
    // type, font, alignment and colour must agree together.
    bool sawNote = false;
    for (std::size_t i = 0; i < back.GetCompCount(); ++i)
        if (auto* t = dynamic_cast<CCompText*>(back.GetComp(i)))
            sawNote = t->GetText() == "line one\nline <two> & \"three\"" && t->GetType() == TYPE_KELNOTE &&
                      t->GetFont() == (TextFont{"DejaVu Serif", 12, true, true, false}) &&
                      t->GetAlignment() == ALIGN_RIGHT && t->GetLineColor() == MakeRGB(9, 8, 7);
    EXPECT_TRUE(sawNote);
    const CCompLabel* name = finder.FindLabel(r1->GetId());
    EXPECT_TRUE(name->GetFont().underline && !name->IsTransparent());
    EXPECT_EQ(name->GetBackColor(), MakeRGB(0, 255, 0));
}

TEST(MapFile, SaveGoesThroughATemporaryFileAndLoadClearsModified)
{
    TempDir dir;
    const fs::path file = dir.path / "net.xmap";
    CNetMap map;
    BuildRichMap(map);
    // Save and Load take their path from the full name, so it has to be set first.
    map.SetFullName(file.string());
    ASSERT_TRUE(map.Save()) << map.GetLastErrorText();
    EXPECT_FALSE(map.IsModified());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path))
        ++entries;
    EXPECT_EQ(entries, 1u); // no temporary file is left behind

    // A second save keeps the file's access rights.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(map.Save());
    // A newly created file would normally get its rights from the process defaults, so finding
    // exactly owner read and write shows they were carried over.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    CNetMap other;
    other.SetFullName(file.string());
    ASSERT_TRUE(other.Load()) << other.GetLastErrorText();
    EXPECT_EQ(other.GetCompCount(), map.GetCompCount());
    EXPECT_FALSE(other.IsModified());

    // A folder that cannot be written fails and keeps the old file whole.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    // An empty map, so that a write that did get through would show as a different component
    // count.
    CNetMap empty;
    std::string error;
    const bool wrote = CMapFile::Write(file.string(), empty, error);
    // The rights go back before any check, because reading on and the removal of the folder by
    // TempDir both need them, even when a check fails.
    fs::permissions(dir.path, fs::perms::owner_all);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(wrote);
        EXPECT_NE(error.find("Cannot write"), std::string::npos);
        CNetMap again;
        ASSERT_TRUE(CMapFile::Read(file.string(), again, error));
        EXPECT_EQ(again.GetCompCount(), map.GetCompCount());
    }
}

TEST(MapFile, BadFilesFailClearlyAndLeaveTheOpenMapAsItWas)
{
    TempDir dir;
    CNetMap sample;
    BuildRichMap(sample);
    const std::string good = CMapFile::WriteText(sample);
    std::string dupId = good;
    // Give the second device the first device's id.
    {
        // Both search texts are 12 characters long, so the id starts 12 past the match and runs to
        // the next quote. With a match at 100 and a one-digit id, the id is at 112 and the quote
        // at 113, giving length 1. Links still name the switch's old id, yet the error expected is
        // the duplicate one.
        const auto first = dupId.find("<device id=\"");
        const auto id0 = dupId.substr(first + 12, dupId.find('"', first + 12) - first - 12);
        const auto sw = dupId.find("<switch id=\"");
        dupId.replace(sw + 12, dupId.find('"', sw + 12) - sw - 12, id0);
    }

    struct Case { const char* name; std::string text; const char* expect; };
    // The range cases come in two sizes. 5566666660 and 3000000000 do not fit a 32-bit int, whose
    // largest value is 2147483647, so they must be caught before narrowing. -2000000 and 99999999
    // do fit, which shows that the accepted range is narrower than the type.
    const Case cases[] = {
        {"newer", "<xmap version=\"2\"><components/></xmap>", "newer version"},
        {"noversion", "<xmap><components/></xmap>", "no valid format version"},
        {"notamap", "<html/>", "root element"},
        {"truncated", good.substr(0, good.size() / 2), "damaged"},
        {"unknown", "<xmap version=\"1\"><components><widget id=\"1\"/></components></xmap>", "unknown element"},
        {"dangling", "<xmap version=\"1\"><components><link id=\"5\" from=\"1\" to=\"2\"/></components></xmap>",
         "missing component"},
        {"duplicate", dupId, "unique id"},
        {"badsubmap",
         "<xmap version=\"1\"><components/><submap name=\"A\"><components><label id=\"1\" owner=\"9\"/>"
         "</components></submap></xmap>",
         "sub-map \"A\""},
        {"empty", "", "damaged"},
        {"hugeleft", "<xmap version=\"1\"><components><device id=\"1\" l=\"5566666660\"/></components></xmap>",
         "outside the range"},
        {"hugetop",
         "<xmap version=\"1\"><components><device id=\"9\" t=\"3000000000\" b=\"4\"/><link id=\"5\" to=\"9\"/>"
         "</components></xmap>",
         "outside the range"},
        {"hugecontrol", "<xmap version=\"1\"><components><device id=\"1\" c1x=\"-2000000\"/></components></xmap>",
         "outside the range"},
        {"hugemap", "<xmap version=\"1\" width=\"99999999\"><components/></xmap>", "outside the range"},
    };
    for (const Case& c : cases) {
        // A fresh map for each case, so that damage done by one bad file cannot hide in the next.
        // The device and the zoom of 2 are what a failed read must leave alone.
        CNetMap open;
        AddDevice(open, "KEEP", 50, 50);
        open.SetZoom(2.0);
        const fs::path file = dir.path / (std::string(c.name) + ".xmap");
        WriteFile(file, c.text);
        std::string error;
        EXPECT_FALSE(CMapFile::Read(file.string(), open, error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(CMapCompFinder(&open).FindDevice("KEEP"), nullptr) << c.name;
        // Two components: the device KEEP and its label. More would mean that parts of the bad
        // file had been added.
        EXPECT_EQ(open.GetCompCount(), 2u) << c.name;
        EXPECT_DOUBLE_EQ(open.GetZoom(), 2.0) << c.name;
    }
    // The absent file stands apart from the table because the loop writes a file for each case.
    CNetMap open;
    std::string error;
    EXPECT_FALSE(CMapFile::Read((dir.path / "absent.xmap").string(), open, error));
    EXPECT_NE(error.find("Cannot open"), std::string::npos);
}
