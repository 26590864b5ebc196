/*
 * Runs comparisons from start to finish on small files written for a base and a current data set.
 * Run sets the device list, initializes the process and analyzes one type; the outcome is then
 * read from that type's result table, from the recorded events and from the list of input errors.
 * An event such as "R0:R2" is a row of type 0 for device R2, and "D0" is the end of type 0. Types
 * differ in when they add a row and whether they send events.
 */
#include "Workspace.h"
#include "RecordingNotifier.h"

#include "resultdiff/CAnalysisComparePerformance.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class ComparerTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        process.SetNotifier(&notifier);
    }
    // The device list is rebuilt on each call, so runs in one test do not add up. The stop flag
    // goes in by address, which lets the notifier raise it during the run; it is not lowered here.
    void Run(int type, std::vector<std::string> deviceNames, const char* base = "base")
    {
        element.devices.clear();
        for (const auto& n : deviceNames)
            element.devices.push_back({n, 1});
        process.Initialize(&element, base, "cur", &stop);
        process.Analyze(type, (root + "/result.xml").c_str());
    }
    // Dereferences the row, so the row must exist; check the row count first where that is in
    // doubt.
    std::vector<std::string> Cells(int type, int row) { return *process.GetResult(type)->GetRowCells(row); }

    CTaskElement element;
    CAnalysisProcess process;
    RecordingNotifier notifier;
    volatile bool stop = false;
};

} // namespace

TEST_F(ComparerTest, ConfigRowsOnlyForDifferingFiles)
{
    WriteData("base", "Config", "R1.cfg", "hostname R1\r\ninterface e0\r\n");
    WriteData("cur", "Config", "R1.cfg", "hostname R1\ninterface e0\n");   // line ends only
    WriteData("base", "Config", "R2.cfg", "hostname R2\n");
    WriteData("cur", "Config", "R2.cfg", "hostname R2-new\n");
    WriteData("cur", "Config", "R3.cfg", "hostname R3\n");                 // new on the current side
    Run(0, {"R1", "R2", "R3", "R4"});
    // R1 differs in line ends alone and R4 has no file on either side, so neither gets a row; R3
    // gets one because its base file is absent.
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R0:R2", "R0:R3", "D0"}));
    EXPECT_THAT(Cells(0, 0), ElementsAre("R2", DataFile("cur", "Config", "R2.cfg"),
                                         DataFile("base", "Config", "R2.cfg")));
    // Configuration rows do not raise the changed count, even though two were added.
    EXPECT_EQ(process.GetResult(0)->GetChangedCount(), 0);
}

TEST_F(ComparerTest, ConfigTypesFillTheirOwnTables)
{
    WriteData("base", "Config", "R1.cfg", "a");
    WriteData("cur", "Config", "R1.cfg", "b");
    // Both numbers use the same comparer class as type 0, yet its table must stay empty.
    for (int type : {17, 19}) {
        Run(type, {"R1"});
        EXPECT_EQ(process.GetResult(type)->GetRowCount(), 1) << type;
    }
    EXPECT_EQ(process.GetResult(0)->GetRowCount(), 0);
}

TEST_F(ComparerTest, ConfigWithoutBaseNameOrDevices)
{
    // An empty base name ends the run before any event, whereas an empty device list still sends
    // the closing one.
    Run(0, {"R1"}, "");
    EXPECT_TRUE(notifier.events.empty());
    Run(0, {});
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"D0"}));
}

TEST_F(ComparerTest, ConfigStopMidwayKeepsRowsAndSendsDone)
{
    for (const char* d : {"R1", "R2", "R3", "R4", "R5"}) {
        WriteData("base", "Config", std::string(d) + ".cfg", "a");
        WriteData("cur", "Config", std::string(d) + ".cfg", "b");
    }
    notifier.stopFlag = &stop;
    // The flag goes up after the second row. R3 is then not processed, but the rows so far stay
    // and the closing event is sent.
    notifier.stopAfterRows = 2;
    Run(0, {"R1", "R2", "R3", "R4", "R5"});
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R0:R1", "R0:R2", "D0"}));
}

TEST_F(ComparerTest, UnreadableInputIsAnErrorNotAChange)
{
    WriteData("base", "Config", "R1.cfg", "a");
    MakeUnreadable("cur", "Config", "R1.cfg");
    WriteData("base", "Ping", "R1.txt", "ok");
    MakeUnreadable("cur", "Ping", "R1.txt");
    MakeUnreadable("base", "Performance", "R1.ini");
    for (int type : {0, 7, 8}) {
        Run(type, {"R1"});
        EXPECT_EQ(process.GetResult(type)->GetRowCount(), 0) << type;
        // One error after each of the three runs shows that the list starts afresh every time.
        ASSERT_EQ(process.GetInputErrors().size(), 1u) << type;
        EXPECT_THAT(process.GetInputErrors()[0], ::testing::StartsWith(std::to_string(type) + " R1: cannot read "));
    }
}

TEST(PerformanceChange, Cases)
{
    struct Case {
        const char* current;
        const char* base;
        const char* change;
    };
    // The change is a difference in points, 47 - 35 = 12, and not a ratio. "NA", an empty text or
    // a base of 0 gives "--", while other text without digits counts as 0, so "abc" against 35
    // gives -35%.
    for (const Case& c : {Case{"47", "35", "12%"}, Case{"47.6", "35.2", "12%"}, Case{"35", "47", "-12%"},
                          Case{"NA", "35", "--"}, Case{"47", "0", "--"}, Case{"", "35", "--"},
                          Case{"abc", "35", "-35%"}})
        EXPECT_EQ(CAnalysisComparePerformance::ChangeText(c.current, c.base), c.change) << c.current << " " << c.base;
}

TEST_F(ComparerTest, PerformanceRowsWithoutNotification)
{
    WriteData("base", "Performance", "R1.ini", "[CPU]\nAverage=35\n[Memory]\nAverage=NA\n");
    WriteData("cur", "Performance", "R1.ini", "[CPU]\nAverage=47\n[Memory]\nAverage=123456789012\n");
    WriteData("cur", "Performance", "R2.ini", "[cpu]\naverage=10\n");
    Run(7, {"R1", "R2", "R3"});
    EXPECT_TRUE(notifier.events.empty());
    ASSERT_EQ(process.GetResult(7)->GetRowCount(), 2);
    // The long memory value is cut to its first eight characters, and an "NA" base leaves no
    // change to show.
    EXPECT_THAT(Cells(7, 0), ElementsAre("R1", "47", "35", "12%", "12345678", "NA", "--"));
    // Section and key names match whatever their case; the absent base file leaves empty cells.
    EXPECT_THAT(Cells(7, 1), ElementsAre("R2", "10", "", "--", "", "", "--"));
}

TEST_F(ComparerTest, PingComparesWholeTexts)
{
    WriteData("base", "Ping", "R1.txt", "reply 1ms");
    WriteData("cur", "Ping", "R1.txt", "reply 1ms");
    WriteData("base", "Ping", "R2.txt", "reply 1ms");
    WriteData("cur", "Ping", "R2.txt", "reply 1ms ");
    WriteData("cur", "Ping", "R3.txt", "reply");
    Run(8, {"R1", "R2", "R3", "R4"});
    EXPECT_EQ(notifier.events, (std::vector<std::string>{"R8:R1", "R8:R2", "R8:R3", "D8"}));
    // Unlike configurations, equal texts get a row too; the last cell tells whether they differ.
    EXPECT_THAT(Cells(8, 0), ElementsAre("R1", "reply 1ms", "reply 1ms", "No"));
    // One trailing blank is enough, as the texts are compared exactly.
    EXPECT_EQ(Cells(8, 1)[3], "Yes");
    EXPECT_THAT(Cells(8, 2), ElementsAre("R3", "reply", "", "Yes"));
    EXPECT_EQ(process.GetResult(8)->GetChangedCount(), 2);
}

TEST_F(ComparerTest, DeviceNamesThatLeaveTheDataSetGetNoFile)
{
    WriteData("base", "Ping", "x.txt", "secret");
    // Joined to the Ping folder as it stands, "../Ping/x" would lead back to the file just
    // written, so a row would give away a name used as a path.
    Run(8, {"../Ping/x", "a/b"});
    EXPECT_EQ(process.GetResult(8)->GetRowCount(), 0);
}
