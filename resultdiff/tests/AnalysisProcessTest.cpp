/*
 * Tests CAnalysisProcess from its empty result tables to the written result files. Most tests
 * write small device files into a workspace, call Initialize with the shared element and then
 * Analyze for a type, and check the rows, the notifier's events and the result file. The notifier
 * is attached once in SetUp and stays attached through later Initialize and Clear calls, so its
 * events pile up until a test empties them.
 */
#include "Workspace.h"
#include "RecordingNotifier.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CAnalysisCompare.h"
#include "resultdiff/CAnalysisCompareConfig.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CTaskElement.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class ProcessTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        element.taskName = "Task A";
        element.devices = {{"R1", 1}, {"R2", 1}, {"R3", 1}};
        process.SetNotifier(&notifier);
    }
    std::string ResultFile(const std::string& name) const { return root + "/" + name; }

    CTaskElement element;
    CAnalysisProcess process;
    RecordingNotifier notifier;
    // Initialize is given its address, so a test can set the flag between runs; a null pointer in
    // its place means the run cannot be stopped.
    volatile bool stop = false;
};

} // namespace

TEST_F(ProcessTest, NewProcessTablesAndBounds)
{
    ASSERT_NE(process.GetResult(1), nullptr);
    EXPECT_THAT(*process.GetResult(1)->GetColumns(),
                ElementsAre("Device", "Subnet Group", "Current", "Baseline", "Unchanged", "New", "Deleted",
                            "Modified"));
    EXPECT_EQ(process.GetResult(1)->GetRowCount(), 0);
    // Valid types run from 0 to 21, so 22 is the first one past the end; both sides of the range
    // answer null.
    EXPECT_EQ(process.GetResult(22), nullptr);
    EXPECT_EQ(process.GetResult(-1), nullptr);
    // These three tables write the heading with a capital L, while table 1 has "Baseline". The
    // texts are compared exactly.
    for (int t : {8, 9, 10})
        EXPECT_EQ(*process.GetResult(t)->GetColumnName(2), "BaseLine");
    EXPECT_EQ(*process.GetResult(17)->GetColumns(), *process.GetResult(0)->GetColumns());
    EXPECT_EQ(*process.GetResult(21)->GetColumnName(0), "Application");
    EXPECT_EQ(*process.GetResult(3)->GetColumnName(0), "Target Object");
}

TEST_F(ProcessTest, InitializeMergesPathSetsAndCopiesHeader)
{
    P2pDime p1, p2;
    RoutePropagation rp;
    // p1 is listed by the element and by the application, and both sources carry a null. The
    // merged sets must hold p1 once and no null.
    element.p2pPaths = {&p1, nullptr};
    CKelApplicationContainer app;
    app.p2pPaths = {&p1, &p2};
    app.routePropagations = {&rp, nullptr};
    element.applications = {app};
    element.baseVirtual = true;
    process.Initialize(&element, nullptr, "cur", &stop);

    EXPECT_EQ(process.p2pPaths, (std::set<P2pDime*>{&p1, &p2}));
    EXPECT_EQ(process.routePropagations, (std::set<RoutePropagation*>{&rp}));
    EXPECT_STREQ(process.GetBaseName(), "");
    EXPECT_STREQ(process.GetCurrentName(), "cur");
    // One table per device of the element, although this test writes no route files.
    EXPECT_EQ(process.baseRouteTables.size(), 3u);
    for (int t = 0; t < CAnalysisProcess::kTypeCount; ++t) {
        IAnalysisResultBase* table = process.GetResult(t);
        EXPECT_EQ(table->GetTaskName(), "Task A");
        EXPECT_EQ(table->GetCurrentName(), "cur");
        EXPECT_TRUE(table->IsBaseVirtual());
        EXPECT_EQ(table->GetDevices().size(), 3u);
    }
}

// The element pointer does become null; what the second call leaves alone are the names, so the
// base is still "b" and not "x".
TEST_F(ProcessTest, InitializeWithNullElementChangesNothing)
{
    process.Initialize(&element, "b", "c", &stop);
    process.Initialize(nullptr, "x", "y", &stop);
    EXPECT_EQ(process.element, nullptr);
    EXPECT_STREQ(process.GetBaseName(), "b");
}

TEST_F(ProcessTest, FactoryMapsTypes)
{
    struct Case {
        int type;
        bool made;
    };
    for (const Case& c : {Case{0, true}, Case{7, true}, Case{8, true}, Case{17, true}, Case{19, true},
                          Case{22, false}, Case{-1, false}}) {
        std::unique_ptr<CAnalysisCompare> comparer = CreateComparer(c.type, &process);
        EXPECT_EQ(comparer != nullptr, c.made) << c.type;
    }
    // The configuration comparer keeps the type it was made for, since its rows and events must go
    // to table 17 and not to table 0.
    auto config = CreateComparer(17, &process);
    ASSERT_NE(dynamic_cast<CAnalysisCompareConfig*>(config.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CAnalysisCompareConfig*>(config.get())->type, 17);
}

TEST_F(ProcessTest, NullProcessComparerDoesNothing)
{
    for (int type : {0, 7, 8})
        CreateComparer(type, nullptr)->Run();
    EXPECT_TRUE(notifier.events.empty());
}

// The events carry the type, and the first also the device: type 0 gives "R0:R1" and then "D0".
// Only R1 has files, so the other two devices add no rows.
TEST_F(ProcessTest, StopFlagMatrix)
{
    WriteData("base", "Config", "R1.cfg", "a\n");
    WriteData("cur", "Config", "R1.cfg", "b\n");
    WriteData("base", "Ping", "R1.txt", "ok");
    WriteData("cur", "Ping", "R1.txt", "lost");
    struct Case {
        int type;
        bool nullFlag;
        bool preset;
        std::vector<std::string> events;
        int rows;
    };
    const std::vector<Case> cases{
        // No flag means no stop: the comparers run to the end.
        {0, true, false, {"R0:R1", "D0"}, 1},
        {8, true, false, {"R8:R1", "D8"}, 1},
        {7, true, false, {}, 0},
        // A stop before the start: no notification at all.
        {0, false, true, {}, 0},
        {8, false, true, {}, 0},
        {17, false, false, {"R17:R1", "D17"}, 1},
    };
    for (const Case& c : cases) {
        stop = c.preset;
        // Type 0 is expected to have one row in the first case and none in a later one, so
        // Initialize has to empty the tables left by the case before.
        process.Initialize(&element, "base", "cur", c.nullFlag ? nullptr : &stop);
        // Initialize does not clear the recorder, and events of the previous case would otherwise
        // be counted again.
        notifier.events.clear();
        process.Analyze(c.type, ResultFile("r.xml").c_str());
        EXPECT_EQ(notifier.events, c.events) << c.type;
        EXPECT_EQ(process.GetResult(c.type)->GetRowCount(), c.rows) << c.type;
    }
}

// Clear takes away the run's input, yet each valid type still writes its file, without rows to
// announce. Type 22 is out of range and must leave no file behind.
TEST_F(ProcessTest, AnalyzeAfterClearDoesNotCrashAndStillWritesFile)
{
    process.Initialize(&element, "base", "cur", &stop);
    process.Clear();
    for (int type = 0; type < CAnalysisProcess::kTypeCount; ++type) {
        const std::string file = ResultFile("t" + std::to_string(type) + ".xml");
        process.Analyze(type, file.c_str());
        EXPECT_TRUE(std::filesystem::exists(file)) << type;
    }
    process.Analyze(22, ResultFile("t22.xml").c_str());
    EXPECT_FALSE(std::filesystem::exists(ResultFile("t22.xml")));
    EXPECT_TRUE(notifier.events.empty());
}

TEST_F(ProcessTest, ResetResultAndClearKeepColumnsAndHeader)
{
    // Only the base side has a file; that alone is enough for one row of type 8.
    WriteData("base", "Ping", "R1.txt", "a");
    process.Initialize(&element, "base", "cur", &stop);
    process.Analyze(8, ResultFile("p.xml").c_str());
    ASSERT_EQ(process.GetResult(8)->GetRowCount(), 1);
    process.Clear();
    EXPECT_EQ(process.GetResult(8)->GetRowCount(), 0);
    EXPECT_EQ(process.GetResult(8)->GetTaskName(), "Task A");
    EXPECT_EQ(process.stopFlag, nullptr);

    // ResetResult goes further than Clear: the task and base names are emptied too, and only the
    // nine columns remain.
    process.ResetResult(5);
    EXPECT_EQ(process.GetResult(5)->GetColumnCount(), 9);
    EXPECT_EQ(process.GetResult(5)->GetTaskName(), "");
    EXPECT_EQ(process.GetResult(5)->GetBaseName(), "");
    process.ResetResult(22);   // ignored
}

// A second run adds its row behind the first, so row 0 is still the one of the first run. The
// detail row put there by hand must be gone from memory once the second result file is written.
TEST_F(ProcessTest, AnalyzeDropsDetailsAndTwoRunsAppend)
{
    WriteData("base", "Config", "R1.cfg", "a\n");
    WriteData("cur", "Config", "R1.cfg", "b\n");
    process.Initialize(&element, "base", "cur", &stop);
    process.Analyze(0, ResultFile("c.xml").c_str());
    CAnalysisResult* table = process.Table(0);
    table->GetRow(0)->detail->AddRow(std::make_unique<CResultRow>(1));
    process.Analyze(0, ResultFile("c.xml").c_str());
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetRow(0)->cells[0], "R1");
    EXPECT_EQ(table->GetRow(0)->detail.GetRowCount(), 0);
}

TEST_F(ProcessTest, AResultFileThatCannotBeWrittenIsToldAndTheDetailsStay)
{
    WriteData("base", "Config", "R1.cfg", "a\n");
    WriteData("cur", "Config", "R1.cfg", "b\n");
    process.Initialize(&element, "base", "cur", &stop);
    process.Analyze(0, ResultFile("c.xml").c_str());
    CAnalysisResult* table = process.Table(0);
    table->GetRow(0)->detail->AddRow(std::make_unique<CResultRow>(1));
    // The missing folder makes the write fail. The comparison itself has already run by then,
    // hence two rows, and the newest input error must name the file.
    const std::string file = ResultFile("no-such-folder/c.xml");
    process.Analyze(0, file.c_str());
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetRow(0)->detail.GetRowCount(), 1) << "no file to read the details back from";
    const std::vector<std::string> errors = process.GetInputErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(file), std::string::npos) << errors.back();
}

// The shared process is one object for every call, while a created one is separate and goes back
// through DeleteAnalysisProcess, which accepts null.
TEST_F(ProcessTest, CreatedAndSharedProcesses)
{
    IAnalysisProcess* created = CreateAnalysisProcess();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, GetAnalysisProcess());
    EXPECT_EQ(GetAnalysisProcess(), GetAnalysisProcess());
    DeleteAnalysisProcess(created);
    DeleteAnalysisProcess(nullptr);
}
