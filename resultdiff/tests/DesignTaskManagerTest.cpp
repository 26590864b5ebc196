/*
 * Each test points a DesignTaskManager at a task folder, loads it and checks which tasks the
 * manager then holds, which one is the default, and which files are on disk. The folder carries
 * the state between loads: what one Load or Save writes, the next Load in the same test reads
 * back. The last test adds and deletes a task without a further load.
 */
#include "resultdiff/DesignTaskManager.h"

#include "TaskFolder.h"

#include <gtest/gtest.h>

class DesignTaskManagerTest : public TaskFolderTest {
protected:
    void SetUp() override
    {
        TaskFolderTest::SetUp();
        manager.SetFolder(folder);
    }
    // The call goes through a base-class reference, so name lookup and access are those of
    // DocumentManager, not of DesignTaskManager.
    bool Load() { return static_cast<docbase::DocumentManager&>(manager).Load(false); }
    // Adds 1 for each exact match, so a duplicate name shows up as 2, which a lookup by name would
    // hide.
    std::size_t CountNamed(const std::string& name) const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < manager.GetChildCount(); ++i)
            n += manager.GetChild(i)->GetName() == name;
        return n;
    }

    DesignTaskManager manager{"Design Tasks"};
};

TEST_F(DesignTaskManagerTest, FirstLoadMakesTheDefaultTaskOnce)
{
    ASSERT_TRUE(Load());
    ASSERT_EQ(manager.GetChildCount(), 1u);
    DesignTask* def = manager.GetDefaultTask();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetName(), "Default Task");
    EXPECT_TRUE(def->IsDefault());
    EXPECT_TRUE(def->GetGuid().IsValid());
    EXPECT_TRUE(def->IsDevicesEmpty());
    EXPECT_EQ(def->GetFullName(), Path("Default Task.designtask"));
    EXPECT_TRUE(Exists(def->GetFullName()));
    const QXGuid2 id = def->GetGuid();

    // The second load must find the file written by the first. A default task made anew would
    // carry another identifier and fail the last check.
    ASSERT_TRUE(Load());
    ASSERT_EQ(manager.GetChildCount(), 1u);
    EXPECT_EQ(manager.GetDefaultTask()->GetGuid(), id);
}

TEST_F(DesignTaskManagerTest, StoredDefaultTaskIsDefaultWhateverItsFileSays)
{
    // Both files store Default="0", so the flag cannot come from them. Identifier 5 proves that
    // the stored task was taken up and not replaced by a new one.
    Write(Path("Default Task.designtask"), "<DesignTask ID=\"0000000000000005\" Name=\"Default Task\" Default=\"0\"/>");
    Write(Path("Other.designtask"), "<DesignTask ID=\"0000000000000006\" Name=\"Other\" Default=\"0\"/>");
    ASSERT_TRUE(Load());
    EXPECT_EQ(manager.GetChildCount(), 2u);
    ASSERT_NE(manager.GetDefaultTask(), nullptr);
    EXPECT_TRUE(manager.GetDefaultTask()->IsDefault());
    EXPECT_EQ(manager.GetDefaultTask()->GetGuid(), QXGuid2(5));
}

TEST_F(DesignTaskManagerTest, RenamedDefaultTaskBringsANewOne)
{
    ASSERT_TRUE(Load());
    DesignTask* def = manager.GetDefaultTask();
    // Once renamed and saved, no stored task is called "Default Task", so the next load makes one.
    // The renamed task keeps its default flag, so two tasks then carry it.
    def->SetName("Renamed");
    ASSERT_TRUE(def->Save());
    ASSERT_TRUE(Load());
    EXPECT_EQ(manager.GetChildCount(), 2u);
    EXPECT_EQ(CountNamed("Default Task"), 1u);
    auto* renamed = dynamic_cast<DesignTask*>(manager.GetByName("Renamed", true));
    ASSERT_NE(renamed, nullptr);
    EXPECT_TRUE(renamed->IsDefault());
    EXPECT_NE(renamed->GetFullName(), manager.GetDefaultTask()->GetFullName());
}

TEST_F(DesignTaskManagerTest, DeletingATaskGoesThroughItsFileObject)
{
    ASSERT_TRUE(Load());
    auto task = DesignTask::Create();
    task->SetName("Design1");
    DesignTask* raw = task.get();
    // The manager owns the task from here on. raw stays usable only until DeleteWithFiles, which
    // is why the result folder's path is copied into a string before that.
    ASSERT_TRUE(manager.AddChild(std::move(task), true));
    EXPECT_EQ(raw->GetFullName(), Path("Design1.designtask"));
    const std::string results = raw->GetResultFolder();
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(manager.DeleteWithFiles(raw->GetGuid()));
    EXPECT_FALSE(Exists(Path("Design1.designtask")));
    EXPECT_FALSE(Exists(results));
    EXPECT_EQ(manager.GetChildCount(), 1u);
}
