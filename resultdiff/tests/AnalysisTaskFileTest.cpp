/*
 * Checks how an AnalysisTask is written to its XML file and read back. Saved text is compared with
 * a golden file or searched for tags, and hand-written XML goes through ReadText to show what the
 * reader accepts, ignores or refuses. A task needs its full name set before Save or Load, because
 * that is the path used. Further tests cover the modified state, deletion and cloned file objects.
 */
#include "resultdiff/AnalysisTask.h"
#include "resultdiff/AnalysisTaskSerializeFile.h"

#include "outside/basekit/OleDate.h"
#include "TaskFolder.h"

#include <gtest/gtest.h>

using namespace resultdiff;

namespace {

// The task of the golden file impact.analysistask.
std::unique_ptr<AnalysisTask> GoldenImpactTask()
{
    auto t = std::make_unique<AnalysisTask>("Core change", TASKTYPE_IMPACT, QXGuid2());
    t->SetDescription("Before & after <core>");
    t->SetCreator("tester");
    // A fixed date is needed because the saved text is compared with the golden file as a whole.
    t->SetDate(OleDate::FromParts(2026, 3, 4, 5, 6, 7));
    t->SetReferencePriority(true);
    t->AddElement(BLOCKTYPE_TARGETS, 3, "101");
    t->AddElement(BLOCKTYPE_TARGETS, 3, "102");
    t->AddElement(BLOCKTYPE_TARGETS, 1, "100");
    t->AddElement(BLOCKTYPE_SCOPES, 2, "edge-r2");
    t->RemoveElement(BLOCKTYPE_SCOPES, 2, "edge-r2");  // an empty list: the block without items
    return t;
}

} // namespace

class AnalysisTaskFile : public TaskFolderTest {
protected:
    // A fresh impact task named x reading the given file text.
    std::unique_ptr<AnalysisTask> ReadText(const std::string& text, bool* ok = nullptr)
    {
        // Every call overwrites the same input file. That does not disturb tasks returned earlier,
        // as they were loaded before the call ended.
        const std::string path = Write(Path("in.analysistask"), text);
        auto t = std::make_unique<AnalysisTask>("x", TASKTYPE_IMPACT, QXGuid2());
        t->SetFullName(path);
        const bool loaded = t->Load();
        // Without ok a failed load goes unreported, and the caller notices it only through the
        // task's contents.
        if (ok)
            *ok = loaded;
        return t;
    }
};

// The text must match to the last character, and a successful save also ends the modified state.
TEST_F(AnalysisTaskFile, WritesTheGoldenFile)
{
    auto t = GoldenImpactTask();
    t->SetFullName(Path("core.analysistask"));
    ASSERT_TRUE(t->Save()) << t->GetLastErrorText();
    EXPECT_EQ(Read(Path("core.analysistask")), Golden("impact.analysistask"));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(AnalysisTaskFile, VerifyTaskNeverWritesScopes)
{
    AnalysisTask t("v", TASKTYPE_VERIFY, QXGuid2());
    t.GetBlock(BLOCKTYPE_SCOPES)->AddElement(1, "s");  // held, but a verify task does not write it
    t.AddElement(BLOCKTYPE_FILTERS, 2, "f");
    t.SetFullName(Path("v.analysistask"));
    ASSERT_TRUE(t.Save());
    const std::string text = Read(Path("v.analysistask"));
    EXPECT_EQ(text.find("Scopes"), std::string::npos);
    EXPECT_NE(text.find("<Filters>"), std::string::npos);
    EXPECT_NE(text.find("Type=\"Verify\""), std::string::npos);
}

// Covers an item without type or elements, and a block without items. Neither may vanish or change
// shape when the task is loaded and saved repeatedly.
TEST_F(AnalysisTaskFile, BlocksWithoutElementsStayTheSameThroughSaves)
{
    for (const char* text : {"<AnalysisTask><Targets><Target></Target></Targets></AnalysisTask>",
                             "<AnalysisTask><Targets/></AnalysisTask>"}) {
        auto t = ReadText(text);
        std::string saved;
        for (int round = 0; round < 3; ++round) {
            t->SetFullName(Path("again.analysistask"));
            ASSERT_TRUE(t->Save()) << t->GetLastErrorText();
            const std::string now = Read(Path("again.analysistask"));
            // The first save only sets the reference, since the short input lacks what a save
            // adds. From the second round on, each text must equal the one it was loaded from.
            if (round > 0) {
                EXPECT_EQ(now, saved) << text << " round " << round;
            }
            saved = now;
            t = ReadText(now);
        }
        // The open-ended tag matches both "<Targets>" and "<Targets />".
        EXPECT_NE(saved.find("<Targets"), std::string::npos) << saved;
    }
}

TEST_F(AnalysisTaskFile, RoundTripComparesEqualWithTheTimeToTheSecond)
{
    auto written = GoldenImpactTask();
    // GoldenImpactTask puts nothing into the filters, so this makes the round trip cover that
    // block as well.
    written->AddElement(BLOCKTYPE_FILTERS, 9, "only filter");
    written->SetFullName(Path("rt.analysistask"));
    ASSERT_TRUE(written->Save());

    AnalysisTask read("Core change", TASKTYPE_IMPACT, QXGuid2());
    read.SetFullName(Path("rt.analysistask"));
    ASSERT_TRUE(read.Load());
    EXPECT_TRUE(read == *written);
    // A changed description does not make a task count as modified, so equality is not relied on
    // for the texts and they are checked one by one.
    EXPECT_EQ(read.GetName(), "Core change");
    EXPECT_EQ(read.GetDescription(), "Before & after <core>");
    // Dates count in days, so 0.5 / 86400 is half a second: the file keeps whole seconds, and the
    // rest is room for floating-point error.
    EXPECT_NEAR(read.GetDate(), written->GetDate(), 0.5 / 86400);
    EXPECT_TRUE(read.GetReferencePriority());
    EXPECT_EQ(read.GetBlock(BLOCKTYPE_TARGETS)->GetElements(3), (std::list<std::string>{"101", "102"}));
}

// ReadText starts from an impact task, so the verify type seen below really comes from reading the
// file.
TEST_F(AnalysisTaskFile, ReaderTakesTextsExactly)
{
    bool ok = false;
    auto t = ReadText("<AnalysisTask Type=\"impact\" Name=\"n\" UseExtendedDevices=\"true\" "
                      "ReferencePriority=\"True\" CheckOtherImpact=\"FALSE\">"
                      "<Scopes><Scope Type=\"1\"><Element Name=\"s\"/></Scope></Scopes></AnalysisTask>",
                      &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->GetTaskType(), TASKTYPE_VERIFY);  // only "Impact" is impact
    // Flags depend on case as well: "True" sets one, while "true" leaves it off.
    EXPECT_FALSE(t->GetUseExtendedDevices());
    EXPECT_TRUE(t->GetReferencePriority());
    EXPECT_FALSE(t->GetCheckOtherImpact());
    // A verify file's Scopes are not read and the block stops serializing.
    EXPECT_FALSE(t->GetBlock(BLOCKTYPE_SCOPES)->CanSerialize());
    EXPECT_TRUE(t->GetBlock(BLOCKTYPE_SCOPES)->GetElements().empty());
}

// The texts fail in different ways: empty, no seconds, month 13, 30 February, slashes, hour 24 and
// a four-digit year. The load still succeeds each time and only the date is passed over.
TEST_F(AnalysisTaskFile, MalformedCreateTimeKeepsTheTaskTime)
{
    for (const char* time : {"", "26-03-04 05:06", "26-13-04 05:06:07", "26-02-30 05:06:07", "26/03/04 05:06:07",
                             "26-03-04 24:00:00", "2026-03-04 05:06:07"}) {
        SCOPED_TRACE(time);
        auto fresh = std::make_unique<AnalysisTask>("x", TASKTYPE_IMPACT, QXGuid2());
        // This task only supplies the current time. The one that is read is created a moment later
        // inside ReadText, hence the tolerance of two seconds.
        const double before = fresh->GetDate();
        bool ok = false;
        auto t = ReadText(std::string("<AnalysisTask Type=\"Impact\" CreateTime=\"") + time + "\"/>", &ok);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(t->GetDate(), before, 2.0 / 86400);
    }
    // The file has two-digit years: 99 is read as 1999, whereas the golden task's 2026 survives
    // its round trip as 2026.
    auto t = ReadText("<AnalysisTask Type=\"Impact\" CreateTime=\"99-12-31 23:59:58\"/>");
    EXPECT_EQ(t->GetDate(), OleDate::FromParts(1999, 12, 31, 23, 59, 58));
}

TEST_F(AnalysisTaskFile, BlocksReadWhatTheirItemsHold)
{
    auto t = ReadText("<AnalysisTask Type=\"Impact\">"
                      "<Targets><Target Type=\"2\"><Element Name=\"a\"/><Element Name=\"a\"/></Target>"
                      "<Target Type=\"x\"><Element Name=\"zero\"/></Target>"
                      "<Target Type=\"2\"><Element Name=\"later\"/></Target></Targets>"
                      "<Filters/></AnalysisTask>");
    // Repeated names are kept as read; a repeated type ends with the later item;
    // a type without digits is 0.
    EXPECT_EQ(t->GetBlock(BLOCKTYPE_TARGETS)->GetElements(2), (std::list<std::string>{"later"}));
    EXPECT_EQ(t->GetBlock(BLOCKTYPE_TARGETS)->GetElements(0), (std::list<std::string>{"zero"}));
    // An empty block gives no elements here because the new task had none; it does not clear
    // elements that a task already holds.
    EXPECT_TRUE(t->GetBlock(BLOCKTYPE_FILTERS)->GetElements().empty());
}

TEST_F(AnalysisTaskFile, BlockWithOnlyEmptyListsKeepsItsMapOnRead)
{
    AnalysisTask w("x", TASKTYPE_IMPACT, QXGuid2());
    w.AddElement(BLOCKTYPE_FILTERS, 4, "gone");
    // Removing the last name leaves an empty list under type 4, so the block is still written, but
    // without items.
    w.RemoveElement(BLOCKTYPE_FILTERS, 4, "gone");
    w.SetFullName(Path("e.analysistask"));
    ASSERT_TRUE(w.Save());
    EXPECT_NE(Read(Path("e.analysistask")).find("<Filters />"), std::string::npos);

    AnalysisTask r("x", TASKTYPE_IMPACT, QXGuid2());
    // The reading task has its own filter beforehand. As the block in the file holds no items, the
    // load must leave this one in place.
    r.AddElement(BLOCKTYPE_FILTERS, 8, "mine");
    r.SetFullName(Path("e.analysistask"));
    ASSERT_TRUE(r.Load());
    EXPECT_EQ(r.GetBlock(BLOCKTYPE_FILTERS)->GetElements(8), (std::list<std::string>{"mine"}));
}

// The inputs are a golden file cut in half, plain text, a well-formed document with another root,
// and an empty file. A failed load must not leave a half-read task, so the task is compared with a
// copy taken before.
TEST_F(AnalysisTaskFile, UnreadableFilesFailAndChangeNothing)
{
    const std::string good = Golden("impact.analysistask");
    for (const std::string& text : {good.substr(0, good.size() / 2), std::string("not xml at all"),
                                    std::string("<DesignTask Name=\"d\"/>"), std::string()}) {
        SCOPED_TRACE(text);
        auto t = std::make_unique<AnalysisTask>("keep", TASKTYPE_IMPACT, QXGuid2());
        t->AddElement(BLOCKTYPE_TARGETS, 1, "t");
        // The copy is made before the path is set, so the equality below also shows that the path
        // is not compared.
        const AnalysisTask before(*t);
        t->SetFullName(Write(Path("bad.analysistask"), text));
        EXPECT_FALSE(t->Load());
        EXPECT_FALSE(t->GetLastErrorText().empty());
        EXPECT_TRUE(*t == before);
        EXPECT_EQ(t->GetName(), "keep");
        EXPECT_TRUE(t->IsImpact());
    }
    AnalysisTask missing("m", TASKTYPE_IMPACT, QXGuid2());
    missing.SetFullName(Path("missing.analysistask"));
    EXPECT_FALSE(missing.Load());
}

// Save does not create a missing folder, and an empty path fails as well.
TEST_F(AnalysisTaskFile, SaveReportsAnUnwritablePath)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    t.SetFullName(Path("no such folder/x.analysistask"));
    EXPECT_FALSE(t.Save());
    t.SetFullName("");
    EXPECT_FALSE(t.Save());
}

// A changed description does not count as a difference, but an added filter does, until the next
// save brings file and task together again.
TEST_F(AnalysisTaskFile, ModifiedMeansDifferentFromItsFile)
{
    auto t = GoldenImpactTask();
    t->SetFullName(Path("m.analysistask"));
    ASSERT_TRUE(t->Save());
    EXPECT_FALSE(t->IsModified());
    t->SetDescription("not compared");
    EXPECT_FALSE(t->IsModified());
    t->AddElement(BLOCKTYPE_FILTERS, 1, "new");
    EXPECT_TRUE(t->IsModified());
    ASSERT_TRUE(t->Save());
    EXPECT_FALSE(t->IsModified());
    // Setting the state by hand wins even though the task equals its file at this point.
    t->SetModified(true);
    EXPECT_TRUE(t->IsModified());
}

TEST_F(AnalysisTaskFile, DeleteRemovesTheFileAndKeepsResults)
{
    auto t = GoldenImpactTask();
    t->SetFullName(Path("d.analysistask"));
    ASSERT_TRUE(t->Save());
    // Fetched before the deletion, because the test needs the path afterwards to see that the
    // folder outlives the task file.
    const std::string results = t->GetResultFolder();
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(t->DeleteFile());
    EXPECT_FALSE(Exists(Path("d.analysistask")));
    EXPECT_TRUE(Exists(results));
    EXPECT_FALSE(t->DeleteFile());  // nothing left to delete
}

// The clone takes over the path and points to the same task without copying it, so it can save at
// once but must not be used after the task is gone.
TEST_F(AnalysisTaskFile, ClonedFileObjectWorksOnTheSameTask)
{
    auto t = GoldenImpactTask();
    t->SetFullName(Path("c.analysistask"));
    std::unique_ptr<docbase::SerializeFile> copy = t->GetSerializable()->Clone();
    ASSERT_TRUE(copy->Save());
    EXPECT_EQ(Read(Path("c.analysistask")), Golden("impact.analysistask"));
    EXPECT_EQ(copy->GetNode(), t.get());
    // It has a usable path to an existing file, so both calls fail for want of a task and not
    // because of the file.
    AnalysisTaskSerializeFile unbound(nullptr);
    unbound.SetFullPath(Path("c.analysistask"));
    EXPECT_FALSE(unbound.Save());
    EXPECT_FALSE(unbound.LoadBody());
}
