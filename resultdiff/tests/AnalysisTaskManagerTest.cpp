/*
 * Exercises the analysis task manager against real task files in the fixture's folder. Tasks reach
 * the manager in two ways: files written beforehand and picked up by a load, or objects handed
 * over through AddTask, which also saves them. The cases then check lookups, child counts,
 * suggested names and what is left on disk. Ownership passes to the manager on adding, so the raw
 * pointers kept here serve to compare identities and stay usable just as long as the manager holds
 * the task.
 */
#include "resultdiff/AnalysisTaskManager.h"

#include "TaskFolder.h"

#include <gtest/gtest.h>

using namespace resultdiff;

class AnalysisTaskManagerTest : public TaskFolderTest {
protected:
    void SetUp() override
    {
        TaskFolderTest::SetUp();
        manager = AnalysisTaskManager::CreateManager();
        manager->SetFolder(folder);
    }
    // The manager's loading step, run as the workspace runs it.
    bool Load() { return static_cast<docbase::DocumentManager&>(*manager).Load(false); }
    // Writes a task file through a temporary task the manager never sees, so the task becomes
    // known to it by a later Load. An ASSERT that fails here ends this helper, not the calling
    // test.
    void Store(const char* name, TASKTYPE kind)
    {
        AnalysisTask t(name, kind, QXGuid2());
        t.SetFullName(Path(std::string(name) + ".analysistask"));
        ASSERT_TRUE(t.Save());
    }
    AnalysisTask* Add(const char* name, TASKTYPE kind)
    {
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards.
        auto task = AnalysisTaskManager::CreateTask(kind, name);
        AnalysisTask* raw = task.get();
        EXPECT_TRUE(manager->AddTask(std::move(task)));
        return raw;
    }

    std::unique_ptr<AnalysisTaskManager> manager;
};

TEST_F(AnalysisTaskManagerTest, NameRegisterStartsAtTheFirstLoad)
{
    Store("MyTask1", TASKTYPE_IMPACT);
    Store("Other", TASKTYPE_VERIFY);
    // Before the first load there is no register to number from, so the suggestion is an empty
    // string.
    EXPECT_EQ(manager->GetNewName(), "");
    Add("MyTask2", TASKTYPE_IMPACT);  // no register yet
    ASSERT_TRUE(Load());
    // Two stored files plus MyTask2, which was saved when it was added, make three; it is not
    // counted twice.
    EXPECT_EQ(manager->GetChildCount(), 3u);
    // Numbers 1 and 2 are taken, so 3 is next. "Other" does not follow the pattern and uses up no
    // number.
    EXPECT_EQ(manager->GetNewName(), "MyTask3");

    Add("MyTask3", TASKTYPE_VERIFY);
    EXPECT_EQ(manager->GetNewName(), "MyTask4");
    EXPECT_TRUE(manager->RemoveTask(TASKTYPE_IMPACT, "MyTask1"));
    // The lowest free number wins: 3 is still in use, but removing MyTask1 opens 1 again.
    EXPECT_EQ(manager->GetNewName(), "MyTask1");
    EXPECT_FALSE(Exists(Path("MyTask1.analysistask")));

    manager->UpdateName("MyTask2", "Renamed");
    // A later load reloads the documents and keeps the register as it stands.
    ASSERT_TRUE(Load());
    EXPECT_EQ(manager->GetNewName(), "MyTask1");
    // Looked up again by name, since the reload may have replaced the object; the task survives
    // because adding it wrote a file.
    EXPECT_NE(manager->GetTask(TASKTYPE_VERIFY, "MyTask3"), nullptr);
}

TEST_F(AnalysisTaskManagerTest, CreatedTasksJoinOnlyWhenAdded)
{
    auto task = AnalysisTaskManager::CreateTask(TASKTYPE_IMPACT, "new");
    EXPECT_EQ(manager->GetTask(TASKTYPE_IMPACT, "new"), nullptr);
    AnalysisTask* raw = task.get();
    ASSERT_TRUE(manager->AddTask(std::move(task)));
    EXPECT_EQ(manager->GetTask(TASKTYPE_IMPACT, "new"), raw);
    EXPECT_TRUE(raw->GetGuid().IsValid());
    EXPECT_EQ(raw->GetFullName(), Path("new.analysistask"));
    EXPECT_TRUE(Exists(raw->GetFullName()));

    AnalysisTask* copy = nullptr;
    {
        // Copying takes over the name, so the second task competes with the first for
        // new.analysistask and must get the suffix _2. The pointer outlives this scope because the
        // manager owns the object after the move.
        auto c = AnalysisTaskManager::CreateTask(*raw);
        copy = c.get();
        ASSERT_TRUE(manager->AddTask(std::move(c)));
    }
    // Same name: a file of its own, an identifier of its own.
    EXPECT_EQ(copy->GetFullName(), Path("new_2.analysistask"));
    EXPECT_NE(copy->GetGuid(), raw->GetGuid());
    EXPECT_TRUE(copy->GetGuid().IsValid());
}

TEST_F(AnalysisTaskManagerTest, LookupsGoByNameAndRemovalByNameAndKind)
{
    AnalysisTask* impact = Add("x", TASKTYPE_IMPACT);
    AnalysisTask* verify = Add("x", TASKTYPE_VERIFY);
    AnalysisTask* onlyVerify = Add("y", TASKTYPE_VERIFY);

    EXPECT_EQ(manager->GetTask(TASKTYPE_VERIFY, "x"), verify);
    EXPECT_EQ(manager->GetTask(TASKTYPE_IMPACT, "x"), impact);
    EXPECT_EQ(manager->GetTask(TASKTYPE_IMPACT, "y"), onlyVerify);  // the kind is a preference, not a key

    // File names are copied out first, because the verify task must not be read once it has been
    // removed.
    const std::string impactFile = impact->GetFullName();
    const std::string verifyFile = verify->GetFullName();
    EXPECT_FALSE(manager->RemoveTask(TASKTYPE_IMPACT, "y"));        // never another kind's task
    EXPECT_EQ(manager->GetTask(TASKTYPE_VERIFY, "y"), onlyVerify);
    EXPECT_TRUE(manager->RemoveTask(TASKTYPE_VERIFY, "x"));
    // With the verify "x" gone, the same lookup falls back on the impact task of that name.
    EXPECT_EQ(manager->GetTask(TASKTYPE_VERIFY, "x"), impact);
    EXPECT_TRUE(Exists(impactFile));
    EXPECT_FALSE(Exists(verifyFile));
    EXPECT_FALSE(manager->RemoveTask(TASKTYPE_IMPACT, "absent"));
    EXPECT_EQ(manager->GetChildCount(), 2u);
}

TEST_F(AnalysisTaskManagerTest, AllTasksAreAppendedByKind)
{
    Add("a", TASKTYPE_IMPACT);
    Add("b", TASKTYPE_VERIFY);
    Add("c", TASKTYPE_IMPACT);
    std::map<int, std::list<AnalysisTask*>> byKind;
    // The entry already in the list shows that the call appends: one null plus "a" and "c" gives
    // 3, with "c" last.
    byKind[TASKTYPE_IMPACT].push_back(nullptr);
    manager->GetAllTasks(byKind);
    ASSERT_EQ(byKind[TASKTYPE_IMPACT].size(), 3u);
    EXPECT_EQ(byKind[TASKTYPE_IMPACT].back()->GetName(), "c");
    EXPECT_EQ(byKind[TASKTYPE_VERIFY].size(), 1u);
}

TEST_F(AnalysisTaskManagerTest, UnreadableFilesAreLeftOutAndReported)
{
    Store("good", TASKTYPE_IMPACT);
    Write(Path("broken.analysistask"), "<AnalysisTask Type=\"Impact\"");
    Write(Path("notes.txt"), "not a task");
    // False means that something was left out, not that nothing was loaded: "good" is still there.
    // notes.txt has another extension and counts neither as a task nor as an error.
    EXPECT_FALSE(Load());
    ASSERT_EQ(manager->GetChildCount(), 1u);
    EXPECT_NE(manager->GetTask(TASKTYPE_IMPACT, "good"), nullptr);
    ASSERT_EQ(manager->GetLoadErrors().size(), 1u);
    EXPECT_NE(manager->GetLoadErrors()[0].find("broken.analysistask"), std::string::npos);
    EXPECT_TRUE(Exists(Path("broken.analysistask")));  // left for the user
}

TEST_F(AnalysisTaskManagerTest, AddingReportsAFailedSaveAndKeepsTheTask)
{
    // A plain file at the folder's path makes the save fail. The result of AddTask speaks of the
    // save alone; the manager has taken the task over either way.
    manager->SetFolder(Path("plain file"));
    Write(Path("plain file"), "a file where the folder should be");
    auto task = AnalysisTaskManager::CreateTask(TASKTYPE_IMPACT, "t");
    AnalysisTask* raw = task.get();
    EXPECT_FALSE(manager->AddTask(std::move(task)));
    EXPECT_EQ(manager->GetTask(TASKTYPE_IMPACT, "t"), raw);
}

TEST_F(AnalysisTaskManagerTest, TaskNamesBecomeFileNamesOnlyInsideTheFolder)
{
    for (const char* name : {"../escape", "a/b", "..", "c\\d"}) {
        SCOPED_TRACE(name);
        AnalysisTask* t = Add(name, TASKTYPE_IMPACT);
        ASSERT_FALSE(t->GetFullName().empty());
        // The parent must be the folder itself, so "a/b" may not create a subfolder any more than
        // "../escape" may climb out of it.
        EXPECT_EQ(std::filesystem::path(t->GetFullName()).parent_path(), std::filesystem::path(folder));
        EXPECT_EQ(t->GetName(), name);  // the task keeps its name
    }
    EXPECT_FALSE(Exists(root + "/escape.analysistask"));
}
