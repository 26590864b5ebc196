/*
 * Interface and traceroute results are compared here at two levels. The first tests call the
 * reading, counting and table-filling functions directly on small maps. The comparer tests write
 * baseline and current data files, run comparer 9 (traceroute) or 10 (interface) over them, and
 * check the rows, details, changed counts, notifications and input errors. Row counts matter
 * throughout, because the filling functions write into tables that were sized beforehand by the
 * counting functions or by the test.
 */
#include "RouteFixture.h"

#include "platform/core/IniFile.h"
#include "resultdiff/InterfaceTraceOperations.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Indexes run from 1 in list order, so the same interface can differ between two maps: Fa0/1 has
// index 2 in {Fa0/0, Fa0/1} but 1 in {Fa0/1, Fa0/2}.
InterfaceMap interfaces(std::initializer_list<const char*> names, const char* status = "up")
{
    InterfaceMap out;
    int i = 1;
    for (const char* n : names)
        out[n] = InterfaceRecord{i++, 100, "00:11:22:33:44:55", status};
    return out;
}

// The reader goes by the position of the keys, not their names, so the order index, speed,
// address, state has to stay. Another test below reads the same fields from keys a to d.
std::string iniOf(const InterfaceMap& m)
{
    std::string text;
    for (const auto& [name, r] : m)
        text += "[" + name + "]\nifIndex=" + std::to_string(r.index) + "\nspeed=" + std::to_string(r.bandwidth) +
                "\nmac=" + r.phyAddress + "\nstate=" + r.status + "\n";
    return text;
}

// Hops are numbered from 0, and Count comes from the list's size.
std::string traceOf(std::initializer_list<const char*> hops)
{
    std::string text = "[Traceroute]\nCount=" + std::to_string(hops.size()) + "\n";
    int i = 0;
    for (const char* h : hops)
        text += "Hop" + std::to_string(i++) + ".ipAddr=" + h + "\n";
    return text;
}

} // namespace

TEST(InterfaceListing, MergedLines)
{
    // The line count is the size of the union of names: two maps of two sharing Fa0/1 give 3.
    // Being the same needs equal records as well as equal names, so a status of "down" on one side
    // is enough to differ.
    struct Case {
        InterfaceMap a, b;
        int lines;
        bool same;
        std::vector<std::string> names;
    } cases[] = {
        {interfaces({"Fa0/0", "Fa0/1"}), interfaces({"Fa0/1", "Fa0/2"}), 3, false, {"Fa0/0", "Fa0/1", "Fa0/2"}},
        {interfaces({"Fa0/0", "Fa0/1"}), interfaces({"Fa0/0", "Fa0/1"}), 2, true, {"Fa0/0", "Fa0/1"}},
        {interfaces({"Fa0/0", "Fa0/1"}), interfaces({"Fa0/0", "Fa0/1"}, "down"), 2, false, {"Fa0/0", "Fa0/1"}},
        {{}, interfaces({"e0"}), 1, false, {"e0"}},
        {{}, {}, 0, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountInterfaceUnion(c.a, c.b), c.lines);
        EXPECT_EQ(IsSameInterfaceMap(c.a, c.b), c.same);
        CAnalysisResult list;
        FillInterfaceListTable(c.a, c.b, list);
        std::vector<std::string> names;
        for (int r = 0; r < list.GetRowCount(); ++r)
            names.push_back(*list.GetCell(r, 0));
        EXPECT_EQ(names, c.names);
    }
    CAnalysisResult attributes(3, 0);
    FillInterfaceAttributeTable(interfaces({"Fa0/0", "Fa0/1"}), interfaces({"Fa0/1", "Fa0/2"}), attributes);
    // The first map fills columns 5 to 9 and the second columns 0 to 4. Fa0/0 is only in the first
    // map, so the left half stays blank.
    EXPECT_THAT(*attributes.GetRowCells(0), ElementsAre("", "", "", "", "", "Fa0/0", "1", "100", "00:11:22:33:44:55", "up"));
    EXPECT_EQ(*attributes.GetCell(1, 0), "Fa0/1");
    EXPECT_EQ(*attributes.GetCell(1, 5), "Fa0/1");
    // The table does not grow: two interfaces in one row's space must throw rather than lose a
    // line.
    CAnalysisResult tooSmall(1, 0);
    EXPECT_THROW(FillInterfaceAttributeTable({}, interfaces({"a", "b"}), tooSmall), std::out_of_range);
}

TEST(InterfaceListing, PhysicalAddressesCompareWhole)
{
    platform::IniFile ini;
    // The repeated [e0] section must not override the first, so the index stays 1 and not 9. The
    // status is cut to four characters, and values that e1 lacks read as 0. The address has to
    // survive its colons.
    ini.loadFromText("[e0]\na=1\nb=10\nc=00:11:22:33:44:55\nd=dormant\n[e1]\nx=2\n[e0]\na=9\n");
    InterfaceMap read;
    ReadInterfaceFile(ini, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read["e0"].phyAddress, "00:11:22:33:44:55");
    EXPECT_EQ(read["e0"].status, "dorm");
    EXPECT_EQ(read["e0"].index, 1);
    EXPECT_EQ(read["e1"].bandwidth, 0);
    InterfaceMap other = read;
    // Only the last part of the address changes, so a comparison of a shortened address would miss
    // it.
    other["e0"].phyAddress = "00:11:22:33:44:66";
    EXPECT_FALSE(IsSameInterfaceMap(read, other));
}

class TraceTest : public RouteFixture {};

TEST_F(TraceTest, TraceFilesAndListing)
{
    TraceMap trace;
    // Reading stops at the first empty address: Hop2 is blank, so Hop3 is dropped although it has
    // one and Count says 5.
    EXPECT_TRUE(ReadTracerouteFile(
        trace, WriteData("base", "Traceroute", "x.ini", "[Traceroute]\nCount=5\nHop0.ipAddr=10.0.0.1\n"
                                                        "Hop1.ipAddr=10.0.0.2\nHop2.ipAddr=\nHop3.ipAddr=10.0.0.4\n")));
    EXPECT_EQ(trace, (TraceMap{{0, "10.0.0.1"}, {1, "10.0.0.2"}}));
    TraceMap none;
    // An empty file name counts as an empty trace, not as a failure.
    EXPECT_TRUE(ReadTracerouteFile(none, ""));
    EXPECT_TRUE(none.empty());

    const TraceMap a{{0, "10.0.0.1"}, {1, "10.0.0.2"}}, b{{0, "10.0.0.1"}, {1, "10.0.0.9"}};
    // An equal hop takes one line and a differing hop two, one for each side: hop 0 gives 1 and
    // hop 1 gives 2, so 3 in all.
    EXPECT_EQ(CountTraceLines(a, b), 3);
    EXPECT_EQ(CountTraceLines(a, a), 2);
    CAnalysisResult table(3, 4);
    FillTraceTable(a, b, table);
    // The first trace goes in column 2 and the second in column 1. They share a row where the hop
    // agrees; otherwise the first trace's line comes before the second's.
    EXPECT_THAT(*table.GetRowCells(0), ElementsAre("", "10.0.0.1", "10.0.0.1", ""));
    EXPECT_THAT(*table.GetRowCells(1), ElementsAre("", "", "10.0.0.2", ""));
    EXPECT_THAT(*table.GetRowCells(2), ElementsAre("", "10.0.0.9", "", ""));
}

TEST_F(TraceTest, TracerouteComparer)
{
    const auto five = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"};
    WriteData("base", "Traceroute", "R1.ini", traceOf(five));
    WriteData("cur", "Traceroute", "R1.ini", traceOf(five));
    WriteData("base", "Traceroute", "R2.ini", traceOf({"10.0.0.1"}));
    WriteData("cur", "Traceroute", "R2.ini", traceOf({"10.0.0.1", "10.0.0.7"}));
    // A null stop flag does not stop this comparer.
    Init(nullptr);
    CreateComparer(9, &process)->Run();
    ASSERT_EQ(Table(9)->GetRowCount(), 2);
    EXPECT_THAT(Cells(9, 0), ElementsAre("R1", "5", "5", "No"));
    EXPECT_EQ(Table(9)->GetDetail(0)->GetRowCount(), 5);
    // The current count comes before the baseline count: R2 has 2 hops now and had 1.
    EXPECT_THAT(Cells(9, 1), ElementsAre("R2", "2", "1", "Yes"));
    EXPECT_EQ(Table(9)->GetChangedCount(), 1);
    // One notification follows for each row, and one that the table is done comes last.
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R9:R1", "R9:R2", "D9"}));
}

TEST_F(TraceTest, InterfaceComparerRowsAndErrors)
{
    WriteData("base", "Interface", "R1.ini", iniOf(interfaces({"e0", "e1"})));
    WriteData("cur", "Interface", "R1.ini", iniOf(interfaces({"e0", "e1"})));
    WriteData("base", "Interface", "R2.ini", iniOf(interfaces({"e0", "e1", "e2"})));
    // An unreadable file is not treated like an absent one. R2 has no current file and gets a row
    // with 0 interfaces, while R3 gets no row and one input error.
    MakeUnreadable("cur", "Interface", "R3.ini");
    WriteData("base", "Interface", "R3.ini", iniOf(interfaces({"e0"})));
    Init(&stop);
    Analyze(10);
    ASSERT_EQ(Table(10)->GetRowCount(), 2);
    EXPECT_THAT(Cells(10, 0), ElementsAre("R1", "2", "2", "No"));
    EXPECT_THAT(Cells(10, 1), ElementsAre("R2", "0", "3", "Yes"));
    EXPECT_EQ(Table(10)->GetChangedCount(), 1);
    ASSERT_EQ(process.GetInputErrors().size(), 1u);
    EXPECT_THAT(process.GetInputErrors()[0], HasSubstr("R3"));

    // The details as the result file keeps them.
    ASSERT_EQ(process.LoadResult((root + "/r10.xml").c_str()), 10);
    EXPECT_EQ(Table(10)->GetDetail(1)->GetRowCount(), 3);
    IAnalysisResultBase* attributes = Table(10)->GetSecondDetail(1);
    ASSERT_EQ(attributes->GetRowCount(), 3);
    EXPECT_EQ(*attributes->GetColumnName(3), "PhyAddress");
    // e2 exists only in the baseline, whose attributes start at column 5.
    EXPECT_EQ(*attributes->GetCell(2, 5), "e2");
}
