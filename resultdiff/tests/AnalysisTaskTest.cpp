/*
 * Pins down how an analysis task behaves as an object in memory. A task holds three blocks, each
 * mapping an integer element type to an ordered list of names, and the cases show how task kind,
 * copying, comparing and clearing act on them. Changes mostly go in through the task and are read
 * back through its blocks. The closing case alone needs a folder on disk, because asking for the
 * result folder creates it.
 */
#include "resultdiff/AnalysisTask.h"

#include "outside/basekit/OleDate.h"
#include "TaskFolder.h"

#include <gtest/gtest.h>

using namespace resultdiff;

namespace {

std::vector<std::string> BlockNames(const AnalysisTask& t)
{
    std::vector<std::string> out;
    for (const auto& b : t.GetBlocks())
        out.push_back(b->GetFirstName());
    return out;
}

} // namespace

// The kind decides two defaults here: extended devices are on for verify tasks, and their Scopes
// block is not serialized. The other values are the same for both kinds.
TEST(AnalysisTask, NewTaskDefaultsFollowItsKind)
{
    struct Case {
        TASKTYPE kind;
        bool extended;
        bool scopesSerialize;
    };
    for (const Case& c : {Case{TASKTYPE_IMPACT, false, true}, Case{TASKTYPE_VERIFY, true, false}}) {
        SCOPED_TRACE(c.kind);
        const double before = OleDate::Now();
        AnalysisTask t("x", c.kind, QXGuid2());
        EXPECT_EQ(t.GetName(), "x");
        EXPECT_EQ(t.GetNodeType(), 275);
        EXPECT_FALSE(t.GetGuid().IsValid());
        EXPECT_EQ(t.GetExtension(), ".analysistask");
        EXPECT_EQ(t.GetUseExtendedDevices(), c.extended);
        EXPECT_TRUE(t.GetCheckOtherImpact());
        EXPECT_FALSE(t.GetReferencePriority());
        // The listing order is not the numeric order of the block types: Targets has type 0 but
        // stands second.
        EXPECT_EQ(BlockNames(t), (std::vector<std::string>{"Scopes", "Targets", "Filters"}));
        EXPECT_EQ(t.GetBlock(BLOCKTYPE_SCOPES)->CanSerialize(), c.scopesSerialize);
        EXPECT_TRUE(t.GetBlock(BLOCKTYPE_TARGETS)->CanSerialize());
        // These dates count in days, so 1/86400 is one second; the slack on both sides allows for
        // a clock value rounded to whole seconds.
        EXPECT_GE(t.GetDate(), before - 1.0 / 86400);
        EXPECT_LE(t.GetDate(), OleDate::Now() + 1.0 / 86400);
    }
}

TEST(AnalysisTask, BlockNamesAndTypes)
{
    EXPECT_EQ(AnalysisTask::GetBlockFirstName(BLOCKTYPE_SCOPES), "Scopes");
    EXPECT_EQ(AnalysisTask::GetBlockSecondName(BLOCKTYPE_FILTERS), "Filter");
    // A value outside the enumeration gives an empty name instead of failing.
    EXPECT_EQ(AnalysisTask::GetBlockFirstName(static_cast<BLOCKTYPE>(7)), "");
    EXPECT_EQ(AnalysisTask::GetBlockType("Targets"), 0);
    EXPECT_EQ(AnalysisTask::GetBlockType("Filters"), 2);
    // Names are matched with their case, and both an unknown name and a null pointer give -1.
    EXPECT_EQ(AnalysisTask::GetBlockType("targets"), -1);
    EXPECT_EQ(AnalysisTask::GetBlockType(nullptr), -1);
    auto block = AnalysisTask::CreateBlock(BLOCKTYPE_SCOPES);
    EXPECT_EQ(block->GetSecondName(), "Scope");
    // A block made on its own starts out serializable, even Scopes; it is the verify kind that
    // turns this off within a task.
    EXPECT_TRUE(block->CanSerialize());
    EXPECT_EQ(block->GetType(), BLOCKTYPE_SCOPES);
}

TEST(AnalysisTask, ElementsAreKeptOncePerNameAndEmptiedListsStay)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    t.AddElement(BLOCKTYPE_TARGETS, 5, "a");
    t.AddElement(BLOCKTYPE_TARGETS, 5, "a");
    t.AddElement(BLOCKTYPE_TARGETS, 5, "b");
    // The second "a" is dropped and the order of adding is kept.
    EXPECT_EQ(t.GetBlock(BLOCKTYPE_TARGETS)->GetElements(5), (std::list<std::string>{"a", "b"}));
    EXPECT_TRUE(t.GetBlock(BLOCKTYPE_TARGETS)->IsMyElement(5, "b"));
    EXPECT_FALSE(t.GetBlock(BLOCKTYPE_TARGETS)->IsMyElement(4, "b"));

    t.RemoveElement(BLOCKTYPE_TARGETS, 5, "a");
    t.RemoveElement(BLOCKTYPE_TARGETS, 5, "b");
    // The block counts as empty although type 5 is still present with an empty list.
    EXPECT_TRUE(t.GetBlock(BLOCKTYPE_TARGETS)->IsEmpty());
    AnalysisTask::Elements got;
    ASSERT_TRUE(t.GetElements(BLOCKTYPE_TARGETS, got));
    // The key is checked with count first, because got[5] would itself insert a missing entry.
    ASSERT_EQ(got.count(5), 1u);
    EXPECT_TRUE(got[5].empty());

    t.RemoveAllElements(BLOCKTYPE_TARGETS, 5);
    // The map still holds type 5 from the call before, so an empty result also shows that
    // GetElements replaces the old contents.
    ASSERT_TRUE(t.GetElements(BLOCKTYPE_TARGETS, got));
    EXPECT_TRUE(got.empty());
}

TEST(AnalysisTask, BlockRenameAndIdentifierMembership)
{
    AnalysisTaskBlock b("Targets", "Target", true);
    b.AddElement(1, "old");
    b.RenameElement(1, "old", "new");
    // Renaming a name that is not in the list does nothing; in particular "other" is not added.
    b.RenameElement(1, "absent", "other");
    EXPECT_EQ(b.GetElements(1), (std::list<std::string>{"new"}));
    b.AddElement(2, "42");
    // Elements are stored as text, and an identifier matches when its number does: "42" belongs to
    // QXGuid2(42).
    EXPECT_TRUE(b.IsMyElement(2, QXGuid2(42)));
    EXPECT_FALSE(b.IsMyElement(2, QXGuid2(43)));
}

TEST(AnalysisTask, SetTaskTypeAlwaysEmptiesScopes)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    t.AddElement(BLOCKTYPE_SCOPES, 1, "s");
    t.AddElement(BLOCKTYPE_TARGETS, 1, "t");
    // Setting the kind the task already has still empties Scopes, so callers must add the scopes
    // after the kind is set.
    t.SetTaskType(TASKTYPE_IMPACT);
    EXPECT_TRUE(t.GetBlock(BLOCKTYPE_SCOPES)->GetElements().empty());
    EXPECT_TRUE(t.GetBlock(BLOCKTYPE_SCOPES)->CanSerialize());
    t.SetTaskType(TASKTYPE_VERIFY);
    EXPECT_FALSE(t.GetBlock(BLOCKTYPE_SCOPES)->CanSerialize());
    EXPECT_FALSE(t.IsImpact());
    EXPECT_EQ(t.GetBlock(BLOCKTYPE_TARGETS)->GetElements(1).size(), 1u);
}

TEST(AnalysisTask, AfterClearElementOperationsDoNothing)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    // Clear removes the blocks themselves, not just their elements. Adding is then ignored,
    // GetBlock gives null and GetElements reports false.
    t.Clear();
    t.AddElement(BLOCKTYPE_TARGETS, 1, "7");
    AnalysisTask::Elements got;
    EXPECT_FALSE(t.GetElements(BLOCKTYPE_TARGETS, got));
    EXPECT_EQ(t.GetBlock(BLOCKTYPE_TARGETS), nullptr);
    std::vector<QXGuid2> deps{QXGuid2(1), QXGuid2(2)};
    // The result is the size of the vector after the call, so two earlier entries give 2 although
    // no target was added.
    EXPECT_EQ(t.GetDependency(deps), 2);
}

TEST(AnalysisTask, DependenciesAreTheTargetsAsIdentifiers)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    t.AddElement(BLOCKTYPE_TARGETS, 2, "30");
    t.AddElement(BLOCKTYPE_TARGETS, 1, "20");
    t.AddElement(BLOCKTYPE_TARGETS, 1, "junk");
    t.AddElement(BLOCKTYPE_FILTERS, 1, "99");
    std::vector<QXGuid2> deps{QXGuid2(5)};
    // One earlier entry plus three targets gives 4. Type 1 comes before type 2 whatever the order
    // of adding, "junk" keeps its place as a default identifier, and the filter 99 is left out.
    EXPECT_EQ(t.GetDependency(deps), 4);
    EXPECT_EQ(deps, (std::vector<QXGuid2>{QXGuid2(5), QXGuid2(20), QXGuid2(), QXGuid2(30)}));
}

TEST(AnalysisTask, EqualityComparesCreatorOptionsAndBlocks)
{
    AnalysisTask a("a", TASKTYPE_IMPACT, QXGuid2());
    a.AddElement(BLOCKTYPE_TARGETS, 1, "p");
    a.AddElement(BLOCKTYPE_TARGETS, 1, "q");

    AnalysisTask b("b", TASKTYPE_VERIFY, QXGuid2(9));
    b.SetDescription("other");
    b.SetDate(1.0);
    b.AddElement(BLOCKTYPE_TARGETS, 1, "p");
    b.AddElement(BLOCKTYPE_TARGETS, 1, "q");
    // Verify tasks start with extended devices on, and this option is compared, so it must be
    // switched off to match the impact task.
    b.SetUseExtendedDevices(false);
    EXPECT_TRUE(a == b);   // name, description, time, kind and serialize flags take no part

    AnalysisTask c("a", TASKTYPE_IMPACT, QXGuid2());
    c.AddElement(BLOCKTYPE_TARGETS, 1, "q");
    c.AddElement(BLOCKTYPE_TARGETS, 1, "p");
    EXPECT_FALSE(a == c);  // order within a type counts

    AnalysisTask d("a", TASKTYPE_IMPACT, QXGuid2());
    d.AddElement(BLOCKTYPE_TARGETS, 1, "p");
    d.AddElement(BLOCKTYPE_TARGETS, 1, "q");
    d.SetCreator("someone else");
    EXPECT_FALSE(a == d);
    // The creator is put back so that the reference priority is the one remaining difference.
    d.SetCreator(a.GetCreator().c_str());
    d.SetReferencePriority(true);
    EXPECT_FALSE(a == d);

    AnalysisTask e("a", TASKTYPE_IMPACT, QXGuid2());
    // A task without blocks differs from one that has them.
    e.Clear();
    EXPECT_FALSE(a == e);
}

TEST(AnalysisTask, CopiesKeepEverythingButTheIdentifier)
{
    AnalysisTask a("a", TASKTYPE_VERIFY, QXGuid2(77));
    a.SetDescription("d");
    a.SetCreator("c");
    a.SetDate(45000.5);
    a.AddElement(BLOCKTYPE_FILTERS, 3, "f");

    AnalysisTask copy(a);
    std::unique_ptr<docbase::SerializableDocument> cloned = a.Clone();
    // The target starts as an impact task, so assignment has to change the kind and the Scopes
    // flag as well.
    AnalysisTask assigned("z", TASKTYPE_IMPACT, QXGuid2());
    assigned = a;
    // Clone returns the base type; a wrong dynamic type would turn into null and be caught by the
    // first check in the loop.
    for (const AnalysisTask* t : std::vector<const AnalysisTask*>{&copy, dynamic_cast<const AnalysisTask*>(cloned.get()), &assigned}) {
        ASSERT_NE(t, nullptr);
        // Equality ignores name, description, date and kind, which is why those are checked one by
        // one below.
        EXPECT_TRUE(*t == a);
        EXPECT_EQ(t->GetName(), "a");
        EXPECT_EQ(t->GetDescription(), "d");
        EXPECT_EQ(t->GetDate(), 45000.5);
        EXPECT_EQ(t->GetTaskType(), TASKTYPE_VERIFY);
        EXPECT_FALSE(t->GetBlock(BLOCKTYPE_SCOPES)->CanSerialize());
        EXPECT_NE(t->GetGuid(), a.GetGuid());
    }
}

TEST(AnalysisTask, SetBlockCopiesIntoTheBlockOfThatType)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    AnalysisTaskBlock given("Filters", "Filter", false);
    given.AddElement(4, "n");
    // The block to fill is found by name. Contents and serialize flag are copied into the task's
    // own block, so the caller keeps its object.
    t.SetBlock(&given);
    EXPECT_EQ(t.GetBlock(BLOCKTYPE_FILTERS)->GetElements(4), (std::list<std::string>{"n"}));
    EXPECT_FALSE(t.GetBlock(BLOCKTYPE_FILTERS)->CanSerialize());
    EXPECT_NE(t.GetBlock(BLOCKTYPE_FILTERS), &given);
    AnalysisTaskBlock unknown("Other", "O", true);
    // A name that matches none of the three blocks is ignored; no fourth one is added.
    t.SetBlock(&unknown);
    EXPECT_EQ(t.GetBlocks().size(), 3u);
}

TEST(AnalysisTask, DisplayNameTellsTheKind)
{
    EXPECT_EQ(AnalysisTask("x", TASKTYPE_VERIFY, QXGuid2()).GetDisplayName(), "Verify_x");
    EXPECT_EQ(AnalysisTask("x", TASKTYPE_IMPACT, QXGuid2()).GetDisplayName(), "Impact_x");
}

class AnalysisTaskFolder : public TaskFolderTest {};

TEST_F(AnalysisTaskFolder, ResultFolderIsMadeBesideTheFile)
{
    AnalysisTask t("x", TASKTYPE_IMPACT, QXGuid2());
    EXPECT_EQ(t.GetResultFolder(), "");  // no file name yet: nothing made
    t.SetFullName(Path("x.analysistask"));
    // The whole file name, extension included, is the stem of the folder name.
    const std::string expected = Path("x.analysistask") + "@result/";
    EXPECT_EQ(t.GetResultFolder(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // Asking again with the folder already there gives the same path.
    EXPECT_EQ(t.GetResultFolder(), expected);
}
