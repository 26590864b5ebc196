// The record picker: parsing its specification, the category and text
// filters, the chosen value and text; and the grid's picker columns.
#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/grid/CTableItemDlg.h"
#include "devicetools/tests/GridFixture.h"
#include "outside/basekit/CConf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Tests the record picker alone and then inside a grid column. The specification names a store, a
// table and the field to show, followed by the field that gives the value and the one that gives
// the category. Prepare resolves these names and fills the list, the category box and the typed
// filter narrow it, and accept takes the chosen record.
constexpr const char* kSpec = "System.SYSTEM_TelnetInfo.Name|ID|Group";

class PickerTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // After the leading letter come pairs of value and label, so 1 reads "Core". This is
        // written before the settings are opened below.
        SetSetting("System.SYSTEM_TelnetInfo", "Group", "A0|All|1|Core|2|Edge");
        core1 = AddLogin("core-a", 1, "u", "p");
        core2 = AddLogin("core-b", 1, "u", "p");
        edge = AddLogin("edge-a", 2, "u", "p");
        settings = std::make_unique<CConf>("fix_Rtdb.ini");
    }
    QStringList Listed(const CTableItemDlg& dlg)
    {
        QStringList texts;
        for (int i = 0; i < dlg.List()->count(); ++i)
            texts << dlg.List()->item(i)->text();
        return texts;
    }

    int core1 = 0, core2 = 0, edge = 0;
    std::unique_ptr<CConf> settings;
    platform::UiScript script;
};

TEST_F(PickerTest, ASpecificationThatCannotBeHadIsRefused)
{
    // In turn: no category field, no fields at all, an unknown store, an unknown table and an
    // unknown value field.
    for (const char* spec : {"System.SYSTEM_TelnetInfo.Name|ID", "System.SYSTEM_TelnetInfo", "Nowhere.T.Name|ID|Group",
                             "System.NoTable.Name|ID|Group", "System.SYSTEM_TelnetInfo.Name|Nope|Group"}) {
        CTableItemDlg dlg(nullptr);
        EXPECT_FALSE(dlg.Prepare(&Store(), settings.get(), spec, 0, 0, 0)) << spec;
    }
}

TEST_F(PickerTest, TheCategoryOfTheCurrentValueIsChosenAndTypingNarrowsTheList)
{
    CTableItemDlg dlg(nullptr);
    // The current value core2 has Group 1, so the picker opens on "Core" with that record selected
    // and edge-a left out.
    ASSERT_TRUE(dlg.Prepare(&Store(), settings.get(), kSpec, core2, 10, 20));
    EXPECT_EQ(dlg.Categories()->currentText(), "Core");
    EXPECT_EQ(Listed(dlg), (QStringList{"core-a", "core-b"}));
    ASSERT_NE(dlg.List()->currentItem(), nullptr);
    EXPECT_EQ(dlg.List()->currentItem()->text(), "core-b");

    dlg.Categories()->setCurrentIndex(0);   // value 0: every record
    EXPECT_EQ(Listed(dlg), (QStringList{"core-a", "core-b", "edge-a"}));
    // Every name holds a hyphen, so nothing drops out yet. With "-a" typed, core-b goes, which
    // shows that the text may match anywhere in the name.
    QTest::keyClicks(dlg.Filter(), "-");
    EXPECT_EQ(Listed(dlg).size(), 3);
    QTest::keyClicks(dlg.Filter(), "a");
    EXPECT_EQ(Listed(dlg), (QStringList{"core-a", "edge-a"}));
    QTest::keyClick(dlg.Filter(), Qt::Key_Backspace);
    QTest::keyClick(dlg.Filter(), Qt::Key_Backspace);
    EXPECT_EQ(Listed(dlg).size(), 3);
}

TEST_F(PickerTest, OkGivesTheValueAndCategoryDotText)
{
    CTableItemDlg dlg(nullptr);
    ASSERT_TRUE(dlg.Prepare(&Store(), settings.get(), kSpec, 0, 0, 0));
    dlg.List()->clearSelection();
    // With neither a selection nor a current item, accept has nothing to take and must refuse.
    dlg.List()->setCurrentItem(nullptr);
    dlg.accept();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "Please select an item");
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // The refused dialog is still usable. Entry 2 is "Edge", whose one record is edge-a, so row 0
    // is that record.
    dlg.Categories()->setCurrentIndex(2);
    dlg.List()->setCurrentRow(0);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetValue(), edge);
    EXPECT_EQ(dlg.GetText(), "Edge.edge-a");
}

TEST_F(PickerTest, AGridPickerColumnShowsTheReferencedRecordAndTakesTheChoice)
{
    // The letter C before the specification turns the column into a picker.
    SetSetting("Netlattice.LATQ_Router", "TelnetProxyID", std::string("C") + kSpec);
    LATQ_Router* router = Store().AddGniDevices("r1", "r1.cfg", 2);
    ASSERT_NE(router, nullptr);
    // The id is set before the grid loads, because the cell's text is looked up from it.
    router->TelnetProxyID = core1;
    CRtdbGrid grid(&Store());
    grid.LoadTable(201, -1, false);
    const int column = grid.ColumnOfField("TelnetProxyID");
    ASSERT_EQ(grid.Model()->rowCount(), 1);
    EXPECT_EQ(grid.Model()->Cell(0, column), "Core.core-a");

    // Queued before the key press, since the picker opens and closes within it.
    script.PushDialogAction([&](QDialog& d) {
        auto& picker = static_cast<CTableItemDlg&>(d);
        picker.Categories()->setCurrentIndex(2);
        picker.List()->setCurrentRow(0);
        picker.accept();
        return platform::IDOK;
    });
    grid.setCurrentIndex(grid.Model()->index(0, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(grid.Model()->Cell(0, column), "Edge.edge-a");
    // The cell shows category and name, while the record stores the chosen id.
    EXPECT_EQ(Store().FindRouter("r1", false)->TelnetProxyID, edge);
}

} // namespace
