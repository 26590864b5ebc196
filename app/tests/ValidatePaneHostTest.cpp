// The host adaptor shows the validate-map pane in docking pane 291, bound to a map view.
#include "app/CMainFrame.h"
#include "app/GuiCenterImpl.h"
#include "app/tests/ShellTestSupport.h"
#include "facetpack/ResourceIds.h"
#include "mapview/MapDocTemplate.h"
#include "mapview/panes/CValidateMapPaneDlg.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CMapInternalFilePath.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/MultiDocTemplate.h"

#include <QDockWidget>
#include <QTreeWidget>

// Builds a main frame and a map with one device, compares that map with a workspace, and checks
// what the host shows in the docking pane. The comparison runs on the map before the pane opens,
// and the pane's report then lists its result. The map's file name ends up in the pane's title.
// The host is also asked to pass on the lock state and to close the pane.
TEST_F(ShellFixture, ShowValidateMapFillsPane291ForTheView)
{
    auto frame = std::make_unique<CMainFrame>(CMainFrame::Options{});
    ASSERT_TRUE(frame->LoadFrame());
    const std::unique_ptr<platform::MultiDocTemplate> maps = CreateMapDocTemplate(IDR_KELMAP_TYPE);
    maps->SetMainFrame(frame.get());
    GuiMapCenter::Instance()->SetDocTemplate(maps.get());
    CTopologyBaseView* view = GuiMapCenter::Instance()->NewMapWindow(GuiMapCenter::kLayer3Map, 0);
    ASSERT_NE(view, nullptr);
    view->SetMapFilePath(CMapInternalFilePath("/tmp/campus.xmap"));
    view->GetNetMap()->AddDeviceComponent(graphics::RectAround({100, 100}, 40, 40), 1000)->SetDevNmgrID("R1");
    struct NoWorkspace : graphics::IMapWorkspace {
        // Finds no device at all, so R1 differs from the workspace and becomes the report's single
        // row, "Changed".
        std::optional<graphics::MapWorkspaceDevice> FindDevice(const std::string&) const override { return {}; }
    } none;
    view->GetNetMap()->CompareAllDevicesBetweenMapAndWorkspace(none);

    GuiCenterImpl& host = *GuiCenterImpl::Instance();
    ASSERT_TRUE(host.ShowValidateMap(view, false));
    EXPECT_TRUE(host.IsValidatePaneOpen());
    QDockWidget* pane = frame->GetPaneManager().FindPane(static_cast<int>(ID_VALIDATEMAP_PANE));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Validate Map: campus.xmap"));
    auto* dialog = qobject_cast<CValidateMapPaneDlg*>(pane->widget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetView(), view);
    ASSERT_EQ(dialog->GetReport()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog->GetReport()->topLevelItem(0)->text(1), QStringLiteral("Changed"));

    host.SetValidateLockState(true);
    EXPECT_TRUE(dialog->GetLockState());
    EXPECT_FALSE(host.ShowValidateMap(nullptr, false)); // no view: the pane closes
    EXPECT_FALSE(host.IsValidatePaneOpen());

    // The map centre outlives this test while the template is a local. The maps are closed first,
    // then the centre drops its pointer before the template is destroyed.
    GuiMapCenter::Instance()->CloseMaps(GuiMapCenter::kCloseDiscard);
    GuiMapCenter::Instance()->SetDocTemplate(nullptr);
}
