// The table grid over a real store: edits, records, find and replace,
// sorting, masked secrets and the CSV file.
#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/grid/RtdbCsv.h"
#include "devicetools/tests/GridFixture.h"
#include "outside/basekit/QXDes.h"
#include "platform/core/FileText.h"
#include "platform/ui/UiScript.h"

#include <QItemSelectionModel>
#include <QMenu>

namespace {

// Runs the table grid over three logins and checks changes both in the model's cells and in the
// store's records. Sorting and removal move rows while record ids stay, so the tests keep ids and
// turn them into rows with RowOf when needed. Commands mostly go through OnCommand with the ids
// the context menu carries, and they act on the current cell or the selection, which has to be set
// first. The last test takes the CSV reader and writer alone, without a grid.
class GridTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // Groups 3, 1 and 2 are in no sorted order, so a sort in either direction has to move
        // rows. The other two passwords hold a comma, a quote and a line break, the characters a
        // CSV field must quote.
        alice = AddLogin("core", 3, "alice", "s3cret");
        bob = AddLogin("edge", 1, "bob", "pa,ss\"word");
        carol = AddLogin("lab", 2, "carol", "line1\nline2");
        grid = std::make_unique<CRtdbGrid>(&Store());
        // The second argument is the filter value, and -1 loads every record.
        grid->LoadTable(102, -1, false);
        model = grid->Model();
        ASSERT_EQ(model->rowCount(), 3);
    }
    int Col(const char* field) { return grid->ColumnOfField(field); }
    // Gives -1 when no row shows the record. The result holds only until the next sort, removal or
    // load.
    int RowOf(int id)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->RowId(r) == id)
                return r;
        return -1;
    }
    // Asks for the display text, where a secret is replaced by the mask.
    QString Shown(int row, int column) { return model->data(model->index(row, column), Qt::DisplayRole).toString(); }
    bool Edit(int row, int column, const QString& text)
    {
        // Takes the path of an in-place editor, so the model's checks apply and false means the
        // text was refused.
        return model->setData(model->index(row, column), text, Qt::EditRole);
    }

    int alice = 0, bob = 0, carol = 0;
    std::unique_ptr<CRtdbGrid> grid;
    CRtdbGridModel* model = nullptr;
    platform::UiScript script;
};

TEST_F(GridTest, ShowsOneRowPerRecordWithNumbersAndTheIdBehindThem)
{
    EXPECT_EQ(model->ColumnAt(0).header, "No.");
    // The id is a column like the others and can be looked up by name, but the user does not see
    // it.
    EXPECT_TRUE(grid->isColumnHidden(Col("ID")));
    EXPECT_EQ(model->Cell(RowOf(bob), Col("UserName")), "bob");
    EXPECT_EQ(model->Cell(RowOf(bob), Col("Group")), "1");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model->Cell(r, 0), QString::number(r));
}

TEST_F(GridTest, AnEditGoesIntoTheRecordAndARefusedOneKeepsTheOldText)
{
    const int row = RowOf(alice);
    EXPECT_TRUE(Edit(row, Col("UserName"), "alice2"));
    EXPECT_STREQ(Login(alice)->UserName, "alice2");

    struct Case {
        const char* field;
        const char* text;
        bool stored;
        const char* cell;
    };
    // The cases share one row and run in order, so Group is still 3 after two refusals and then
    // becomes 42. "12a" is not wholly a number, 99999999999 does not fit in 32 bits, and " 42 " is
    // trimmed. The 34 characters of the name are cut to 31 without a complaint.
    for (const Case& c : {Case{"Group", "12a", false, "3"}, Case{"Group", "99999999999", false, "3"},
                          Case{"Group", " 42 ", true, "42"},
                          Case{"Name", "0123456789012345678901234567890123", true, "0123456789012345678901234567890"}}) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        // Boxes pile up over the loop, so each case compares with the count before it: a refusal
        // adds one, a stored edit none.
        const std::size_t boxes = script.Boxes().size();
        EXPECT_EQ(Edit(row, Col(c.field), c.text), c.stored);
        EXPECT_EQ(model->Cell(row, Col(c.field)), c.cell);
        EXPECT_EQ(script.Boxes().size(), boxes + (c.stored ? 0 : 1));
    }
    EXPECT_EQ(Login(alice)->Group, 42);
    EXPECT_STREQ(Login(alice)->Name, "0123456789012345678901234567890");
}

TEST_F(GridTest, SecretsShowMaskedUntilTheCellIsShown)
{
    const int row = RowOf(alice), password = Col("Password");
    EXPECT_EQ(Shown(row, password), QString::fromUtf8(CRtdbGridModel::kMask));
    EXPECT_EQ(Shown(row, Col("UserName")), "alice");
    // The command takes no cell of its own and reveals the current one.
    grid->setCurrentIndex(model->index(row, password));
    std::unique_ptr<QMenu> menu = grid->BuildContextMenu(row, password);
    QAction* show = nullptr;
    // Menu entries carry their command id as data, which finds the entry whatever its text is.
    for (QAction* a : menu->actions())
        if (a->data().toUInt() == CRtdbGrid::ID_SHOW_SECRET)
            show = a;
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), "Show value");
    grid->OnCommand(CRtdbGrid::ID_SHOW_SECRET);
    EXPECT_EQ(Shown(row, password), "s3cret");
    // Revealing counts for one cell, so the same column stays masked in the other rows.
    EXPECT_EQ(Shown(RowOf(bob), password), QString::fromUtf8(CRtdbGridModel::kMask));
}

TEST_F(GridTest, AddAndRemoveRecords)
{
    ASSERT_TRUE(grid->OnCommand(CRtdbGrid::ID_ADD_RECORD));
    ASSERT_EQ(model->rowCount(), 4);
    // A new record goes to the end, here row 3, and gets its id from the table. Its default name
    // is built from that id: record 4 would be "UID4".
    const int added = model->RowId(3);
    EXPECT_EQ(model->Cell(3, Col("Name")), QString("UID%1").arg(added));
    EXPECT_EQ(RecordCount(102), 4);

    // Rows 0 and 1 selected whole: both records go, the rest renumbered.
    grid->clearSelection();
    grid->selectionModel()->select(model->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(model->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(grid->IsCommandEnabled(CRtdbGrid::ID_REMOVE_RECORD));
    ASSERT_TRUE(grid->OnCommand(CRtdbGrid::ID_REMOVE_RECORD));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(RecordCount(102), 2);
    EXPECT_EQ(model->Cell(0, 0), "0");
    EXPECT_EQ(model->Cell(1, 0), "1");
    // The added record moves up from row 3 to row 1 and keeps its id, while the number column is
    // counted again from 0.
    EXPECT_EQ(model->RowId(1), added);
}

TEST_F(GridTest, SortsNumbersAsNumbersAndFindAndReplaceEditTheRecords)
{
    grid->setCurrentIndex(model->index(0, Col("Group")));
    // The sort column is that of the current cell. Down puts the largest first: 3 for alice, 2 for
    // carol, 1 for bob.
    grid->OnCommand(CRtdbGrid::ID_SORT_DOWN);
    EXPECT_EQ(model->RowId(0), alice);
    EXPECT_EQ(model->RowId(2), bob);
    grid->OnCommand(CRtdbGrid::ID_SORT_UP);
    EXPECT_EQ(model->RowId(0), bob);

    grid->setCurrentIndex(model->index(0, 0));
    // The second argument asks for matching case, so the same word is found here and missed two
    // lines on. Carol's Name is "lab", which makes UserName the column of the hit.
    ASSERT_TRUE(grid->Find("CAROL", false, false));
    EXPECT_EQ(grid->currentIndex(), model->index(RowOf(carol), Col("UserName")));
    EXPECT_FALSE(grid->Find("CAROL", true, false));

    EXPECT_EQ(grid->ReplaceAll("o", "0", true, false), 3);   // core, bob, carol
    EXPECT_STREQ(Login(carol)->UserName, "car0l");
    EXPECT_STREQ(Login(alice)->Name, "c0re");
    // Masked secrets are searched as shown, so they are never replaced blind.
    EXPECT_STREQ(Login(bob)->Password, "pa,ss\"word");
}

TEST_F(GridTest, CsvKeepsCommasQuotesAndLineBreaksAndWritesSecretsEnciphered)
{
    Edit(RowOf(carol), Col("Name"), "lab, \"west\"");
    const QString path = QString::fromStdString(home + "/logins.csv");
    ASSERT_TRUE(grid->SaveAsCsv(path));
    std::string text;
    ASSERT_TRUE(platform::ReadFileText(path.toStdString(), text));
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    // A field with a comma or a quote is wrapped in quotes, and each quote inside it is doubled.
    EXPECT_NE(text.find("\"lab, \"\"west\"\"\""), std::string::npos);

    std::vector<RtdbCsv::Row> rows;
    std::string error;
    ASSERT_TRUE(RtdbCsv::Read(text, rows, error)) << error;
    // The header line and three records. The line break inside carol's password must not count as
    // the end of a row.
    ASSERT_EQ(rows.size(), 4u);
    const int pw = Col("Password");
    EXPECT_EQ(rows[0][pw], "Password");
    // Row 0 of the file is the header, so grid row r is found at 1 + r. The secret has to be
    // deciphered before it can be compared.
    EXPECT_EQ(QXDes::SimpleDecrypt(rows[1 + RowOf(carol)][pw]), "line1\nline2");
    EXPECT_EQ(rows[1 + RowOf(carol)][Col("Name")], "lab, \"west\"");

    // Changed in the store, then read back from the file.
    Edit(RowOf(carol), Col("Name"), "other");
    // One plain and one enciphered field are changed, so the load has to restore both kinds.
    Edit(RowOf(bob), Col("Password"), "changed");
    // Loading writes into the existing records: the ids from SetUp still find them afterwards.
    ASSERT_TRUE(grid->LoadFromCsv(path));
    EXPECT_STREQ(Login(carol)->Name, "lab, \"west\"");
    EXPECT_STREQ(Login(bob)->Password, "pa,ss\"word");
}

TEST_F(GridTest, AFilteredLoadHidesTheFilterFieldAndAddsWithItsValue)
{
    // The braces zero the whole record, so the fields not set below start as 0 or as empty text.
    SYSTEM_TelnetProxy jump{};
    std::strcpy(jump.Name, "jump-1");
    jump.Kind = 100;
    SYSTEM_TelnetProxy other{};
    std::strcpy(other.Name, "proxy-1");
    other.Kind = 7;
    CRtTable t;
    Store().GetSystemTable(t, 110);
    t.Insert(&jump, 0);
    t.Insert(&other, 0);

    // The filter value 100 is compared with Kind, which leaves out proxy-1 with its 7.
    grid->LoadTable(110, 100, false);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->Cell(0, Col("Name")), "jump-1");
    EXPECT_TRUE(grid->isColumnHidden(Col("Kind")));
    EXPECT_FALSE(grid->isColumnHidden(Col("Name")));
    // The cell holds the label for the number, while the record itself keeps 100.
    EXPECT_EQ(model->Cell(0, Col("Kind")), "Jumpbox");
    ASSERT_TRUE(grid->AddRecord());
    auto* added = reinterpret_cast<SYSTEM_TelnetProxy*>(t.FindIDExclusive(model->RowId(1)));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Kind, 100);
}

TEST_F(GridTest, SavingAFilteredTableSaysItWasNotSaved)
{
    grid->LoadTable(110, 100, false);
    // A filtered grid holds just part of the table's rows, and saving it is refused with a
    // message. The unfiltered load below saves.
    EXPECT_FALSE(grid->SaveTableData());
    // Stops the test here if there is no box, since back() on an empty list is undefined.
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_TRUE(script.Boxes().back().text.startsWith("Failed to save 'SYSTEM_TelnetProxy' data."));

    grid->LoadTable(102, -1, false);
    EXPECT_TRUE(grid->SaveTableData());
    EXPECT_EQ(script.Boxes().back().text, "Successfully saved 'SYSTEM_TelnetInfo' data.");
}


TEST_F(GridTest, FillIncrementallyStepsFromTheFirstTwoRowsAndCopyInAreaCopiesTheCurrentRow)
{
    const int dave = AddLogin("d", 0, "dave", "x");
    grid->LoadTable(102, -1, false);
    const int group = Col("Group");
    // Rows in id order: 3, 1, 2, 0 -> 3, 1, -1, -3.
    auto selectColumnRows = [&](int column, int from, int to) {
        grid->clearSelection();
        for (int r = from; r <= to; ++r)
            grid->selectionModel()->select(model->index(r, column), QItemSelectionModel::Select);
    };
    selectColumnRows(group, 0, 3);
    grid->setCurrentIndex(model->index(0, group));
    // Setting the current cell reduces the selection to that cell, so the range is selected a
    // second time.
    selectColumnRows(group, 0, 3);
    std::unique_ptr<QMenu> menu = grid->BuildContextMenu(0, group);
    bool offered = false;
    for (QAction* a : menu->actions())
        offered = offered || a->data().toUInt() == CRtdbGrid::ID_FILL;
    EXPECT_TRUE(offered);
    // The step is the second value less the first, 1 - 3 = -2. It runs on from the second row: 1 -
    // 2 = -1 replaces carol's 2, and -1 - 2 = -3 replaces dave's 0.
    ASSERT_TRUE(grid->OnCommand(CRtdbGrid::ID_FILL));
    EXPECT_EQ(Login(carol)->Group, -1);
    EXPECT_EQ(Login(dave)->Group, -3);
    EXPECT_EQ(model->Cell(RowOf(dave), group), "-3");

    // The current row's user name goes to the other selected rows.
    const int user = Col("UserName");
    grid->clearSelection();
    // This makes bob's cell both current and selected, and adding alice's cell then gives an area
    // of two. Carol is outside it and must keep her name.
    grid->setCurrentIndex(model->index(RowOf(bob), user));
    grid->selectionModel()->select(model->index(RowOf(alice), user), QItemSelectionModel::Select);
    ASSERT_TRUE(grid->OnCommand(CRtdbGrid::ID_COPY_IN_AREA));
    EXPECT_STREQ(Login(alice)->UserName, "bob");
    EXPECT_EQ(model->Cell(RowOf(alice), user), "bob");
    EXPECT_STREQ(Login(carol)->UserName, "carol");
}

TEST_F(GridTest, TheHeaderMenuSortsAndFixesAndTheDebugItemsNeedTheSetting)
{
    auto texts = [&](int row, int column) {
        QStringList t;
        // The menu is built anew on each call, so a changed setting shows up without reloading the
        // grid. Row -1 stands for the header.
        const std::unique_ptr<QMenu> menu = grid->BuildContextMenu(row, column);
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                t << a->text();
        return t;
    };
    const QStringList header = texts(-1, Col("Name"));
    for (const char* item : {"Find", "Replace", "Set as fixed column", "Sort up", "Sort down", "Save table data",
                             "Save as csv file", "Refresh"})
        EXPECT_TRUE(header.contains(item)) << item;
    EXPECT_FALSE(header.contains("Column Visibility"));
    EXPECT_FALSE(header.contains("Remove record"));
    SetSetting("Control", "Debug", "1");
    EXPECT_TRUE(texts(-1, Col("Name")).contains("Column Visibility"));

    // The row is selected first because removing works on selected rows.
    grid->selectRow(0);
    const QStringList row = texts(0, Col("Name"));
    EXPECT_TRUE(row.contains("Add record"));
    EXPECT_TRUE(row.contains("Remove record"));
    EXPECT_FALSE(row.contains("Sort up"));
}

} // namespace

TEST(RtdbCsv, ReadsWhatItWritesAndRefusesAnOpenQuote)
{
    const std::vector<RtdbCsv::Row> rows{{"a", "b,c", "say \"hi\""}, {"", "x\r\ny", "z"}};
    std::string text;
    for (const auto& r : rows)
        text += RtdbCsv::WriteRow(r);
    // Only fields with a comma, a quote or a line break are quoted. An empty field writes nothing
    // before its comma, and each row ends in CR LF, while the pair inside "x\r\ny" stays as data.
    EXPECT_EQ(text, "a,\"b,c\",\"say \"\"hi\"\"\"\r\n,\"x\r\ny\",z\r\n");
    std::vector<RtdbCsv::Row> back;
    std::string error;
    ASSERT_TRUE(RtdbCsv::Read(text, back, error));
    EXPECT_EQ(back, rows);
    // LF line ends and a last line without one.
    ASSERT_TRUE(RtdbCsv::Read("1,2\n3,4", back, error));
    // The vector still held the rows of the read before, so a read has to start by emptying it.
    EXPECT_EQ(back, (std::vector<RtdbCsv::Row>{{"1", "2"}, {"3", "4"}}));
    EXPECT_FALSE(RtdbCsv::Read("a,\"open\n", back, error));
    EXPECT_NE(error.find("never closed"), std::string::npos);
    // Once a quoted field is closed, only a comma or the end of the row may follow, so the b makes
    // the read fail.
    EXPECT_FALSE(RtdbCsv::Read("\"a\"b\n", back, error));
}
