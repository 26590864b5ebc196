/*
 * Drives GuiMapCenter with a real document template, a main frame and map files written to a
 * temporary directory. The fixture links the template to the frame and the centre to the template,
 * which lets NewMapWindow and OpenMapFile return views. The tests then follow those views through
 * the open list, the current document, saving and closing. Adding a device marks a map modified,
 * and that state is what the save and close tests build on.
 */
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MapWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template gets its frame and the centre its template before a test body runs. Without
        // a template the centre answers null for new and opened maps, as the last test shows.
        tmpl = platform::MultiDocTemplate::Create<CTopologyBaseDoc, platform::ChildFrame, CTopologyBaseView>(118);
        tmpl->SetMainFrame(&frame);
        centre.SetDocTemplate(tmpl.get());
    }
    void TearDown() override
    {
        // The discard flag lets a test end with modified maps and no scripted answer, as the save
        // test does with its untitled map. Pending events then run while the frame and template
        // still exist.
        centre.CloseMaps(GuiMapCenter::kCloseDiscard);
        QApplication::processEvents();
    }
    std::string WriteMap(const QString& name, int devices)
    {
        graphics::CNetMap map;
        // With devices = 2 the points are (100, 100) and (180, 100), and the names are R0 and R1.
        for (int i = 0; i < devices; ++i)
            map.AddDeviceComponent(graphics::RectAround({100 + 80 * i, 100}, 40, 40), 1000)
                ->SetDevNmgrID("R" + std::to_string(i));
        std::string error;
        const std::string path = dir.filePath(name).toStdString();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The path is returned even when the write failed.
        EXPECT_TRUE(graphics::CMapFile::Write(path, map, error)) << error;
        return path;
    }

    // Members are destroyed in reverse order, so the centre goes before the template it was given,
    // and the template before its frame.
    QTemporaryDir dir;
    platform::MainFrameBase frame;
    std::unique_ptr<platform::MultiDocTemplate> tmpl;
    GuiMapCenter centre;
};

} // namespace

TEST_F(MapWindows, NewAndOpenedMapsAreListedAndCurrent)
{
    EXPECT_EQ(centre.GetCurrentMapDoc(), nullptr);
    EXPECT_EQ(centre.GetCurrentMode(), 0);
    CTopologyBaseView* l2 = centre.NewMapWindow(GuiMapCenter::kLayer2Map, 0);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->GetNetMap()->GetMapType(), 2);
    EXPECT_FALSE(centre.IsAnyMapModified());

    const std::string path = WriteMap("campus.xmap", 2);
    CTopologyBaseView* opened = centre.OpenMapFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetNetMap()->GetCompCount(), 2u);
    // Opening it again activates the same window.
    EXPECT_EQ(centre.OpenMapFile(path), opened);
    // The list keeps the order of opening, and the repeated open added no third entry.
    EXPECT_EQ(centre.GetOpenMapViews(), (std::vector<CTopologyBaseView*>{l2, opened}));
    EXPECT_EQ(centre.GetCurrentMapDoc(), opened->GetTopologyDoc());

    centre.SetCurrentMapDoc(l2->GetTopologyDoc());
    // The mode follows the current map: 0 with none open, 2 once the layer 2 map is current again.
    EXPECT_EQ(centre.GetCurrentMode(), 2);

    EXPECT_EQ(centre.OpenMapFile(dir.filePath("missing.xmap").toStdString()), nullptr);
    EXPECT_EQ(centre.GetOpenMapViews().size(), 2u);
}

TEST_F(MapWindows, SaveMapsWritesModifiedMapsWithAFile)
{
    const std::string path = WriteMap("a.xmap", 1);
    CTopologyBaseView* view = centre.OpenMapFile(path);
    ASSERT_NE(view, nullptr);
    CTopologyBaseView* untitled = centre.NewMapWindow(1, 0);
    ASSERT_NE(untitled, nullptr);
    view->GetNetMap()->AddDeviceComponent(graphics::RectAround({400, 100}, 40, 40), 1000)->SetDevNmgrID("NEW");
    untitled->GetNetMap()->AddDeviceComponent(graphics::RectAround({100, 100}, 40, 40), 1000);
    ASSERT_TRUE(centre.IsAnyMapModified());

    // Both maps are modified, yet the call succeeds although it leaves the untitled one unsaved.
    EXPECT_TRUE(centre.SaveMaps(false));
    EXPECT_FALSE(view->GetTopologyDoc()->IsModified());
    EXPECT_TRUE(untitled->GetTopologyDoc()->IsModified()); // not asked for a file

    graphics::CNetMap reread;
    std::string error;
    ASSERT_TRUE(graphics::CMapFile::Read(path, reread, error)) << error;
    EXPECT_EQ(reread.GetCompCount(), view->GetNetMap()->GetCompCount());
}

TEST_F(MapWindows, CloseMapsAsksForModifiedMapsAndCancelKeepsThemOpen)
{
    CTopologyBaseView* view = centre.NewMapWindow(1, 0);
    ASSERT_NE(view, nullptr);
    view->GetNetMap()->AddDeviceComponent(graphics::RectAround({100, 100}, 40, 40), 1000);
    {
        // The answer must be queued before CloseMaps asks. Each block has its own script, so the
        // cancel of the first cannot reach the second.
        platform::UiScript script;
        script.PushAnswer(platform::IDCANCEL);
        EXPECT_FALSE(centre.CloseMaps(0));
        EXPECT_EQ(script.Boxes().size(), 1u);
    }
    EXPECT_EQ(centre.GetOpenMapViews().size(), 1u);
    {
        platform::UiScript script;
        script.PushAnswer(platform::IDNO);
        EXPECT_TRUE(centre.CloseMaps(0));
    }
    QApplication::processEvents();
    EXPECT_TRUE(centre.GetOpenMapViews().empty());
    EXPECT_EQ(tmpl->GetDocumentCount(), 0);
}

TEST(MapCentre, WithoutTemplateNoWindowIsMade)
{
    GuiMapCenter centre;
    EXPECT_EQ(centre.NewMapWindow(1, 0), nullptr);
    EXPECT_EQ(centre.OpenMapFile("/tmp/x.xmap"), nullptr);
    EXPECT_TRUE(centre.GetOpenMapViews().empty());
    // With nothing open there is nothing to refuse, so closing succeeds.
    EXPECT_TRUE(centre.CloseMaps(0));
}
