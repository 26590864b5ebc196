// The access-tables dialog over a real store: its tabs, OK, Cancel, a failed
// save, and what the window shows.
#include "devicetools/grid/CRtGridDlg.h"
#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/tests/GridFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <set>

namespace {

// Drives the access-tables dialog as a user would, by clicking its buttons and switching its tabs,
// and checks the grid and the store behind it. SetUp puts one login in the store and saves it, so
// the file starts from a known state. An edit goes through the grid's model into the record in
// memory at once, and OK is what carries it to the file. SavedUser tells the two apart: it drops
// the dialog and the store and reads the login again, so it has to be the last step of a test.
class GridDlgTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        alice = AddLogin("core", 3, "alice", "s3cret");
        ASSERT_TRUE(Store().SaveData(0));
        dlg = std::make_unique<CRtGridDlg>(&Store(), nullptr);
        grid = dlg->Grid();
    }
    void Click(int id)
    {
        // The buttons carry their command id in the object name, so id 7 would be looked up as
        // "ctl7". The assertion leaves only this helper: the test is marked failed but runs on.
        auto* b = dlg->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(id));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void EditUser(const char* user)
    {
        // Row 0 is alice, the one login in the store whenever a test calls this.
        CRtdbGridModel* m = grid->Model();
        ASSERT_TRUE(m->setData(m->index(0, grid->ColumnOfField("UserName")), user, Qt::EditRole));
    }
    // The user name of the login as a store read again from its file has it.
    std::string SavedUser()
    {
        // The dialog was built on the store's address, so it goes before the store is released.
        // The grid came from the dialog and must not be touched after this.
        dlg.reset();
        Netlattice::Release();
        return Login(alice) ? Login(alice)->UserName : "(none)";
    }

    int alice = 0;
    std::unique_ptr<CRtGridDlg> dlg;
    CRtdbGrid* grid = nullptr;
    platform::UiScript script;
};

TEST_F(GridDlgTest, EachTabShowsItsAccessTable)
{
    struct Tab {
        const char* title;
        int table;
        const char* shown;
        const char* hidden;
    };
    // The two SNMP tabs share table 103 and differ in the community column they hide, so the table
    // id alone would not tell them apart.
    const Tab tabs[] = {{"Telnet Info", 102, "Password", "ID"},
                        {"Enable Password", 104, "Password", "ID"},
                        {"SNMP RO Community String", 103, "ReadCommunity", "WriteCommunity"},
                        {"SNMP RW Community String", 103, "WriteCommunity", "ReadCommunity"},
                        {"Jumpbox", 110, "Name", "Kind"},
                        {"Appliance", 109, "Name", "ID"}};
    ASSERT_EQ(dlg->Tabs()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(tabs[i].title);
        EXPECT_EQ(dlg->Tabs()->tabText(i), tabs[i].title);
        // The ids do not rise with the tab position: 204 comes second, before 202 and 203.
        const int tabIds[] = {201, 204, 202, 203, 205, 206};
        EXPECT_EQ(dlg->Tabs()->tabData(i).toInt(), tabIds[i]);
        dlg->Tabs()->setCurrentIndex(i);
        EXPECT_EQ(grid->TableId(), tabs[i].table);
        EXPECT_FALSE(grid->isColumnHidden(grid->ColumnOfField(tabs[i].shown)));
        EXPECT_TRUE(grid->isColumnHidden(grid->ColumnOfField(tabs[i].hidden)));
        // The jump boxes among the telnet proxies.
        EXPECT_EQ(grid->FilterValue(), i == 4 ? 100 : -1);
    }
}

TEST_F(GridDlgTest, AddOnTheJumpboxTabMakesAJumpBox)
{
    dlg->Tabs()->setCurrentIndex(4);
    Click(CRtGridDlg::kAddId);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    CRtTable t;
    Store().GetSystemTable(t, 110);
    auto* row = reinterpret_cast<SYSTEM_TelnetProxy*>(t.FindIDExclusive(grid->Model()->RowId(0)));
    ASSERT_NE(row, nullptr);
    // The new record takes the tab's filter value, without which it would not belong among the
    // rows shown here.
    EXPECT_EQ(row->Kind, 100);
    Click(CRtGridDlg::kDeleteId);
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    // The table was fetched before the delete and still sees it, so it refers to the store's
    // records and is no snapshot.
    EXPECT_EQ(t.GetRecordCount(), 0);
}

TEST_F(GridDlgTest, CancelKeepsTheEditsInMemoryWithoutSaving)
{
    EditUser("mallory");
    Click(platform::IDCANCEL);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // This has to be read before SavedUser, which releases the store that holds the edited record.
    EXPECT_STREQ(Login(alice)->UserName, "mallory");
    EXPECT_EQ(SavedUser(), "alice");
}

TEST_F(GridDlgTest, OkSavesTheStore)
{
    EditUser("bob");
    Click(platform::IDOK);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(SavedUser(), "bob");
}

TEST_F(GridDlgTest, AFailedSaveSaysSoAndKeepsTheDialogOpen)
{
    const std::string file = Store().GetStoreFile();
    std::filesystem::remove(file);
    // A directory now has the store file's name, so the file cannot be written. The entry inside
    // keeps it from being removed or replaced as an empty directory could be.
    std::filesystem::create_directories(file + "/in-the-way");
    EditUser("bob");
    // Without this the visibility check below would fail whatever OK did.
    dlg->show();
    Click(platform::IDOK);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_TRUE(script.Boxes()[0].text.startsWith("The access tables could not be saved."));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->result(), QDialog::Accepted);
}

TEST_F(GridDlgTest, ScreenshotShowsTheSecretsMasked)
{
    AddLogin("edge", 1, "bob", "hunter2");
    // Tab 0 was filled before bob was added. Setting the index a tab bar already has signals
    // nothing, so the detour over tab 1 forces a reload.
    dlg->Tabs()->setCurrentIndex(1);
    dlg->Tabs()->setCurrentIndex(0);
    dlg->resize(720, 300);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    CRtdbGridModel* m = grid->Model();
    const int pw = grid->ColumnOfField("Password");
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->data(m->index(r, pw), Qt::DisplayRole).toString(), QString::fromUtf8(CRtdbGridModel::kMask));
    const QPixmap shot = dlg->grab();
    const QString path = QDir(QStringLiteral(FERRANOX_TEST_OUTPUT)).filePath("devicetools-access-tables.png");
    ASSERT_TRUE(shot.save(path));
    const QImage img = shot.toImage();
    // One pixel in sixteen is sampled. A window that painted nothing would give a single colour,
    // so more than three means that there is real content.
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 3u);
}

} // namespace
