// Edits that change what stands on a map, as a user makes them from the
// map's menus on an open workspace: an unknown device replaced by the
// workspace device that owns its address, a device replaced by an imported
// configuration, device groups highlighted, extended and deleted. Each is
// one undo step that undo and redo take back and bring again.
#include "WorkspaceMapSupport.h"

#include "mapview/commands/CMapCmdTarget.h"
#include "mapview/dialogs/CResolveIPNetworkObjectDlg.h"

#include "facetpack/ResourceIds.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QFileDialog>
#include <QTreeWidget>

#include <fstream>

using namespace mapview::test;
using namespace graphics;

namespace {

struct EditsFixture : WorkspaceMapFixture {
    static CCompDevice* Find(CTopologyView* view, const std::string& name)
    {
        return CMapCompFinder(view->GetNetMap()).FindDevice(name);
    }
    static void Select(CTopologyView* view, CCompBase* comp)
    {
        view->GetMapEditCtrl()->SetObjectSelect(comp, CBaseEditControl::SELECT_ONLY);
    }
    std::string WriteConfig(const std::string& name, const std::string& text)
    {
        const std::string path = ws.temp().path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    static void ChooseFile(platform::UiScript& script, const std::string& path)
    {
        script.PushDialogAction([path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(path));
            return platform::IDOK;
        });
    }
};

} // namespace

TEST_F(EditsFixture, AnUnknownDeviceIsReplacedByTheDeviceThatOwnsItsAddress)
{
    CTopologyView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CNetMap& map = *view->GetNetMap();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* unknown = view->AddUnknownDevice("10.0.100.5", GPoint{300, 200});
    ASSERT_NE(unknown, nullptr);
    const GPoint centre = unknown->GetRect().Center();
    const bool couldUndo = edit->CanUndo();

    // Cancelled: nothing changes and no step is left.
    platform::UiScript script;
    Select(view, unknown);
    script.PushReject();
    view->RouteCommand(ID_RESOLVE_UNKNOWN_DEVICE);
    EXPECT_EQ(Find(view, "10.0.100.5"), unknown);
    EXPECT_EQ(edit->CanUndo(), couldUndo);

    std::string chosen;
    script.PushDialogAction([&](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("251"));
        list->setCurrentItem(list->topLevelItem(0));
        chosen = list->topLevelItem(0)->text(0).toStdString();
        static_cast<CResolveIPNetworkObjectDlg&>(d).OnOK();
        return d.result();
    });
    view->RouteCommand(ID_RESOLVE_UNKNOWN_DEVICE);
    ASSERT_FALSE(chosen.empty());
    CCompDevice* known = Find(view, chosen);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(Find(view, "10.0.100.5"), nullptr);
    EXPECT_EQ(known->GetRect().Center(), centre);

    view->OnFileUndo();
    EXPECT_NE(Find(view, "10.0.100.5"), nullptr);
    EXPECT_EQ(Find(view, chosen), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(Find(view, "10.0.100.5"), nullptr);
    EXPECT_NE(Find(view, chosen), nullptr);
    (void)map;
}

TEST_F(EditsFixture, ADeviceIsReplacedByTheDeviceOfAnImportedConfiguration)
{
    CTopologyView* view = ViewOf(OpenSampleCopy());
    ASSERT_NE(view, nullptr);
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    CCompDevice* old = Find(view, "edge-r3");
    ASSERT_NE(old, nullptr);
    const GPoint centre = old->GetRect().Center();
    const std::size_t count = view->GetNetMap()->GetCompCount();
    platform::UiScript script;

    // Refused files: each says why and leaves the map as it was.
    struct Case {
        std::string text;
        QString message;
    } refused[] = {
        {"interface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("The imported configuration file is not valid.")},
        {"hostname core-r2\n!\ninterface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("Failed to import the specified configuration file, because a device \nwith the same "
                        "hostname('core-r2') exists on map already.")},
        {"hostname ../../etc\n!\ninterface Ethernet0\n ip address 10.9.9.1 255.255.255.0\n!\nend\n",
         QStringLiteral("The imported configuration file is not valid.")},
    };
    for (const Case& c : refused) {
        Select(view, old);
        ChooseFile(script, WriteConfig("refused.cfg", c.text));
        view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
        ASSERT_FALSE(script.Boxes().empty()) << c.text;
        EXPECT_EQ(script.Boxes().back().text, c.message);
        EXPECT_EQ(view->GetNetMap()->GetCompCount(), count);
        EXPECT_EQ(Find(view, "edge-r3"), old);
    }
    EXPECT_EQ(model().getDevice("etc", false), nullptr);

    // A host the workspace has: No keeps everything.
    Select(view, Find(view, "core-r1"));
    view->OnDelete();
    const std::size_t afterDelete = view->GetNetMap()->GetCompCount();
    Select(view, old);
    ChooseFile(script, WriteConfig("core-r1.cfg", "hostname core-r1\n!\ninterface Ethernet0\n ip address 10.9.9.1 "
                                                  "255.255.255.0\n!\nend\n"));
    script.PushAnswer(platform::IDNO);
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    EXPECT_EQ(script.Boxes().back().text,
              QStringLiteral("the same hostname('core-r1') of device exists in workspace, do you want to replace it?"));
    EXPECT_EQ(view->GetNetMap()->GetCompCount(), afterDelete);

    // A new host: the workspace gets it and it takes the old symbol's place, as one step.
    Select(view, old);
    ChooseFile(script, WriteConfig("branch.cfg", "hostname branch-7\n!\ninterface Ethernet0\n ip address 10.77.0.1 "
                                                 "255.255.255.0\n!\nend\n"));
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    ASSERT_NE(model().getDevice("branch-7", false), nullptr);
    CCompDevice* placed = Find(view, "branch-7");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Find(view, "edge-r3"), nullptr);
    EXPECT_EQ(placed->GetRect().Center(), centre);
    view->OnFileUndo();
    EXPECT_NE(Find(view, "edge-r3"), nullptr);
    EXPECT_EQ(Find(view, "branch-7"), nullptr);
    view->OnFileRedo();
    EXPECT_EQ(Find(view, "edge-r3"), nullptr);
    EXPECT_NE(Find(view, "branch-7"), nullptr);
    EXPECT_TRUE(edit->CanUndo());

    // Nothing selected: nothing is asked.
    edit->SelectClear();
    const std::size_t dialogs = script.Dialogs().size();
    view->RouteCommand(ID_IMPORT_CONFIGFILE_FORICON);
    EXPECT_EQ(script.Dialogs().size(), dialogs);
}
