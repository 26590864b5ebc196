// The end system's menu in the workspace tree: its Properties open the
// end system's dialog.
#include "app/tests/BrowserFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QDialog>

// Stores an end system, chooses Properties from its tree menu, and reads the line edits of the
// dialog that opens to find the system's name.
TEST_F(BrowserFixture, AnEndSystemsPropertiesOpenItsDialog)
{
    Open();
    AddEndSystem("srv1", "10.10.99.50");

    platform::UiScript script;
    QStringList fields;
    // The action is queued before the click because it runs while the dialog is open; its IDCANCEL
    // is the dialog's result.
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
