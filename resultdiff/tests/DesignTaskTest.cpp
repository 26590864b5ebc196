/*
 * These tests exercise a DesignTask alone, without a manager: first its fields, modified flag and
 * device lists in memory, then the files and folders that belong to it. Devices sit in separate
 * lists (the task's own, added, changed and removed), and the tests pin how these combine and
 * which one wins on a shared name. The on-disk tests give the task a full name first, because the
 * paths of its flow file, delta folder and result folder are all built by appending to it.
 */
#include "resultdiff/DesignTask.h"

#include "TaskFolder.h"

#include <gtest/gtest.h>

TEST(DesignTask, NewTaskStartsUnsetAndUnmodified)
{
    DesignTask t;
    EXPECT_EQ(t.GetNodeType(), 287);
    EXPECT_FALSE(t.GetGuid().IsValid());
    EXPECT_FALSE(t.GetMapID().IsValid());
    EXPECT_FALSE(t.IsDefault());
    EXPECT_TRUE(t.IsBeforeDatasetEmpty());
    EXPECT_TRUE(t.IsDevicesEmpty());
    EXPECT_FALSE(t.IsModified());
    EXPECT_EQ(t.ImplementCfgChange(), 1);
    t.SetTaskID();
    const QXGuid2 id = t.GetGuid();
    EXPECT_TRUE(id.IsValid());
    // Only the first call assigns an identifier; a repeated call must keep it.
    t.SetTaskID();
    EXPECT_EQ(t.GetGuid(), id);
}

TEST(DesignTask, SettersOfDataSetsAndIdentifiersMarkTheTask)
{
    struct Case {
        const char* what;
        void (*set)(DesignTask&);
        bool marks;
    };
    // Rows with false are calls that leave the modified flag alone, even where they do change the
    // task, as adding a new device does. Setting a null dataset still marks it. The lambdas
    // capture nothing, so they convert to plain function pointers.
    const Case cases[] = {
        {"before", [](DesignTask& t) { t.SetBeforeDataset("b"); }, true},
        {"after", [](DesignTask& t) { t.SetAfterDataset(nullptr); }, true},
        {"fallback", [](DesignTask& t) { t.SetFallbackDataset("f"); }, true},
        {"cluster", [](DesignTask& t) { t.SetSubnetClusterID(QXGuid2(5)); }, true},
        {"cluster2", [](DesignTask& t) { t.SetSubnetCluster2ID(QXGuid2(6)); }, true},
        {"icid", [](DesignTask& t) { t.SetICID(QXGuid2(7)); }, true},
        {"map", [](DesignTask& t) { t.SetMapID(QXGuid2(8)); }, true},
        {"jotmap", [](DesignTask& t) { t.SetJotmap("j"); }, false},
        {"task id", [](DesignTask& t) { t.SetTaskID(); }, false},
        {"append", [](DesignTask& t) { t.AppendDevice(1, "r1"); }, true},
        {"remove absent", [](DesignTask& t) { t.RemoveDevice(1, "none"); }, false},
        {"new device", [](DesignTask& t) { t.AddNewDevice({"n", 1}); }, false},
        {"changed device", [](DesignTask& t) { t.AddDevicesBeChanged({"c", 1}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh task for each row keeps the mark left by one setter from hiding that the next
        // sets none.
        DesignTask t;
        c.set(t);
        EXPECT_EQ(t.IsModified(), c.marks);
    }
    DesignTask t;
    // A null dataset is read back as an empty string, never as a null pointer.
    t.SetAfterDataset(nullptr);
    EXPECT_STREQ(t.GetAfterDataset(), "");
}

TEST(DesignTask, DevicesAreKeyedByName)
{
    DesignTask t;
    t.AppendDevice(1, "r1");
    // The name alone is the key, so this second r1 is dropped and the stored type stays 1.
    t.AppendDevice(2, "r1");
    ASSERT_EQ(t.GetDevices()->size(), 1u);
    EXPECT_EQ(t.GetDevices()->begin()->type, 1);
    // Removal ignores the type: 9 matches nothing stored, yet r1 goes. The result is 1 for a
    // removed device and 0 when there was none.
    EXPECT_EQ(t.RemoveDevice(9, "r1"), 1);
    EXPECT_EQ(t.RemoveDevice(9, "r1"), 0);

    t.AddDevicesBeChanged({"sw", 3});
    // The first entry wins here too, so sw keeps type 3. The lookup, unlike the key, also compares
    // the type, which is why sw with 4 is not found.
    t.AddDevicesBeChanged({"sw", 4});
    EXPECT_NE(t.FindChangedDevice("sw", 3), nullptr);
    EXPECT_EQ(t.FindChangedDevice("sw", 4), nullptr);
    EXPECT_EQ(t.FindChangedDevice("other", 3), nullptr);
}

TEST(DesignTask, DeviceListsCombineInTheirOrder)
{
    DesignTask t;
    t.AppendDevice(1, "b");
    t.AppendDevice(1, "shared");
    t.AddDevicesBeChanged({"shared", 9});
    t.AddDevicesBeChanged({"a", 2});
    t.AddNewDevice({"new", 5});
    t.AddNewDevice({"a", 6});
    t.RemoveBaselineDevices({"gone", 7});

    // The stale entry shows that the set is emptied before it is filled. The five names expected
    // are b, shared, new, a and gone; shared and a each occur in two lists but count once.
    std::set<DeviceEntry> all{{"stale", 0}};
    EXPECT_EQ(t.GetAllDevices(all), 5);
    // The set also compares by name only, so a search with type 0 finds the entry whatever its
    // type. The type found tells which list supplied it: 1 for the task's own devices, 6 for the
    // added ones.
    EXPECT_EQ(all.find({"shared", 0})->type, 1);  // devices first
    EXPECT_EQ(all.find({"a", 0})->type, 6);       // then added, then changed
    EXPECT_EQ(all.count({"stale", 0}), 0u);

    std::vector<DeviceEntry> design = t.GetDesignDevices();
    std::vector<std::string> names;
    for (const auto& d : design)
        names.push_back(d.name);
    // Here nothing is merged: the added devices come first by name (a, new), then the changed ones
    // by name (a, shared), so a appears twice.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "new", "a", "shared"}));
    // The string joins the task's own devices and the changed ones, each name ended by a newline.
    // Repeats stay, and the added devices are left out.
    EXPECT_EQ(t.GetDevicesString(), "b\nshared\na\nshared\n");

    std::vector<DeviceEntry> list{{"x", 1}};
    // The task has two devices, so a size of two rather than three means that x was dropped.
    t.CopyDeviceList(list);
    EXPECT_EQ(list.size(), 2u);

    // Removing an added device that is absent still gives 1, unlike RemoveDevice, which gives 0.
    EXPECT_EQ(t.RemoveAddedDevice({"absent", 0}), 1);
    // Clears the changed, added and removed lists but leaves the task's own devices, which
    // SetDevices with null then empties.
    t.ClearManagedDevices();
    EXPECT_TRUE(t.GetAllModifiedDevices().empty());
    EXPECT_TRUE(t.GetAllAddedDevices().empty());
    EXPECT_TRUE(t.GetAllRemovedDevices().empty());
    EXPECT_EQ(t.GetDevices()->size(), 2u);
    t.SetDevices(nullptr);
    EXPECT_TRUE(t.IsDevicesEmpty());
}

class DesignTaskFolder : public TaskFolderTest {
protected:
    // A task read from a file that marks it default and sets every stored field.
    std::unique_ptr<DesignTask> StoredSource()
    {
        auto t = DesignTask::Create();
        // Identifiers are stored as sixteen hexadecimal digits: the ClusterID ending in 0a is read
        // as 10 and the MapID ending in 0d as 13, the values the copy test expects.
        t->SetFullName(Write(Path("src.designtask"),
                             "<DesignTask ID=\"0000000000000063\" Name=\"src\" Default=\"1\" ClusterID=\"000000000000000a\" "
                             "Cluster2ID=\"000000000000000b\" ICID=\"000000000000000c\" MapID=\"000000000000000d\">"
                             "<devices><device Type=\"1\" Name=\"r1\"/></devices><Jotmap>jm</Jotmap>"
                             "<Before>b</Before><After>a</After><Fallback>f</Fallback>"
                             "<Description>desc</Description></DesignTask>"));
        // ASSERT_TRUE cannot be used here, since it returns without a value and this method
        // returns a task.
        EXPECT_TRUE(t->Load());
        return t;
    }
};

TEST_F(DesignTaskFolder, CopyTakesOnlyTheListedFields)
{
    auto src = StoredSource();
    ASSERT_TRUE(src->IsDefault());
    src->AddNewDevice({"added", 1});
    const std::string flow = Write(Path("user.flow"), "flow");
    ASSERT_TRUE(src->SetFlowFile(flow.c_str(), false));

    DesignTask dst;
    // The target gets its own fallback, changed device and identifier before the copy, so that a
    // field left alone can be told from one overwritten with a blank.
    dst.SetFallbackDataset("mine");
    dst.AddDevicesBeChanged({"changed", 2});
    dst.SetTaskID();
    const QXGuid2 id = dst.GetGuid();
    dst.Copy(src.get());
    EXPECT_EQ(dst.GetName(), "src");
    EXPECT_EQ(dst.GetDescription(), "desc");
    EXPECT_TRUE(dst.IsDefault());
    EXPECT_EQ(dst.GetSubnetClusterID(), QXGuid2(10));
    EXPECT_EQ(dst.GetMapID(), QXGuid2(13));
    EXPECT_EQ(dst.GetJotmap(), "jm");
    EXPECT_STREQ(dst.GetBeforeDataset(), "b");
    EXPECT_STREQ(dst.GetAfterDataset(), "a");
    EXPECT_EQ(dst.GetDevices()->size(), 1u);
    // Not taken: fallback, flow file, the managed sets, the identifier.
    EXPECT_STREQ(dst.GetFallbackDataset(), "mine");
    EXPECT_EQ(dst.GetFlowFile(), nullptr);
    // The source does have an added device, so an empty list here means it was not carried over.
    EXPECT_TRUE(dst.GetAllAddedDevices().empty());
    EXPECT_EQ(dst.GetAllModifiedDevices().size(), 1u);
    EXPECT_EQ(dst.GetGuid(), id);

    // Copying from null or from the task itself must change nothing.
    dst.Copy(nullptr);
    dst.Copy(&dst);
    EXPECT_EQ(dst.GetName(), "src");
    auto clone = src->Clone();
    EXPECT_EQ(clone->GetName(), "src");
    // The source has identifier 0x63, but its clone starts without one, so the two do not share
    // it.
    EXPECT_FALSE(clone->GetGuid().IsValid());
}

TEST_F(DesignTaskFolder, CopiedFlowFileIsTheTasksOwn)
{
    DesignTask t;
    t.SetFullName(Path("D.designtask"));
    const std::string first = Write(Path("first.flow.src"), "one");
    const std::string second = Write(Path("second.flow.src"), "two");
    // With true the file is copied to the task's full name plus ".flow", so the full name has to
    // be set before this call.
    ASSERT_TRUE(t.SetFlowFile(first.c_str(), true));
    EXPECT_EQ(t.HasFlowFile(), 1);
    EXPECT_STREQ(t.GetFlowFile(), (Path("D.designtask") + ".flow").c_str());
    EXPECT_EQ(Read(t.GetFlowFile()), "one");

    EXPECT_FALSE(t.SetFlowFile(second.c_str(), true));  // it has one
    EXPECT_EQ(Read(t.GetFlowFile()), "one");
    // Deleting removes the task's copy and not the file it was made from, and only then can
    // another flow file be copied in.
    EXPECT_TRUE(t.DeleteFlowFile());
    EXPECT_EQ(t.HasFlowFile(), 0);
    EXPECT_TRUE(Exists(first));
    ASSERT_TRUE(t.SetFlowFile(second.c_str(), true));
    EXPECT_EQ(Read(t.GetFlowFile()), "two");

    EXPECT_FALSE(t.SetFlowFile(nullptr, true));
    DesignTask missing;
    missing.SetFullName(Path("M.designtask"));
    EXPECT_FALSE(missing.SetFlowFile(Path("absent").c_str(), true));  // a failed copy is reported
    EXPECT_EQ(missing.HasFlowFile(), 0);
}

TEST_F(DesignTaskFolder, LinkedFlowFileIsTheUsersAndStays)
{
    DesignTask t;
    t.SetFullName(Path("D.designtask"));
    const std::string user = Write(Path("mine.flow"), "user's");
    // With false the task merely records the user's path. DeleteFlowFile then reports success and
    // drops the link but must leave that file on disk.
    ASSERT_TRUE(t.SetFlowFile(user.c_str(), false));
    EXPECT_STREQ(t.GetFlowFile(), user.c_str());
    EXPECT_TRUE(t.DeleteFlowFile());
    EXPECT_TRUE(Exists(user));
}

TEST_F(DesignTaskFolder, DeviceFilePathsLieInTheDeltaFolder)
{
    DesignTask t;
    t.SetName("D");
    t.SetFullName(Path("D.designtask"));
    const std::string delta = Path("D.designtask") + "@delta/";

    // With false a path is returned only if the file exists, so the first call gives an empty
    // string; after the file is written below, the same call gives its path. With true the path is
    // returned either way.
    EXPECT_EQ(t.GetOriginalConfigDeltaFilePath("r1", false), "");
    EXPECT_TRUE(std::filesystem::is_directory(delta));  // made all the same
    EXPECT_TRUE(Exists(Path("D.designtask")));          // and the task saved
    EXPECT_EQ(t.GetOriginalConfigDeltaFilePath("r1", true), delta + "r1.delta");
    Write(delta + "r1.delta", "delta");
    EXPECT_EQ(t.GetOriginalConfigDeltaFilePath("r1", false), delta + "r1.delta");
    EXPECT_EQ(t.GetOriginalConfigFallFilePath("r1", true), delta + "r1.fallback");
    // The first flag picks the extension, deltatmp or deltafall. The second plays the part of the
    // flag above: with false and no such file the result is empty.
    EXPECT_EQ(t.GetOriginalConfigGernerateTempPath("r1", true, true), delta + "Temp_Delta/r1.deltatmp");
    EXPECT_EQ(t.GetOriginalConfigGernerateTempPath("r1", false, true), delta + "Temp_Delta/r1.deltafall");
    EXPECT_EQ(t.GetOriginalConfigGernerateTempPath("r1", false, false), "");
    EXPECT_TRUE(std::filesystem::is_directory(delta + "Temp_Delta"));

    // A device name becomes a file name, so one that is empty, is "..", or contains a slash or
    // backslash is refused even when the file need not exist. Otherwise "../r1" would name a file
    // outside the delta folder.
    for (const char* name : {"../r1", "a/b", "..", "", "x\\y"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(t.GetOriginalConfigDeltaFilePath(name, true), "");
        EXPECT_EQ(t.GetOriginalConfigFallFilePath(name, true), "");
        EXPECT_EQ(t.GetOriginalConfigGernerateTempPath(name, true, true), "");
    }
    EXPECT_EQ(t.GetOriginalConfigDeltaFilePath(nullptr, true), "");
}

TEST_F(DesignTaskFolder, FoldersOfTheTask)
{
    DesignTask t;
    EXPECT_EQ(t.GetResultFolder(), "");  // no file name: nothing made
    t.SetFullName(Path("D.designtask"));
    // An unknown folder type gives an empty string before anything is written, whereas asking for
    // a known folder creates it and saves the task.
    EXPECT_EQ(t.GetSubFolder(12345), "");
    EXPECT_FALSE(Exists(Path("D.designtask")));  // not saved either
    EXPECT_EQ(t.GetResultFolder(), Path("D.designtask") + "@result/");
    EXPECT_TRUE(std::filesystem::is_directory(Path("D.designtask@result")));
    EXPECT_TRUE(Exists(Path("D.designtask")));
    EXPECT_EQ(t.GetSubFolder(280), Path("D.designtask") + "@delta/");
}

TEST_F(DesignTaskFolder, ChangedDeviceFilesArePreparedFirst)
{
    DesignTask t;
    const std::string source = Write(Path("src.cfg"), "config");
    // The first path is created as an empty file, the source is copied to the last path, and then
    // the device is recorded. The result is 1 on success and 0 on failure.
    EXPECT_EQ(t.AddDevicesBeChanged({"r1", 1}, Path("new.cfg"), source, Path("copy.cfg")), 1);
    EXPECT_EQ(Read(Path("new.cfg")), "");
    EXPECT_EQ(Read(Path("copy.cfg")), "config");
    EXPECT_NE(t.FindChangedDevice("r1", 1), nullptr);

    Write(Path("new.cfg"), "kept");
    // An existing first file keeps its content. The missing source makes the copy fail, so r2 must
    // not appear among the changed devices.
    EXPECT_EQ(t.AddDevicesBeChanged({"r2", 1}, Path("new.cfg"), Path("absent.cfg"), Path("copy2.cfg")), 0);
    EXPECT_EQ(Read(Path("new.cfg")), "kept");
    EXPECT_EQ(t.FindChangedDevice("r2", 1), nullptr);  // nothing recorded when the copy failed
}
