// The workspace centre's commands: a workspace made from a folder, and the
// backup and restore of the open one.
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CBaselineFactory.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "platform/core/ZipArchive.h"
#include "platform/ui/UiScript.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(BaselineFactory, MakesAWorkspaceOfTheFolderOrSaysWhyNot)
{
    SampleWorkspace ws;
    const std::string samples = FERRANOX_SOURCE_DIR "/samples/workspace/Config/";
    // Only the second folder is created below. This one is passed to the factory as a path the
    // test never creates itself, and it must end up as a workspace with nothing imported.
    const std::string empty = ws.temp().file("empty");
    const std::string two = ws.temp().file("two");
    fs::create_directories(two);
    fs::copy_file(samples + "core-r1.config", two + "/core-r1.config");
    fs::copy_file(samples + "access-sw1.config", two + "/access-sw1.config");
    // The hidden file must not be imported. Each temporary stream closes at the end of its
    // statement, so the files are complete before the factory looks at them.
    std::ofstream(two + "/.hidden") << "x";
    std::ofstream(ws.temp().file("plain.txt")) << "x";

    CBaselineFactory::Result made = CBaselineFactory::CreateFromFolder(empty);
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(made.imported.empty());
    EXPECT_TRUE(CBaseline::IsWorkspaceFolder(empty));

    made = CBaselineFactory::CreateFromFolder(two);
    ASSERT_TRUE(made.ok) << made.error;
    // The names come back in alphabetical order, although core-r1 was copied first.
    EXPECT_EQ(made.imported, (std::vector<std::string>{"access-sw1.config", "core-r1.config"}));
    EXPECT_TRUE(fs::exists(two + "/Config/core-r1.config"));
    EXPECT_FALSE(fs::exists(two + "/Config/.hidden"));

    // Refused, and nothing made: a workspace already, a file, no name.
    for (const std::string& bad : {ws.folder(), ws.temp().file("plain.txt"), std::string()}) {
        made = CBaselineFactory::CreateFromFolder(bad);
        EXPECT_FALSE(made.ok) << bad;
        // A refusal must carry a reason. The path is streamed to tell which of the three inputs
        // failed.
        EXPECT_FALSE(made.error.empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(ws.temp().file("plain.txt/Config")));
}

TEST(BaselineCentre, BackupAndRestoreTheOpenWorkspace)
{
    SampleWorkspace ws;
    platform::UiScript script;
    GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
    GuiBaselineCenter::BackupRequest request;
    request.path = ws.temp().file("backup.zip");
    EXPECT_FALSE(centre->BackupWorkspace(request)); // no workspace open
    ASSERT_TRUE(centre->OpenWorkspace(ws.folder(), false));
    // Counted before the backup, to be compared with the count after the restore.
    const int devices = QXRoot::Instance()->GetCurrentNetwork()->GetDevices().GetCount();

    ASSERT_TRUE(centre->BackupWorkspace(request)) << centre->GetLastError();
    // Inside the workspace folder a backup would hold itself: refused.
    GuiBaselineCenter::BackupRequest inside;
    inside.path = ws.folder() + "/self.zip";
    EXPECT_FALSE(centre->BackupWorkspace(inside));
    EXPECT_FALSE(fs::exists(inside.path));

    const std::string config = ws.folder() + "/Config/core-r1.config";
    // Removing a file after the backup makes the restore visible: the file must return, a
    // workspace must be open again, and its device count must be unchanged.
    ASSERT_TRUE(fs::remove(config));
    ASSERT_TRUE(centre->RestoreWorkspace(request, 1)) << centre->GetLastError();
    EXPECT_TRUE(fs::exists(config));
    ASSERT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentNetwork()->GetDevices().GetCount(), devices);

    // An archive that holds no workspace, or one that climbs out, changes nothing.
    platform::ZipArchive other;
    ASSERT_TRUE(other.create(ws.temp().file("other.zip")));
    std::ofstream(ws.temp().file("note.txt")) << "note";
    // The entry name has no folder part, so unpacking it into the workspace would leave note.txt
    // at its top, which is what the check below looks for. The archive is closed before the
    // restore reads it.
    ASSERT_TRUE(other.addFile(ws.temp().file("note.txt"), "note.txt"));
    ASSERT_TRUE(other.close());
    GuiBaselineCenter::BackupRequest wrong;
    wrong.path = ws.temp().file("other.zip");
    EXPECT_FALSE(centre->RestoreWorkspace(wrong, 1));
    // A refused restore leaves a workspace open.
    EXPECT_NE(QXRoot::Instance()->GetCurrentBaseline(), nullptr);
    EXPECT_FALSE(fs::exists(ws.folder() + "/note.txt"));
    // Closing goes through the centre, so it comes before Destroy, after which this pointer must
    // not be used. The sample workspace, declared first, outlives both steps.
    centre->CloseWorkspace(false);
    GuiBaselineCenter::Destroy();
}
