// The end system's menu in the workspace tree: its Properties open the
// end system's dialog.
#include "app/tests/BrowserFixture.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QDialog>

TEST_F(BrowserFixture, AnEndSystemsPropertiesOpenItsDialog)
{
    Open();
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    std::string error;
    EndSystem server;
    server.name = "srv1";
    server.interfaces.push_back({"eth0", "10.10.99.50", "255.255.255.0", ""});
    ASSERT_GT(baseline->GetEndSystems()->Save(server, error), 0) << error;
    ASSERT_TRUE(QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork());
    browser()->Refill();

    platform::UiScript script;
    QStringList fields;
    script.PushDialogAction([&](QDialog& dialog) {
        for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            fields << edit->text();
        return int(platform::IDCANCEL);
    });
    const QStringList offered = RightClickAndChoose(Device("srv1"), "Properties...");
    EXPECT_TRUE(offered.contains("Remove from Workspace"));
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_TRUE(fields.contains("srv1")) << fields.join(',').toStdString();
}
