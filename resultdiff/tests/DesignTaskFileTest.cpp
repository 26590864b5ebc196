/*
 * Covers the life of a design task's file: writing it, reading it in full or head only, cloning
 * its serializer and deleting it with its companion files. A golden file fixes the written text,
 * and the reading cases start from a task that already holds a fallback data set and one device,
 * so that kept, replaced and added values can be told apart. Companions take their names from the
 * task's file name, which must therefore be set before they are made.
 */
#include "resultdiff/DesignTask.h"
#include "resultdiff/DesignTaskSerializeFile.h"

#include "TaskFolder.h"

#include <gtest/gtest.h>

class DesignTaskFile : public TaskFolderTest {
protected:
    // Returns the task even when loading failed, so that a test can look at what was left in it;
    // the outcome itself goes to ok when that is given.
    std::unique_ptr<DesignTask> ReadText(const std::string& text, bool headOnly = false, bool* ok = nullptr)
    {
        auto t = DesignTask::Create();
        t->SetFallbackDataset("kept fallback");
        t->AppendDevice(7, "already");
        t->SetFullName(Write(Path("in.designtask"), text));
        const bool loaded = headOnly ? t->LoadHead() : t->Load();
        if (ok)
            *ok = loaded;
        return t;
    }
    // A saved task with results, deltas, a copied flow file.
    std::unique_ptr<DesignTask> SavedWithFolders(const std::string& name)
    {
        // Saves first, then fills the result folder, the delta folder and a copy of the flow file.
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        auto t = DesignTask::Create();
        t->SetName(name);
        t->SetFullName(Path(name));
        EXPECT_TRUE(t->Save());
        Write(t->GetResultFolder() + "table.xml", "r");
        Write(t->GetOriginalConfigDeltaFilePath("r1", true), "d");
        const std::string src = Write(Path("src-" + name), "flow");
        EXPECT_TRUE(t->SetFlowFile(src.c_str(), true));
        return t;
    }
};

TEST_F(DesignTaskFile, WritesTheGoldenFile)
{
    DesignTask t;
    t.SetGuid(QXGuid2(0x1234));
    t.SetName("Change <1>");
    t.SetSubnetClusterID(QXGuid2(10));
    t.SetICID(QXGuid2(-1));
    t.SetJotmap("map & more");
    t.SetBeforeDataset("base");
    t.SetAfterDataset("after");
    t.SetDescription("moves r2");
    t.AppendDevice(2, "sw1");
    t.AppendDevice(1, "r1");
    // Devices added this way are held apart from the appended ones and must not show up in the
    // file.
    t.AddNewDevice({"not stored", 1});
    t.SetFullName(Path("golden.designtask"));
    ASSERT_TRUE(t.Save()) << t.GetLastErrorText();
    EXPECT_EQ(Read(Path("golden.designtask")), Golden("change.designtask"));
    EXPECT_FALSE(t.IsModified());
}

TEST_F(DesignTaskFile, NewTaskGetsAValidIdentifierWhenSaved)
{
    DesignTask t;
    t.SetFullName(Path("new.designtask"));
    ASSERT_TRUE(t.Save());
    // The identifier is assigned during the save and before the text is written, since the file
    // has to contain it.
    ASSERT_TRUE(t.GetGuid().IsValid());
    const std::string text = Read(Path("new.designtask"));
    EXPECT_NE(text.find("ID=\"" + t.GetGuid().ToStringHex() + "\""), std::string::npos);
    // An empty device list is still written as an element.
    EXPECT_NE(text.find("<devices />"), std::string::npos);
}

TEST_F(DesignTaskFile, RoundTripAndHeadOnlyRead)
{
    auto full = ReadText(Golden("change.designtask"));
    EXPECT_EQ(full->GetGuid(), QXGuid2(0x1234));
    EXPECT_EQ(full->GetName(), "Change <1>");
    EXPECT_FALSE(full->IsDefault());
    EXPECT_EQ(full->GetSubnetClusterID(), QXGuid2(10));
    EXPECT_FALSE(full->GetSubnetCluster2ID().IsValid());
    EXPECT_EQ(full->GetJotmap(), "map & more");
    EXPECT_STREQ(full->GetBeforeDataset(), "base");
    EXPECT_STREQ(full->GetAfterDataset(), "after");
    // The golden file replaces the fallback set earlier with an empty one; a file without that
    // entry would leave it alone.
    EXPECT_STREQ(full->GetFallbackDataset(), "");
    EXPECT_EQ(full->GetDescription(), "moves r2");
    // One device held before plus two from the file makes three.
    EXPECT_EQ(full->GetDevices()->size(), 3u);  // added to what the task held
    EXPECT_FALSE(full->IsModified());

    auto head = ReadText(Golden("change.designtask"), true);
    EXPECT_EQ(head->GetName(), "Change <1>");
    // A head-only read takes the name but no devices, so just the earlier one is there.
    ASSERT_EQ(head->GetDevices()->size(), 1u);
    EXPECT_EQ(head->GetDevices()->begin()->name, "already");

    // Written again, it is the same file.
    full->ClearDevices();
    // The list was cleared to drop "already"; the two devices go back in the order used when the
    // golden file was written.
    full->AppendDevice(2, "sw1");
    full->AppendDevice(1, "r1");
    full->SetFullName(Path("again.designtask"));
    ASSERT_TRUE(full->Save());
    EXPECT_EQ(Read(Path("again.designtask")), Golden("change.designtask"));
}

TEST_F(DesignTaskFile, DefaultRule)
{
    struct Case {
        const char* name;
        const char* value;
        bool isDefault;
    };
    // Either the exact name "Default Task" or a value whose leading digits make 1 is enough: "1x"
    // reads as 1 and counts, "10" reads as 10 and does not.
    for (const Case& c : {Case{"Default Task", "0", true}, Case{"Other", "1", true}, Case{"Other", "0", false},
                          Case{"Other", "1x", true}, Case{"Other", "10", false}, Case{"Other", "", false},
                          Case{"default task", "0", false}}) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.value);
        auto t = ReadText(std::string("<DesignTask Name=\"") + c.name + "\" Default=\"" + c.value + "\"/>");
        EXPECT_EQ(t->IsDefault(), c.isDefault);
    }
}

TEST_F(DesignTaskFile, ReaderEdgeCases)
{
    bool ok = false;
    auto t = ReadText("<DesignTask Name=\"d\"><devices><device Type=\"3\" Name=\"r\"/><device Type=\"4\" Name=\"r\"/>"
                      "<device Type=\"5\"/><device Type=\"x\" Name=\"s\"/></devices>"
                      "<Before>b</Before></DesignTask>",
                      false, &ok);
    ASSERT_TRUE(ok);
    // Devices are kept once per name, whatever their type, and the entry without a name is
    // skipped.
    ASSERT_EQ(t->GetDevices()->size(), 3u);                        // "already", "r", "s"
    // The type given to find plays no part in the search, hence the 0.
    EXPECT_EQ(t->GetDevices()->find({"r", 0})->type, 3);           // the first of a name
    EXPECT_EQ(t->GetDevices()->find({"s", 0})->type, 0);           // a type without digits
    EXPECT_STREQ(t->GetFallbackDataset(), "kept fallback");        // no "Fallback": kept
    EXPECT_STREQ(t->GetBeforeDataset(), "b");
    EXPECT_FALSE(t->GetGuid().IsValid());                          // no "ID"
}

TEST_F(DesignTaskFile, UnreadableFilesFailAndChangeNothing)
{
    const std::string good = Golden("change.designtask");
    // The inputs are a file cut off 20 characters before its end, plain text, a different root
    // element and an empty file. None may leave a partly filled task, so nothing is applied until
    // the whole text has been accepted.
    for (const std::string& text : {good.substr(0, good.size() - 20), std::string("junk"),
                                    std::string("<AnalysisTask Name=\"a\"/>"), std::string()}) {
        SCOPED_TRACE(text);
        bool ok = true;
        auto t = ReadText(text, false, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(t->GetLastErrorText().empty());
        EXPECT_EQ(t->GetName(), "");
        EXPECT_STREQ(t->GetFallbackDataset(), "kept fallback");
        EXPECT_EQ(t->GetDevices()->size(), 1u);
    }
    // A serializer without a task answers false to all three calls, even with a path set.
    DesignTaskSerializeFile unbound(nullptr);
    unbound.SetFullPath(Path("in.designtask"));
    EXPECT_FALSE(unbound.LoadBody());
    EXPECT_FALSE(unbound.Save());
    EXPECT_FALSE(unbound.Delete());
}

TEST_F(DesignTaskFile, CloneSavesAndLoadsTheSameTask)
{
    auto t = ReadText(Golden("change.designtask"));
    // The clone has a path of its own but stays bound to the same task, so both saves must write
    // the same text.
    std::unique_ptr<docbase::SerializeFile> copy = t->GetSerializable()->Clone();
    copy->SetFullPath(Path("clone.designtask"));
    ASSERT_TRUE(copy->Save());
    t->SetFullName(Path("orig.designtask"));
    ASSERT_TRUE(t->Save());
    EXPECT_EQ(Read(Path("clone.designtask")), Read(Path("orig.designtask")));
    EXPECT_EQ(copy->GetNode(), t.get());
}

TEST_F(DesignTaskFile, DeleteTakesOnlyTheTasksOwnFilesAndFolders)
{
    auto design1 = SavedWithFolders("Design1");
    // "Design1" is a prefix of "Design10", so a deletion that matched by the beginning of a name
    // would take the neighbour's files too.
    auto design10 = SavedWithFolders("Design10");
    Write(Path("Design1_notes/keep.txt"), "user");
    Write(Path("Design1@x/keep.txt"), "other");
    const std::string linked = Write(Path("linked.flow"), "user's flow");
    auto linker = DesignTask::Create();
    linker->SetFullName(Path("Linker"));
    ASSERT_TRUE(linker->Save());
    // With false the flow file is linked in place and not copied. It stays the user's, and
    // deleting the task must leave it.
    ASSERT_TRUE(linker->SetFlowFile(linked.c_str(), false));

    EXPECT_TRUE(design1->DeleteFile()) << design1->GetLastErrorText();
    EXPECT_FALSE(Exists(Path("Design1")));
    EXPECT_FALSE(Exists(Path("Design1@result")));
    EXPECT_FALSE(Exists(Path("Design1@delta")));
    EXPECT_FALSE(Exists(Path("Design1.flow")));
    // src-Design1 is among the kept ones because the task owns the copy, not the source it was
    // made from.
    for (const char* kept : {"Design10", "Design10@result/table.xml", "Design10@delta/r1.delta", "Design10.flow",
                             "Design1_notes/keep.txt", "Design1@x/keep.txt", "src-Design1"})
        EXPECT_TRUE(Exists(Path(kept))) << kept;

    EXPECT_TRUE(linker->DeleteFile());
    EXPECT_TRUE(Exists(linked));
}

TEST_F(DesignTaskFile, DeleteReportsWhatStays)
{
    // A folder where the task file should be: it cannot be deleted as the file,
    // and nothing of the task goes.
    auto t = DesignTask::Create();
    t->SetFullName(Path("Odd"));
    std::filesystem::create_directories(Path("Odd"));
    std::filesystem::create_directories(Path("Odd@result"));
    EXPECT_FALSE(t->DeleteFile());
    EXPECT_FALSE(t->GetLastErrorText().empty());
    // The task file is dealt with before the folders, so a failure there leaves the results in
    // place.
    EXPECT_TRUE(Exists(Path("Odd@result")));

    // No file left: the folders still go, and the answer says the file was not there.
    auto gone = DesignTask::Create();
    gone->SetFullName(Path("Gone"));
    std::filesystem::create_directories(Path("Gone@result"));
    EXPECT_FALSE(gone->DeleteFile());
    EXPECT_FALSE(Exists(Path("Gone@result")));
}
