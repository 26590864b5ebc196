/*
 * Exercises CAdoDBFields, a list of column and value pairs that builds parameterised Insert and
 * Update statements and can run them on a connection. The fixture gives each of its tests a
 * database with an empty l2switchport table. A test builds or saves a list, checks the statement
 * text or return value, then reads the table back to see what was really stored. Some tests add a
 * table whose constraint or trigger fails part way through a statement, to check that a failed
 * write undoes its own changes and nothing of the caller's. The static helpers for literals and
 * length limits are tested without the fixture.
 */
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoSqlEx.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

class AdoDBFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(dir.file("ws.db")));
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE l2switchport (id INTEGER PRIMARY KEY, switchname TEXT, "
                                     "portname TEXT, mtu INT, ratio REAL, description TEXT);"));
    }
    // The where text is pasted into the query and params fill its ? marks. A query that fails
    // gives 9999, a count no test expects, so an SQL error cannot pass for "no rows".
    std::size_t rows(const std::string& where = "1=1", const std::vector<CAdoValue>& params = {})
    {
        auto rs = db.DoQuery("SELECT * FROM l2switchport WHERE " + where, params);
        return rs ? rs->GetRecordCount() : 9999;
    }
    // Declared before db because members are destroyed in reverse order: the connection goes
    // first, then the folder that holds its file.
    ScratchFolder dir;
    CAdoSqlEx db;
};

TEST_F(AdoDBFieldsTest, InsertAndUpdateStatementsBindTheirValues)
{
    CAdoDBFields f;
    f.AddField("switchname", "sw'1");
    f.AddField("portname", "Fa0/1");
    f.AddField("mtu", 1500);
    f.AddField("ratio", 0.5);
    f.AddField("MTU", 9000);   // same column: the value is replaced in place

    const CAdoStatement ins = f.GetInsertString("l2switchport");
    // A repeated column keeps its first place and spelling: mtu stays third although MTU was added
    // last, so its new value 9000 is params[2].
    EXPECT_EQ(ins.sql, "Insert Into l2switchport (switchname,portname,mtu,ratio) Values (?,?,?,?)");
    ASSERT_EQ(ins.params.size(), 4u);
    EXPECT_EQ(ins.params[2], CAdoValue(9000));
    ASSERT_EQ(db.Execute(ins), 1);
    const long long id = db.GetLastInsertId();

    CAdoDBFields g;
    g.AddField("description", "x");
    const CAdoStatement upd = g.GetUpdateString("l2switchport", id);
    // The row id is bound as well, after the values of the Set list, so it never becomes part of
    // the text.
    EXPECT_EQ(upd.sql, "Update l2switchport Set description=? Where id=?");
    EXPECT_EQ(db.Execute(upd), 1);
    EXPECT_EQ(rows("description = ? AND switchname = ?", {"x", "sw'1"}), 1u);
}

TEST_F(AdoDBFieldsTest, BadNamesAndEmptyListsBuildNothing)
{
    CAdoDBFields f;
    EXPECT_FALSE(f.GetInsertString("l2switchport").IsValid());
    f.AddField("mtu", 1);
    EXPECT_FALSE(f.GetInsertString("l2switchport; drop table x").IsValid());
    // The first argument is a column name, not a piece of SQL, so anything beyond a plain name
    // makes the whole statement invalid.
    EXPECT_FALSE(f.GetUpdateString("l2switchport", CAdoCondition("id=1 or 1", 1)).IsValid());
    // One bad name spoils the list: mtu is still a good field, but no statement is built from the
    // good part alone.
    f.AddField("mtu) values (1); --", 2);
    EXPECT_FALSE(f.GetInsertString("l2switchport").IsValid());
    // An invalid statement can be handed straight to Execute, which answers -1 like any other
    // failure.
    EXPECT_EQ(db.Execute(f.GetInsertString("l2switchport")), -1);
}

TEST_F(AdoDBFieldsTest, SaveToDBInsertsThenUpdatesTheSelectedRow)
{
    // Pasted into a WHERE text, this value would close the quote and make the condition true for
    // other rows as well. The row 'other' below is there to show such a spill.
    const std::string port = "Gi0/1' OR '1'='1";
    const CAdoCondition key = CAdoCondition().Add("portname", port).Add("switchname", "core");
    db.Execute("INSERT INTO l2switchport (switchname, portname, mtu) VALUES ('core', 'other', 1)");

    CAdoDBFields f;
    f.AddField("mtu", 1500);
    // No row matches the key yet, and the last argument allows an insert, so the count goes from 1
    // to 2.
    ASSERT_TRUE(f.SaveToDB(&db, "l2switchport", key, true)) << f.GetLastError();
    EXPECT_EQ(rows(), 2u);
    // the insert carries the condition's columns
    EXPECT_EQ(rows("portname = ? AND switchname = 'core' AND mtu = 1500", {port}), 1u);

    f.AddField("mtu", 9000);
    // The key now finds the row saved above, so the same call updates it and the count stays at 2.
    ASSERT_TRUE(f.SaveToDB(&db, "l2switchport", key, true));
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(rows("portname = ? AND mtu = 9000", {port}), 1u);
    EXPECT_EQ(rows("portname = 'other' AND mtu = 1"), 1u);   // the quote in the key touched no other row
}

TEST_F(AdoDBFieldsTest, SaveToDBWithoutInsertAndFailuresChangeNothing)
{
    CAdoDBFields f;
    f.AddField("mtu", 1);
    const CAdoCondition key("portname", "none");
    // With the last argument false, a key that matches no row is a failure instead of an insert.
    EXPECT_FALSE(f.SaveToDB(&db, "l2switchport", key, false));
    EXPECT_EQ(rows(), 0u);

    EXPECT_FALSE(f.SaveToDB(nullptr, "l2switchport", key, true));
    EXPECT_FALSE(f.SaveToDB(&db, "l2switchport", CAdoCondition(), true));   // would select every row
    // The name is well formed, so it passes the name check and it is the database that refuses the
    // column.
    f.AddField("nosuchcolumn", 2);
    EXPECT_FALSE(f.SaveToDB(&db, "l2switchport", key, true));
    EXPECT_FALSE(f.GetLastError().empty());
    EXPECT_EQ(rows(), 0u);

    // a failed save inside the caller's transaction leaves that transaction usable
    ASSERT_TRUE(db.BeginTrans());
    CAdoDBFields good;
    good.AddField("mtu", 5);
    EXPECT_TRUE(good.SaveToDB(&db, "l2switchport", key, true));
    EXPECT_FALSE(f.SaveToDB(&db, "l2switchport", key, true));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(rows("mtu = 5"), 1u);
}

TEST_F(AdoDBFieldsTest, AFailedSaveUndoesItsOwnHalfAndKeepsTheCallersWork)
{
    // FAIL keeps the rows a statement changed before its error; the save must not.
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE codes (id INTEGER PRIMARY KEY, grp TEXT,"
                                 " code INT UNIQUE ON CONFLICT FAIL);"
                                 "INSERT INTO codes (grp, code) VALUES ('g', 1), ('g', 2), ('h', 3);"));
    // Lists the codes in id order, such as "1,2,3"; "?" means the query failed. The inner query
    // does the ordering, since group_concat joins values in the order they reach it.
    const auto codes = [this] {
        auto rs = db.DoQuery("SELECT group_concat(code) AS c FROM (SELECT code FROM codes ORDER BY id)");
        return rs ? rs->GetFieldString("c") : "?";
    };
    CAdoDBFields f;
    f.AddField("code", 5);
    const CAdoCondition group("grp", "g");
    // Both 'g' rows are to get code 5. The first goes from 1 to 5, then the second breaks the
    // unique rule, and FAIL alone would leave "5,2,3".
    EXPECT_FALSE(f.SaveToDB(&db, "codes", group, true));
    EXPECT_NE(f.GetLastError().find("UNIQUE"), std::string::npos) << f.GetLastError();
    EXPECT_EQ(codes(), "1,2,3");

    ASSERT_TRUE(db.BeginTrans());
    CAdoDBFields mine;
    mine.AddField("code", 7);
    // This is the caller's own work in the open transaction: 'h' goes from 3 to 7. The failing
    // save after it must undo its half without rolling back this change or ending the transaction.
    ASSERT_TRUE(mine.SaveToDB(&db, "codes", CAdoCondition("grp", "h"), true)) << mine.GetLastError();
    EXPECT_FALSE(f.SaveToDB(&db, "codes", group, true));
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(codes(), "1,2,7");
}

TEST_F(AdoDBFieldsTest, AFailedSaveOnATableWithATriggerUndoesItsOwnHalf)
{
    // The trigger fails the update on its second row, after the first one changed.
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE guarded (id INTEGER PRIMARY KEY, grp TEXT, code INT);"
                                 "INSERT INTO guarded (grp, code) VALUES ('g', 1), ('g', 2);"
                                 "CREATE TRIGGER guarded_two BEFORE UPDATE ON guarded WHEN old.id = 2"
                                 " BEGIN SELECT RAISE(FAIL, 'row two stays'); END;"));
    CAdoDBFields f;
    f.AddField("code", 5);
    // RAISE(FAIL) does not take back what the statement has already changed, so without an undo by
    // the save the table would read "5,2".
    EXPECT_FALSE(f.SaveToDB(&db, "guarded", CAdoCondition("grp", "g"), true));
    EXPECT_NE(f.GetLastError().find("row two stays"), std::string::npos) << f.GetLastError();
    auto rs = db.DoQuery("SELECT group_concat(code) AS c FROM (SELECT code FROM guarded ORDER BY id)");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetFieldString("c"), "1,2");
}

TEST_F(AdoDBFieldsTest, SaveToDBInsertsEachConditionColumnOnce)
{
    CAdoDBFields f;
    f.AddField("MTU", 1500);
    f.AddField("description", nullptr);
    // "mtu" is listed already; "switchname" is named twice: the first value counts.
    const CAdoCondition key =
        CAdoCondition().Add("switchname", "core").Add("mtu", 1500).Add("SWITCHNAME", "core").Add("ratio", nullptr);
    // The insert takes MTU and description from the list, then adds switchname and ratio from the
    // condition. Names are compared without regard to case, so "mtu" and "SWITCHNAME" add nothing.
    ASSERT_TRUE(f.SaveToDB(&db, "l2switchport", key, true)) << f.GetLastError();
    auto rs = db.DoQuery("SELECT * FROM l2switchport");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->GetRecordCount(), 1u);
    EXPECT_EQ(rs->GetFieldString("switchname"), "core");
    EXPECT_EQ(rs->GetFieldInt("mtu"), 1500);
    EXPECT_TRUE(rs->IsFieldNull("ratio"));
    EXPECT_TRUE(rs->IsFieldNull("description"));

    // The same save again finds that row (a null condition matches null).
    f.AddField("description", "uplink");
    // In SQL "ratio = NULL" is never true, so the null in the key needs its own kind of
    // comparison. Without it this save would miss the row and insert a second one.
    ASSERT_TRUE(f.SaveToDB(&db, "l2switchport", key, true)) << f.GetLastError();
    EXPECT_EQ(rows(), 1u);
    EXPECT_EQ(rows("description = 'uplink'"), 1u);
}

TEST_F(AdoDBFieldsTest, InsertToDBAddsARowUnlessOneMatches)
{
    CAdoDBFields f;
    f.AddField("switchname", "core");
    f.AddField("portname", "Fa0/1");
    f.AddField("mtu", 1500);
    const CAdoCondition key = CAdoCondition("switchname", "core").Add("portname", "Fa0/1");
    // InsertToDB answers 1 for a row written, 0 when a row already matches the condition and -1
    // for a failure.
    EXPECT_EQ(f.InsertToDB(&db, "l2switchport", key), 1) << f.GetLastError();
    // The values stay listed for the next write.
    EXPECT_EQ(f.GetValue("mtu"), CAdoValue(1500));
    f.AddField("mtu", 9000);
    EXPECT_EQ(f.InsertToDB(&db, "l2switchport", key), 0);
    EXPECT_EQ(rows(), 1u);
    // The listed 9000 was not written: a matching row is left as it is, not updated.
    EXPECT_EQ(rows("mtu = 1500"), 1u);
    // Without a condition it always inserts.
    EXPECT_EQ(f.InsertToDB(&db, "l2switchport"), 1);
    EXPECT_EQ(rows("mtu = 9000"), 1u);

    CAdoDBFields bad;
    bad.AddField("mtu;", 1);
    EXPECT_EQ(bad.InsertToDB(&db, "l2switchport"), -1);
    EXPECT_EQ(f.InsertToDB(&db, "l2switchport x"), -1);
    EXPECT_EQ(f.InsertToDB(nullptr, "l2switchport"), -1);
    // The three refused calls, for a bad column name, a bad table name and no connection, added
    // nothing to the two rows.
    EXPECT_EQ(rows(), 2u);
}

TEST_F(AdoDBFieldsTest, AFailedInsertOnATableWithATriggerLeavesNothing)
{
    // The trigger writes a row of its own before the insert fails.
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE audit (what TEXT);"
                                 "CREATE TABLE guarded (id INTEGER PRIMARY KEY, code INT);"
                                 "CREATE TRIGGER guarded_odd BEFORE INSERT ON guarded BEGIN"
                                 " INSERT INTO audit VALUES ('tried');"
                                 " SELECT RAISE(FAIL, 'odd codes stay out') WHERE new.code % 2 = 1; END;"));
    ASSERT_TRUE(db.BeginTrans());
    CAdoDBFields even;
    even.AddField("code", 2);
    // For code 2 the trigger writes its audit row and the WHERE of its RAISE is false, so both
    // tables gain a row.
    ASSERT_EQ(even.InsertToDB(&db, "guarded"), 1) << even.GetLastError();
    CAdoDBFields odd;
    odd.AddField("code", 3);
    // For code 3 the remainder is 1, so the trigger raises after writing its audit row. FAIL would
    // keep that row; the audit count of 1 below shows that it was undone.
    EXPECT_EQ(odd.InsertToDB(&db, "guarded"), -1);
    EXPECT_NE(odd.GetLastError().find("odd codes stay out"), std::string::npos) << odd.GetLastError();
    ASSERT_TRUE(db.CommitTrans());
    auto rs = db.DoQuery("SELECT (SELECT count(*) FROM guarded) AS g, (SELECT count(*) FROM audit) AS a");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetFieldInt("g"), 1);
    EXPECT_EQ(rs->GetFieldInt("a"), 1);
}

TEST(AdoDBFieldsStaticTest, LimitStringKeepsCharactersAndListItemsWhole)
{
    // max counts bytes, and whole asks for a cut at a comma. "1,2,3,400" cut at 7 ends in a broken
    // "4", so whole goes back to "1,2,3"; "12345" has no comma to go back to and gives nothing. In
    // the last two cases the letters after "gr" take two bytes each, so a limit of 3 falls inside
    // one and the cut moves back to 2.
    const struct {
        std::string text;
        std::size_t max;
        bool whole;
        std::string expected;
    } cases[] = {
        {"abcdef", 10, false, "abcdef"},
        {"abcdef", 3, false, "abc"},
        {"1,2,3,400", 7, false, "1,2,3,4"},
        {"1,2,3,400", 7, true, "1,2,3"},
        {"1,2,3,4", 5, true, "1,2,3"},
        {"12345", 3, true, ""},
        {"gr\xC3\xBC\xC3\x9F", 4, false, "gr\xC3\xBC"},   // never half a character
        {"gr\xC3\xBC\xC3\x9F", 3, false, "gr"},
    };
    for (const auto& c : cases) EXPECT_EQ(CAdoDBFields::LimitString(c.text, c.max, c.whole), c.expected) << c.text;
}

TEST(AdoDBFieldsStaticTest, LiteralsAreQuotedSafely)
{
    EXPECT_EQ(CAdoDBFields::GetStringVal("it's"), "'it''s'");
    // The length is given because a string built from the plain literal would end at the zero
    // byte. The literal leaves that byte out.
    EXPECT_EQ(CAdoDBFields::GetStringVal(std::string("a\0b", 3)), "'ab'");
    EXPECT_EQ(CAdoDBFields::GetNumberVal(-12), "-12");
    EXPECT_EQ(CAdoDBFields::GetNumberVal(2.5), "2.5");

    ScratchFolder dir;
    CAdoSqlEx db;
    ASSERT_TRUE(db.Open(dir.file("q.db")));
    const std::string nasty = "x'); DROP TABLE t; --";
    // The text is pasted in on purpose: the quoted literal has to come back from the database as
    // the same value.
    auto rs = db.DoQuery("SELECT " + CAdoDBFields::GetStringVal(nasty) + " AS v");
    ASSERT_TRUE(rs);
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(*rs, "V"), nasty);
    // Text that is no number reads as 0.
    EXPECT_EQ(CAdoDBFields::GetFieldValueInt(*rs, "v"), 0);
}

} // namespace
