/*
 * Drives the received-files window the way a user would: files are really sent from one program to
 * the other, then rows are selected and buttons clicked. The fixture sends three files of
 * different kinds and opens the window through the message bus, so the tests start from a filled
 * list. They then check the rows, the message boxes and the files on disk together, since an
 * import or a delete has to keep all three in step. Importing also needs an open workspace, which
 * a test opens for itself.
 */
#include "mapsend/tests/MapsendFixture.h"

#include "mapsend/CDlgReceivedFiles.h"
#include "mapsend/MapsendMessages.h"
#include "mapsend/ReceivedFilesModel.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/basekit/OleDate.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CNetMap.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include <filesystem>

using namespace mapsendtest;
namespace fs = std::filesystem;

namespace {

// Records the other files' open requests (message 2818).
class FileArrivedRecorder : public MessageReceiver {
public:
    FileArrivedRecorder() { MessageDispatcher::Instance()->Register(this); }
    // The dispatcher was given this object's address, so it has to be taken back before the object
    // dies.
    ~FileArrivedRecorder() override { MessageDispatcher::Instance()->UnRegister(GetReceiverId()); }
    int HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) override
    {
        if (message != mapsend::MSG_P2P_FILE_ARRIVED)
            return 0;
        // wParam carries the address of the path text; it is copied at once, so the record does
        // not depend on how long the sender keeps its buffer.
        paths.emplace_back(reinterpret_cast<const char*>(wParam));
        if (result)
            *result = 1;
        return 1;
    }
    std::vector<std::string> paths;
};

// Starts with bob having received a real map, a jotmap and a text file, and with the window
// showing them.
class ReceivedFiles : public TwoPrograms {
protected:
    void SetUp() override
    {
        TwoPrograms::SetUp();
        graphics::CNetMap map;
        // Two components, so that the import test can recognise the map by its count after it has
        // moved.
        map.AddDeviceComponent({10, 10, 60, 60}, 1);
        map.AddDeviceComponent({200, 10, 250, 60}, 1);
        map.SetFullName(source.file("campus.xmap"));
        ASSERT_TRUE(map.Save()) << map.GetLastErrorText();
        ASSERT_TRUE(source.write("plan.jotmap", "jot"));
        ASSERT_TRUE(source.write("readme.txt", "text"));
        SendToBob({source.file("campus.xmap"), source.file("plan.jotmap"), source.file("readme.txt")});
        MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_SHOW_RECEIVED, 0, 0);
        // The window is created by the show message, so it can be fetched only after the dispatch.
        window = Receiver().GetReceivedFilesWindow();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        // The baseline is closed while its workspace folder still exists; the folder goes later,
        // with the fixture's members.
        QXRoot::Instance()->CloseCurrentBaseline(false);
        TwoPrograms::TearDown();
    }

    void OpenWorkspace()
    {
        // Imported maps land in the Topology folder, so it is made before the baseline is opened.
        ASSERT_TRUE(fs::create_directories(workspace.path() + "/Topology"));
        ASSERT_TRUE(QXRoot::Instance()->OpenBaseline(workspace.path())) << QXRoot::Instance()->GetLastError();
    }

    // Selects the rows whose file name is one of names, as the user would.
    void Select(const std::vector<std::string>& names)
    {
        QItemSelectionModel* selection = window->GetList()->selectionModel();
        // The earlier selection is dropped, so names is the complete selection afterwards. A name
        // without a row is skipped silently.
        selection->clearSelection();
        ReceivedFilesModel* model = window->GetModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const std::string name = model->index(row, 0).data().toString().toStdString();
            if (std::find(names.begin(), names.end(), name) != names.end())
                selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void Press(int id) { Control<QPushButton>(window, id)->click(); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < window->GetModel()->rowCount(); ++row)
            rows.push_back(window->GetModel()->index(row, 0).data().toString().toStdString() + " | " +
                           window->GetModel()->index(row, 1).data().toString().toStdString());
        return rows;
    }

    platform::testsupport::TempFolder workspace;
    CDlgReceivedFiles* window = nullptr;
};

TEST_F(ReceivedFiles, ListsWhatArrivedWithSender)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"campus.xmap | alice@host-alice", "plan.jotmap | alice@host-alice",
                                                "readme.txt | alice@host-alice"}));
    // The time differs from run to run, so it is only checked for being filled in.
    EXPECT_FALSE(window->GetModel()->index(0, 2).data().toString().isEmpty());
    EXPECT_EQ(window->GetModel()->headerData(2, Qt::Horizontal).toString(), "Received Time");

    // What the user sees: the three rows under their headers, and the buttons.
    const QImage shot = window->grab().toImage();
    shot.save(QStringLiteral("mapsend-received-files.png"));
    // Every second pixel in both directions is sampled, and those with a lightness below 100 count
    // as dark. An empty or unpainted window would stay under the 200 expected from text and
    // borders.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += shot.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 200);
}

TEST_F(ReceivedFiles, ImportChecksComeFirstThenTheMapMovesIntoTheWorkspace)
{
    Select({"campus.xmap"});
    Press(CDlgReceivedFiles::kImport);
    // Without a baseline the import stops at the first check, before it looks at the selected
    // files.
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.Boxes()[0].text, "No baseline is opened currently!");

    OpenWorkspace();
    Select({"campus.xmap", "plan.jotmap"});
    Press(CDlgReceivedFiles::kImport);
    // One jotmap in the selection refuses the whole import: campus.xmap, which could be imported
    // alone, stays in the box.
    ASSERT_EQ(user.Boxes().size(), 2u);
    EXPECT_EQ(user.Boxes()[1].text, "JotMap can't import to current project");
    EXPECT_EQ(user.Boxes()[1].caption, "JotMap Problem");
    EXPECT_TRUE(fs::exists(bobBox.file("campus.xmap")));

    Select({"campus.xmap"});
    Press(CDlgReceivedFiles::kImport);
    // The box count is still 2, so a successful import asks and reports nothing. The file is
    // moved, its row goes (3 rows become 2) and the window hides itself.
    EXPECT_EQ(user.Boxes().size(), 2u);
    const std::string target = workspace.path() + "/Topology/campus.xmap";
    ASSERT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(bobBox.file("campus.xmap")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Rows().size(), 2u);
    graphics::CNetMap imported;
    imported.SetFullName(target);
    ASSERT_TRUE(imported.Load());
    EXPECT_EQ(imported.GetCompCount(), 2u);
    ASSERT_EQ(QXRoot::Instance()->GetCurrentBaseline()->GetMaps().size(), 1u);
    EXPECT_EQ(QXRoot::Instance()->GetCurrentBaseline()->GetMaps()[0]->GetName(), "campus");

    // The same map again, and the user keeps the one the workspace has.
    SendToBob({source.file("campus.xmap")});
    // Taken before the second import, to prove that answering No leaves the workspace's copy
    // unwritten.
    const auto before = fs::last_write_time(target);
    window->show();
    Select({"campus.xmap"});
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still running.
    user.PushAnswer(platform::IDNO);
    Press(CDlgReceivedFiles::kImport);
    ASSERT_EQ(user.Boxes().size(), 3u);
    EXPECT_EQ(user.Boxes()[2].text, "The current baseline already has \"campus.xmap\", do you want to overwrite it?");
    EXPECT_TRUE(fs::exists(bobBox.file("campus.xmap")));
    EXPECT_EQ(fs::last_write_time(target), before);
    EXPECT_TRUE(window->isVisible());
    // After a No, the actor's destination points to the received file in the box, not to the
    // workspace.
    EXPECT_EQ(bobSide->GetActor(3)->GetCurrentDestFile(), bobBox.file("campus.xmap"));
}

TEST_F(ReceivedFiles, ReceivedFileThatIsNoMapIsNotImported)
{
    OpenWorkspace();
    // The extension is that of a map, so the file passes the check by kind and fails when its
    // content is read.
    ASSERT_TRUE(source.write("broken.xmap", "not a map"));
    SendToBob({source.file("broken.xmap")});
    Select({"broken.xmap"});
    Press(CDlgReceivedFiles::kImport);
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_TRUE(user.Boxes()[0].text.startsWith("Cannot import \"broken.xmap\"")) << user.Boxes()[0].text.toStdString();
    EXPECT_TRUE(fs::exists(bobBox.file("broken.xmap")));
    EXPECT_FALSE(fs::exists(workspace.path() + "/Topology/broken.xmap"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReceivedFiles, OpenGoesToTheActorOrSaysUnsupported)
{
    // Stands in for the program part that opens jotmaps: it claims the message, so the test can
    // see which path was sent.
    FileArrivedRecorder others;
    Select({"plan.jotmap", "readme.txt"});
    Press(CDlgReceivedFiles::kOpen);
    EXPECT_EQ(others.paths, std::vector<std::string>{bobBox.file("plan.jotmap")});
    // The unsupported file gets a box of its own and does not keep the jotmap from being opened.
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.Boxes()[0].text, "Unsupported file type:\"txt\".");
}

TEST_F(ReceivedFiles, DeleteRemovesFilesAndARefusedDeleteKeepsItsRow)
{
    // A file that cannot be removed (a folder with content took its place).
    Select({"plan.jotmap", "readme.txt"});
    ASSERT_TRUE(fs::remove(bobBox.file("plan.jotmap")));
    ASSERT_TRUE(bobBox.write("plan.jotmap/keep", "x"));
    Press(CDlgReceivedFiles::kDelete);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"campus.xmap | alice@host-alice", "plan.jotmap | alice@host-alice"}));
    EXPECT_FALSE(fs::exists(bobBox.file("readme.txt")));
    // The row that stayed must match the centre's own list: both still hold campus.xmap and
    // plan.jotmap.
    std::list<_TLFILEINFO> files;
    EXPECT_EQ(bob->GetReceivFilesOnSimpleStyle(files), 2);
}

TEST(ReceivedFilesModel, FileKindAndTimeText)
{
    // The kind depends on the text after the last dot, compared with case: "a.b.map" is 1, while
    // "a.MAP" and a bare "map" are 0.
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int>>{
             {"a.map", 1}, {"a.xmap", 1}, {"a.jotmap", 2}, {"a.MAP", 0}, {"a.", 0}, {"map", 0}, {"a.b.map", 1}})
        EXPECT_EQ(ReceivedFilesModel::FileKind(name), kind) << name;
    EXPECT_EQ(ReceivedFilesModel::FormatTime(-1.0), "");
    // The month comes first and the seconds are dropped: 5:06:07 shows as 05:06. A negative time
    // gives empty text.
    EXPECT_EQ(ReceivedFilesModel::FormatTime(OleDate::FromParts(2026, 3, 4, 5, 6, 7)), "03/04/2026 05:06");
}

} // namespace
