/*
 * Saves a filled result table as XML and checks it from two sides: its text against a golden file
 * and a fully built document, its data by loading it into a second process. Tests of a filled
 * table call Fill, then Save, and then load or reread the file, so Fill has to come first. Files
 * with a $RouteTable marker in the name are read lazily here, with details fetched on demand,
 * while p2p.xml is read whole. Other tests cover input that must be refused and details that are
 * sealed as text and opened again.
 */
#include "Workspace.h"

#include "resultdiff/AnalysisResultFile.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/CResultRow_RoutingPropagationResult.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Detail tables get a fixed header so that the file does not depend on who
// runs the test, or when.
void fixHeader(CAnalysisResult& t)
{
    t.creator = "bob";
    t.createTime = 45000.25;
}

std::unique_ptr<CResultRow> row(std::vector<std::string> cells)
{
    auto r = std::make_unique<CResultRow>();
    r->cells = std::move(cells);
    return r;
}

// The two arguments are what differs between paths, so comparing whole paths shows whether the
// slots of a row were mixed up. The next device goes into the single hop, not into a field of the
// path itself.
RoutingPath path(const std::string& src, const std::string& nextDevice)
{
    RoutingPath p;
    p.setSrcIp(src);
    p.setDestIp("10.9.9.9");
    p.setCompleted(true);
    p.setStartDevice("R1");
    p.addHop(RoutingHop{"R1", "10.0.0.2", nextDevice, "eth0"});
    return p;
}

class ResultFileTest : public WorkspaceTest {
protected:
    // Table 4 with: a plain row with a two-level detail, a plain row without,
    // a row with a second detail, a path row and a propagation row.
    void Fill()
    {
        // Tests address these rows by index, 0 to 4, and expect exact counts, so moving or adding
        // a row here breaks expectations in several tests as well as the golden file.
        CAnalysisResult& t = *process.Table(4);
        t.taskName = "Task";
        t.creator = "alice";
        // Ten decimals, so that writing the time with too few digits fails the round trip.
        t.createTime = 45000.5123456789;
        t.baseName = "base";
        t.currentName = "cur";
        // Only the base flag is set, so that mixing up the two flags on the way through the file
        // is noticed.
        t.baseVirtual = true;
        t.devices = {{"R1", 2}, {"R2", 3}};
        t.changedCount = 9;

        auto first = row({"a", "1"});
        first->detail->columns = {"Name", "Value"};
        fixHeader(*first->detail);
        auto inner = row({"a.1", "x"});
        inner->detail->columns = {"Deep"};
        fixHeader(*inner->detail);
        inner->detail->AddRow(row({"a.1.1"}));
        // AddRow takes the row over and leaves the pointer null, so the tables are filled from the
        // inside out: the deepest row first, then inner, then first.
        first->detail->AddRow(std::move(inner));
        t.AddRow(std::move(first));
        t.AddRow(row({"b", "2"}));

        auto ex = std::make_unique<CResultRowEx>();
        ex->cells = {"c", "3"};
        ex->secondDetail.columns = {"Hop"};
        fixHeader(ex->secondDetail);
        ex->secondDetail.AddRow(row({"h1"}));
        t.AddRow(std::move(ex));

        auto p = std::make_unique<CResultRow_RoutingPath>(2);
        p->cells = {"p", "4"};
        p->paths[0] = path("1.1.1.1", "R2");
        p->paths[1] = path("2.2.2.2", "R3");
        p->paths[2] = path("3.3.3.3", "R4");
        t.AddRow(std::move(p));

        auto rp = std::make_unique<CResultRow_RoutingPropagationResult>(2);
        rp->cells = {"rp", "5"};
        // Only the middle slot is filled, so a result that comes back in another slot fails the
        // comparison with object 1.
        rp->results[1].setMessage("base msg");
        rp->results[1].addHop(RoutingHop{"R5", "10.1.1.1", "R6", "eth1"});
        t.AddRow(std::move(rp));
    }
    std::string Save(const std::string& name)
    {
        const std::string file = root + "/" + name;
        // A function that returns a value cannot use ASSERT_TRUE, so a failed save is recorded and
        // the test goes on with the path.
        EXPECT_TRUE(SaveResultFile(4, file, process));
        return file;
    }

    CAnalysisProcess process;
};

} // namespace

TEST_F(ResultFileTest, CompleteRoundTrip)
{
    Fill();
    const std::string file = Save("p2p.xml");
    CAnalysisProcess other;
    // LoadResult returns the index of the table it filled. The checks below read that table, so a
    // wrong index has to end the test here.
    ASSERT_EQ(other.LoadResult(file.c_str()), 4);
    CAnalysisResult& t = *other.Table(4);
    EXPECT_EQ(t.GetTaskName(), "Task");
    EXPECT_EQ(t.GetCreator(), "alice");
    EXPECT_DOUBLE_EQ(t.GetCreateTime(), 45000.5123456789);
    EXPECT_TRUE(t.IsBaseVirtual());
    EXPECT_FALSE(t.IsCurrentVirtual());
    EXPECT_EQ(t.GetDevices(), (std::vector<DeviceEntry>{{"R1", 2}, {"R2", 3}}));
    // Fill leaves the top-level columns as the process made them, so the source table is the
    // reference instead of literals.
    EXPECT_EQ(*t.GetColumns(), *process.GetResult(4)->GetColumns());
    ASSERT_EQ(t.GetRowCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(t.IsDetailLoaded(i));
    // Follows both nesting levels: row 0 is "a", its detail row is "a.1", and the detail row of
    // that is "a.1.1".
    EXPECT_EQ(t.GetRow(0)->detail->GetRow(0)->detail->GetRow(0)->cells[0], "a.1.1");
    EXPECT_EQ(t.GetRow(0)->detail->GetColumnCount(), 2);
    EXPECT_FALSE(t.HasDetail(1));
    EXPECT_EQ(t.GetSecondDetail(2)->GetRowCount(), 1);
    EXPECT_EQ(*t.GetSecondDetail(2)->GetCell(0, 0), "h1");
    // GetRowObject gives an untyped pointer, so the kind is asserted before the casts: kind 2
    // holds RoutingPath objects, kind 3 RoutePropagationResult objects.
    ASSERT_EQ(t.GetRow(3)->GetRowKind(), 2);
    EXPECT_EQ(*static_cast<RoutingPath*>(t.GetRowObject(3, 0)), path("1.1.1.1", "R2"));
    EXPECT_EQ(*static_cast<RoutingPath*>(t.GetRowObject(3, 2)), path("3.3.3.3", "R4"));
    ASSERT_EQ(t.GetRow(4)->GetRowKind(), 3);
    EXPECT_EQ(*static_cast<RoutePropagationResult*>(t.GetRowObject(4, 1)),
              *static_cast<RoutePropagationResult*>(process.GetResult(4)->GetRowObject(4, 1)));
}

TEST_F(ResultFileTest, MatchesGoldenFile)
{
    Fill();
    const std::string file = Save("golden.xml");
    const std::string golden = Read(FERRANOX_TEST_DATA "/result_p2p.xml");
    // Without this check an empty golden text would match an empty output and the test would pass
    // while comparing nothing.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Read(file), golden);
}

// The file is printed without its document nodes: it must be the text that
// saving the whole document gives, for texts that need escaping too.
TEST_F(ResultFileTest, PrintedFileEqualsTheSavedDocument)
{
    Fill();
    std::string awkward;
    // Covers 1 to 127, thus control characters, markup characters and quotes. Zero is left out and
    // has its own cell below.
    for (int c = 1; c < 128; ++c)
        awkward += static_cast<char>(c);
    CAnalysisResult& t = *process.Table(4);
    t.taskName = awkward;
    t.devices.clear();
    // The explicit length 8 keeps the zero byte and the text after it; built from the literal
    // alone, the string would end at "cut".
    auto odd = row({"", awkward, "caf\xc3\xa9 <&> \"'", std::string("cut\0here", 8)});
    odd->detail->columns = {"", "x&y"};
    odd->detail->AddRow(row({}));
    t.AddRow(std::move(odd));
    const std::string printed = Read(Save("printed.xml"));

    CXXmlHelper xml;
    // Rebuilds by hand the frame that SaveResultFile prints around the table: root, resultBase,
    // index and type, then the resultSet. Element order counts, because the two files are compared
    // as text.
    XmlNode base = xml.CreateNode("resultBase", xml.CreateRoot("AnalysisResult"));
    xml.CreateNode("index", base).text().set("4");
    xml.CreateNode("type", base).text().set("0");
    ASSERT_TRUE(WriteResultTable(xml, base, t, "resultSet"));
    const std::string whole = root + "/whole.xml";
    ASSERT_TRUE(xml.Save(whole));
    EXPECT_EQ(printed, Read(whole));
}

TEST_F(ResultFileTest, LazyReaderSkipsPathRowsAndLoadsDetailsOnDemand)
{
    Fill();
    // The marker in the name selects lazy reading, but the table is still chosen by the index in
    // the file, hence 4 below.
    const std::string file = Save("P2p$RouteTableByDevice.xml");
    CAnalysisProcess other;
    ASSERT_EQ(other.LoadResult(file.c_str()), 4);
    CAnalysisResult& t = *other.Table(4);
    EXPECT_TRUE(t.OwnsMarkup());
    EXPECT_TRUE(t.IsBaseVirtual());
    EXPECT_EQ(t.GetDevices().size(), 2u);
    ASSERT_EQ(t.GetRowCount(), 3);   // the path and propagation rows are not read
    EXPECT_FALSE(t.IsDetailLoaded(0));
    // Row 1 was saved without a detail element, so there is nothing left to fetch and it counts as
    // loaded from the start.
    EXPECT_TRUE(t.IsDetailLoaded(1));
    EXPECT_FALSE(t.IsSecondDetailLoaded(2));

    ASSERT_TRUE(t.LoadDetail(0));
    CAnalysisResult& detail = *t.GetRow(0)->detail;
    ASSERT_EQ(detail.GetRowCount(), 1);
    // The nested table uses its parent's document without owning it, so it can load more only
    // while the parent keeps that document.
    EXPECT_EQ(detail.GetMarkup(), t.GetMarkup());
    EXPECT_FALSE(detail.OwnsMarkup());
    EXPECT_FALSE(detail.IsDetailLoaded(0));
    // Loading goes one level at a time: loading the detail of row 0 left the detail of "a.1"
    // unread until this call.
    ASSERT_TRUE(detail.LoadDetail(0));
    EXPECT_EQ(*detail.GetDetail(0)->GetCell(0, 0), "a.1.1");

    EXPECT_TRUE(t.HasSecondDetail(2));
    // No LoadSecondDetail call is needed before this; asking for the second detail is enough to
    // have its cells.
    EXPECT_EQ(*t.GetSecondDetail(2)->GetCell(0, 0), "h1");

    // A position the document no longer has: nothing loads, yet there is a detail to show.
    t.GetRow(1)->detailLoaded = false;
    t.GetRow(1)->detailPosition = "gone";
    EXPECT_FALSE(t.LoadDetail(1));
    EXPECT_TRUE(t.HasDetail(1));
}

TEST_F(ResultFileTest, LazyReaderFlagsAreCaseSensitive)
{
    const std::string file = Write(root + "/x$RouteTableBySubnet.xml",
                                   "<AnalysisResult><resultBase><index>2</index><type>0</type><resultSet>"
                                   "<taskName>t</taskName><baseVirtualFlag>true</baseVirtualFlag>"
                                   "<currentVirtualFlag>True</currentVirtualFlag>"
                                   "<column><item>Subnet</item></column>"
                                   "<row><type>0</type><item>10.0.0.0/8</item></row>"
                                   "</resultSet></resultBase></AnalysisResult>");
    CAnalysisProcess other;
    ASSERT_EQ(other.LoadResult(file.c_str()), 2);
    // Lower-case "true" reads as false here, while "True" sets the flag, so the spelling in the
    // file must be kept exactly.
    EXPECT_FALSE(other.GetResult(2)->IsBaseVirtual());
    EXPECT_TRUE(other.GetResult(2)->IsCurrentVirtual());
    EXPECT_EQ(*other.GetResult(2)->GetCell(0, 0), "10.0.0.0/8");
}

TEST_F(ResultFileTest, MalformedFilesLeaveTablesAlone)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text is tried under a plain and a marked name, so both ways of reading must refuse it:
    // 7 cases make 14 loads. Two of the cases carry index 1, the table watched below.
    const std::vector<Case> cases{
        {"not xml", "<AnalysisResult><resultBase>"},
        {"bare root", "<AnalysisResult/>"},
        {"no resultSet", "<AnalysisResult><resultBase><index>1</index><type>0</type></resultBase></AnalysisResult>"},
        {"index 22", "<AnalysisResult><resultBase><index>22</index><type>0</type><resultSet/></resultBase></AnalysisResult>"},
        {"index -1", "<AnalysisResult><resultBase><index>-1</index><type>0</type><resultSet/></resultBase></AnalysisResult>"},
        {"other root", "<Other><resultBase><index>1</index><type>0</type><resultSet/></resultBase></Other>"},
        {"no columns", "<AnalysisResult><resultBase><index>3</index><type>0</type><resultSet></resultSet></resultBase>"
                       "</AnalysisResult>"},
    };
    process.Table(1)->taskName = "kept";
    // The pointer is kept as well as the name, since a failed load must neither replace the table
    // object nor alter its contents.
    IAnalysisResultBase* before = process.GetResult(1);
    for (const Case& c : cases)
        for (const char* marker : {"", "$RouteTableByDevice"}) {
            const std::string file = Write(root + "/bad" + marker + ".xml", c.text);
            EXPECT_EQ(process.LoadResult(file.c_str()), -1) << c.name << marker;
        }
    EXPECT_EQ(process.LoadResult((root + "/missing.xml").c_str()), -1);
    EXPECT_EQ(process.GetResult(1), before);
    EXPECT_EQ(process.GetResult(1)->GetTaskName(), "kept");
}

TEST_F(ResultFileTest, ATableThatCannotBeWrittenFailsTheSaveAndKeepsTheFile)
{
    Fill();
    const std::string file = Save("kept.xml");
    const std::string before = Read(file);
    // A table without columns cannot be written. The earlier file must survive byte for byte, so a
    // save may not touch it before the new text is known to be good.
    process.Table(4)->columns.clear();
    EXPECT_FALSE(SaveResultFile(4, file, process));
    EXPECT_EQ(Read(file), before);
}

TEST_F(ResultFileTest, EmptyDetailsAreNotWritten)
{
    Fill();
    CXXmlHelper xml;
    ASSERT_TRUE(xml.Load(Save("e.xml")));
    // XPath counts from 1, so row[1] is table row 0, which has a detail, and row[2] is table row
    // 1, which has none.
    XmlNode first = xml.SelectNode("//resultBase/resultSet/row[1]");
    XmlNode second = xml.SelectNode("//resultBase/resultSet/row[2]");
    EXPECT_TRUE(first.child("resultSet"));
    EXPECT_FALSE(second.child("resultSet"));
    EXPECT_FALSE(second.child("resultSetEx"));
}

TEST_F(ResultFileTest, SealedDetailsPrintAsTheyWereAndReadBackWhole)
{
    Fill();
    CAnalysisResult& t = *process.Table(4);
    // Cells that a careless read-back would change: blanks only, line ends,
    // escapes and control characters.
    auto odd = row({"odd", "1"});
    odd->detail->columns = {"", "x&y"};
    odd->detail->changedCount = 4;
    fixHeader(*odd->detail);
    odd->detail->AddRow(row({" ", "a\r\nb\rc\n", "\t<&>\x01\x1f", ""}));
    t.AddRow(std::move(odd));
    const std::string open = Read(Save("open.xml"));

    // A detail is printed one level below its row, hence the + 1. Sealed text contains its
    // indentation and can be reused only at the depth it was sealed for.
    for (CResultRow* r : t.rows)
        r->detail.Seal(kResultRowDepth + 1);
    EXPECT_TRUE(t.HasDetail(0));
    EXPECT_FALSE(t.HasDetail(1));
    // Peek looks without opening the seal. These checks must come before any access through -> or
    // *, which would bring the table back.
    EXPECT_EQ(t.GetRow(0)->detail.Peek(), nullptr) << "counted, not read back";
    EXPECT_EQ(t.GetRow(0)->detail.GetRowCount(), 1);
    EXPECT_EQ(t.GetRow(1)->detail.GetRowCount(), 0) << "a row without details stays without";
    // Saving with sealed details must give the same bytes as printing them from their rows.
    EXPECT_EQ(Read(Save("sealed.xml")), open);

    // Used again, each detail is the table that was sealed.
    CAnalysisResult& back = *t.GetRow(5)->detail;
    // Row 5 is the one added above, after the five from Fill; the dereference has just turned its
    // text back into a table.
    ASSERT_EQ(back.GetRowCount(), 1);
    EXPECT_THAT(back.GetRow(0)->cells, ElementsAre(" ", "a\r\nb\rc\n", "\t<&>\x01\x1f", ""));
    EXPECT_THAT(back.columns, ElementsAre("", "x&y"));
    EXPECT_EQ(back.changedCount, 4);
    // Opens the details of all rows, including those that never had any; the file must not gain
    // empty elements from that.
    for (CResultRow* r : t.rows)
        r->detail.Get();
    EXPECT_EQ(Read(Save("unsealed.xml")), open);

    // Sealed for another depth, a detail is printed from its rows.
    t.GetRow(0)->detail.Seal(kResultRowDepth + 2);
    // The text was sealed one level too deep for this place, so pasting it in would shift the
    // indentation and the comparison would fail.
    EXPECT_EQ(Read(Save("other.xml")), open);
    t.GetRow(0)->detail.ClearRows();
    // The row count remembered for a sealed detail must not outlive ClearRows.
    EXPECT_EQ(t.GetRow(0)->detail.GetRowCount(), 0);
}
