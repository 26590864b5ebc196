/*
 * Exercises CAdoSqlEx, a connection to an SQLite database file: binding of values, row counts,
 * transactions, guarded queries, kept prepared statements and row walks. Failures come back as
 * results, such as -1 from Execute, null from DoQuery and false from Open, with the reason in
 * GetLastError(), so tests check both. The fixture opens a database with a devicesetting table to
 * work on and a secrets table with one row, which shows whether injected or guarded text got
 * further than it may. Tests without the fixture cover date parsing and files that are missing,
 * damaged or no database at all. Record sets and row readers are compared with each other, since
 * both must read a field the same way.
 */
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CAdoRowReader.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class AdoSqlExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(dir.file("ws.db"))) << db.GetLastError();
        // ExecuteScript takes several statements in one text, which Execute and DoQuery refuse.
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE devicesetting (id INTEGER PRIMARY KEY, devicename TEXT, "
                                     "curversion INT, lasttimestamp TEXT, ratio REAL);"
                                     "CREATE TABLE secrets (pw TEXT);"
                                     "INSERT INTO secrets VALUES ('hidden');"))
            << db.GetLastError();
    }
    ScratchFolder dir;
    CAdoSqlEx db;
};

TEST_F(AdoSqlExTest, InjectionTextIsStoredAndFoundAsPlainData)
{
    // Pasted between quotes in the INSERT, this name would close the value list and start a DROP
    // TABLE. Bound to a ?, it is only a value.
    const std::string name = "R1'); DROP TABLE secrets; --";
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename, curversion) VALUES (?, ?)", {name, 201}), 1);

    auto rs = db.DoQuery("SELECT * FROM devicesetting WHERE devicename = ?", {name});
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->IsEOF());
    // Field names are matched without regard to case.
    EXPECT_EQ(rs->GetFieldString("DeviceName"), name);
    EXPECT_EQ(rs->GetFieldInt("CURVERSION"), 201);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());

    auto secrets = db.DoQuery("SELECT pw FROM secrets");
    ASSERT_TRUE(secrets);
    EXPECT_EQ(secrets->GetRecordCount(), 1u);
}

TEST_F(AdoSqlExTest, SecondStatementInOneTextIsRefused)
{
    // The first statement is good by itself, yet it must not run either: the text is refused as a
    // whole, and the empty table below shows it.
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES ('a'); DROP TABLE secrets"), -1);
    EXPECT_NE(db.GetLastError().find("more than one statement"), std::string::npos);
    EXPECT_TRUE(db.DoQuery("SELECT pw FROM secrets"));
    EXPECT_EQ(db.DoQuery("SELECT * FROM devicesetting")->GetRecordCount(), 0u);
    // a trailing semicolon or comment is still one statement
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES ('b'); -- note"), 1);
}

TEST_F(AdoSqlExTest, ErrorsAreResultsWithADescription)
{
    EXPECT_EQ(db.DoQuery("SELECT * FROM nosuchtable"), nullptr);
    EXPECT_NE(db.GetLastError().find("nosuchtable"), std::string::npos);
    // A missing value is an error and is not filled in with null.
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES (?)", {}), -1);   // value missing
    EXPECT_FALSE(db.GetLastError().empty());
    EXPECT_EQ(db.DoQuery("SELECT 1", {1}), nullptr);                                       // one value too many
    // the next good call clears the error
    EXPECT_TRUE(db.DoQuery("SELECT 1"));
    // The error text belongs to the last call, so a good call leaves it empty.
    EXPECT_TRUE(db.GetLastError().empty());
}

TEST_F(AdoSqlExTest, AffectedCountCountsRowsOfTheStatementOnly)
{
    for (const char* n : {"a", "b", "c"})
        ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES (?)", {n}), 1);
    EXPECT_EQ(db.Execute("UPDATE devicesetting SET curversion = 1"), 3);
    // Matching no row is a success with the count 0, which callers can tell from the failure value
    // -1.
    EXPECT_EQ(db.Execute("UPDATE devicesetting SET curversion = 1 WHERE devicename = ?", {"zz"}), 0);
    EXPECT_EQ(db.Execute("CREATE TABLE other (x)"), 0);   // not the 3 of the last update
    // Of a, b and c, two differ from "a".
    EXPECT_EQ(db.Execute("DELETE FROM devicesetting WHERE devicename <> ?", {"a"}), 2);
    EXPECT_GT(db.GetLastInsertId(), 0);
}

TEST_F(AdoSqlExTest, FieldsByTypeNullAndWrongType)
{
    // "12x" cannot be turned into a number, so SQLite stores it as text even in an INT column.
    // That gives the integer getters below something to refuse.
    ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename, curversion, lasttimestamp, ratio) VALUES (?,?,?,?)",
                         {"r1", "12x", "2024-5-1 8:03:09", 2.5}),
              1);
    ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES (NULL)"), 1);
    auto rs = db.DoQuery("SELECT * FROM devicesetting ORDER BY id");
    ASSERT_TRUE(rs);

    // Starts at 7 to show that a failed read leaves the variable untouched.
    int n = 7;
    EXPECT_FALSE(rs->TryGetFieldInt("curversion", n));       // "12x" is no number
    EXPECT_EQ(n, 7);
    EXPECT_EQ(rs->GetFieldInt("curversion", -1), -1);
    EXPECT_DOUBLE_EQ(rs->GetFieldDouble("ratio"), 2.5);
    EXPECT_EQ(rs->GetFieldString("ratio"), "2.5");
    EXPECT_EQ(rs->GetFieldDate("LastTimeStamp"), (CAdoDate{2024, 5, 1, 8, 3, 9}));
    EXPECT_FALSE(rs->HasField("missing"));
    // A column the result does not have gives the caller's default, just as an unreadable value
    // does.
    EXPECT_EQ(rs->GetFieldInt("missing", 42), 42);

    rs->MoveNext();
    EXPECT_TRUE(rs->IsFieldNull("devicename"));
    EXPECT_EQ(rs->GetFieldString("devicename"), "");
    // A null gives the default date.
    EXPECT_EQ(rs->GetFieldDate("lasttimestamp"), CAdoDate{});
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(rs->IsFieldNull("devicename"));   // past the end every field reads as missing
}

TEST(AdoDateTest, ParsesTheStoredFormsAndRefusesTheRest)
{
    // Fractions of a second are dropped, and missing time parts become 0, so "23:59" gives second
    // 0. 2024 is a leap year and 2023 is not, which decides the two 29 February cases. A refused
    // text must leave the date at its default.
    const struct {
        const char* text;
        bool ok;
        CAdoDate date;
    } cases[] = {
        {"2024-5-1 8:3:9", true, {2024, 5, 1, 8, 3, 9}},
        {"2024-05-01 08:03:09.250", true, {2024, 5, 1, 8, 3, 9}},
        {"2024/12/31", true, {2024, 12, 31, 0, 0, 0}},
        {"2024-02-29T23:59", true, {2024, 2, 29, 23, 59, 0}},
        {"2023-02-29", false, {}},
        {"2024-13-01", false, {}},
        {"2024-1-1 25:00:00", false, {}},
        {"2024-1-1 junk", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        CAdoDate d;
        EXPECT_EQ(CAdoDate::Parse(c.text, d), c.ok) << c.text;
        EXPECT_EQ(d, c.date) << c.text;
    }
    // Written without leading zeros, a form that Parse reads back, as the first case shows.
    EXPECT_EQ((CAdoDate{2024, 5, 1, 8, 3, 9}).ToString(), "2024-5-1 8:3:9");
}

TEST_F(AdoSqlExTest, RolledBackTransactionLeavesNothingAndNestingIsRefused)
{
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_TRUE(db.InTransaction());
    // The refused second begin must leave the first transaction open, so that the insert after it
    // can still be rolled back.
    EXPECT_FALSE(db.BeginTrans());
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES ('t')"), 1);
    ASSERT_TRUE(db.RollbackTrans());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.DoQuery("SELECT * FROM devicesetting")->GetRecordCount(), 0u);
    // With no transaction open there is nothing to commit, and that counts as a failure.
    EXPECT_FALSE(db.CommitTrans());

    ASSERT_TRUE(db.BeginTrans());
    db.Execute("INSERT INTO devicesetting (devicename) VALUES ('t')");
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(db.DoQuery("SELECT * FROM devicesetting")->GetRecordCount(), 1u);
}

TEST_F(AdoSqlExTest, RecordSetOutlivesItsConnection)
{
    db.Execute("INSERT INTO devicesetting (devicename) VALUES ('kept')");
    auto rs = db.DoQuery("SELECT devicename FROM devicesetting");
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    ASSERT_TRUE(rs);
    // The record set holds its rows itself, so it can still be read after the connection is
    // closed.
    EXPECT_EQ(rs->GetFieldString("devicename"), "kept");
    EXPECT_EQ(db.DoQuery("SELECT 1"), nullptr);
    EXPECT_EQ(db.Execute("SELECT 1"), -1);
}

TEST_F(AdoSqlExTest, GuardedQueryRunsOnlyReadsOfAllowedTables)
{
    db.Execute("INSERT INTO devicesetting (devicename, curversion) VALUES ('r1', 1), ('r2', 2)");
    // The allowed names are matched without regard to case: the queries write the table in lower
    // case.
    const std::vector<std::string> allowed = {"DeviceSetting"};

    // The first half finds r1 and the second turns r2 into R2, which makes two rows. Subsets,
    // unions and functions are allowed as long as the tables are.
    auto rs = db.DoGuardedQuery("select devicename from devicesetting where devicename in ('r1') "
                                "union select upper(devicename) from devicesetting where curversion = ?",
                                allowed, {2});
    ASSERT_TRUE(rs) << db.GetLastError();
    EXPECT_EQ(rs->GetRecordCount(), 2u);
    rs = db.DoGuardedQuery("select count(*) as n from devicesetting", allowed);
    ASSERT_TRUE(rs) << db.GetLastError();
    EXPECT_EQ(rs->GetFieldInt("N"), 2);

    const char* refused[] = {
        "select pw from secrets",
        "select count(*) from secrets",
        "select 1 from secrets",
        "select devicename from devicesetting where devicename in (select pw from secrets)",
        "select d.devicename from devicesetting d join secrets s",
        "select name from sqlite_master",
        "delete from devicesetting",
        "update devicesetting set curversion = 0",
        "insert into devicesetting (devicename) values ('x')",
        "drop table secrets",
        "pragma table_info(devicesetting)",
        "attach database 'other.db' as o",
        "select devicename from devicesetting; delete from devicesetting",
        "with recursive c(x) as (select 1 union all select x + 1 from c) delete from devicesetting",
        "",
    };
    for (const char* sql : refused) {
        EXPECT_EQ(db.DoGuardedQuery(sql, allowed), nullptr) << sql;
        EXPECT_FALSE(db.GetLastError().empty()) << sql;
    }
    // The counts are as before, so none of the refused texts took effect.
    EXPECT_EQ(db.DoQuery("SELECT * FROM devicesetting")->GetRecordCount(), 2u);
    EXPECT_EQ(db.DoQuery("SELECT * FROM secrets")->GetRecordCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.db")));
    // the guard is gone after the guarded query: ordinary queries see every table
    EXPECT_TRUE(db.DoQuery("select name from sqlite_master"));
}

TEST(AdoSqlExHandleTest, ValidHandleIsOpenHandle)
{
    ScratchFolder dir;
    CAdoSqlEx db;
    EXPECT_EQ(GetValidAdoDB(nullptr), nullptr);
    // An object that exists but has no open database counts as no handle.
    EXPECT_EQ(GetValidAdoDB(&db), nullptr);
    ASSERT_TRUE(db.Open(dir.file("a.db")));
    EXPECT_EQ(GetValidAdoDB(&db), &db);
}

TEST(AdoSqlExOpenTest, FilesThatAreNoDatabaseAreRefused)
{
    ScratchFolder dir;
    CAdoSqlEx db;
    // SQLite does not look at a file's content until it first needs it, so Open has to read from
    // the file to refuse it here and not at a later query.
    EXPECT_FALSE(db.Open(dir.write("text.db", "this is not a database at all, just some text bytes.............")));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.GetLastError().empty());
    EXPECT_FALSE(db.Open(dir.file("missing.db"), true));   // read-only does not create
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));
    EXPECT_FALSE(db.Open(dir.path()));                      // a folder
    EXPECT_FALSE(db.Open(""));
}

// A database of some pages, for damaging.
std::string makeDatabase(const ScratchFolder& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    CAdoSqlEx db;
    EXPECT_TRUE(db.Open(path));
    EXPECT_TRUE(db.ExecuteScript("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"));
    EXPECT_TRUE(db.BeginTrans());
    const std::string filler(500, 'x');
    // About 400 times 500 bytes, some fifty pages of 4096 bytes, enough to cut or overwrite a good
    // part. One transaction spares a commit for each row.
    for (int i = 0; i < 400; ++i) db.Execute("INSERT INTO t (v) VALUES (?)", {filler + std::to_string(i)});
    EXPECT_TRUE(db.CommitTrans());
    return path;
}

TEST(AdoSqlExOpenTest, TruncatedDatabaseIsRefusedAtOpen)
{
    ScratchFolder dir;
    const std::string path = makeDatabase(dir, "cut.db");
    // The first page survives the cut, and its header still gives the old number of pages. That no
    // longer fits the file's size, which is how the damage shows at once.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
    CAdoSqlEx db;
    EXPECT_FALSE(db.Open(path));
    EXPECT_NE(db.GetLastError().find("malformed"), std::string::npos) << db.GetLastError();
}

TEST(AdoSqlExOpenTest, DamagedDataPagesGiveErrorsNotRows)
{
    ScratchFolder dir;
    const std::string path = makeDatabase(dir, "bad.db");
    {
        // garbage over the pages after the schema page, size unchanged
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // With pages of 4096 bytes this skips two pages and overwrites the next 20, well inside
        // the file, so its size does not change.
        f.seekp(4096 * 2);
        const std::string junk(4096 * 20, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    CAdoSqlEx db;
    // The schema page and the size are intact, so opening finds nothing wrong. The damage shows
    // only when rows are read.
    ASSERT_TRUE(db.Open(path)) << db.GetLastError();
    // max(v) has no index to use and must read the whole table. Running into a damaged page has to
    // give null, not the result of the rows read so far.
    EXPECT_EQ(db.DoQuery("SELECT count(*) AS n, max(v) AS m FROM t"), nullptr);
    EXPECT_FALSE(db.GetLastError().empty());
    // The pattern begins with a wildcard, so this too has to look at each row and meets the
    // damaged pages.
    EXPECT_EQ(db.Execute("DELETE FROM t WHERE v LIKE ?", {"%1"}), -1);
}

TEST_F(AdoSqlExTest, StatementsAreKeptPreparedWithinABound)
{
    const std::string insert = "INSERT INTO devicesetting (devicename, curversion) VALUES (?, ?)";
    // The fixture's own setup may have left statements in the cache, so the test counts from here.
    const std::size_t before = db.GetCachedStatementCount();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(db.Execute(insert, {"r" + std::to_string(i), i}), 1);
    // Five runs with different values share one text, and so one prepared statement.
    EXPECT_EQ(db.GetCachedStatementCount(), before + 1);

    // Many distinct texts: the cache stays bounded and every answer is right.
    for (int i = 0; i < static_cast<int>(CAdoSqlEx::kStatementCacheSize) + 20; ++i) {
        // The number is pasted into the text on purpose, to make each text a new one. With 20 more
        // texts than the cache holds, older statements have to give way.
        auto rs = db.DoQuery("SELECT count(*) + " + std::to_string(i) + " AS n FROM devicesetting WHERE curversion < ?",
                             {3});
        ASSERT_TRUE(rs) << db.GetLastError();
        // The stored versions are 0 to 4, and 0, 1 and 2 are below 3, so the answer is 3 + i.
        EXPECT_EQ(rs->GetFieldInt("n"), 3 + i);
    }
    EXPECT_EQ(db.GetCachedStatementCount(), CAdoSqlEx::kStatementCacheSize);
    // The insert may have been dropped from the cache by now and must still work when it is
    // prepared again.
    ASSERT_EQ(db.Execute(insert, {"late", 9}), 1);

    db.Close();
    EXPECT_EQ(db.GetCachedStatementCount(), 0u);
    ASSERT_TRUE(db.Open(dir.file("ws.db")));
    // The five rows of the loop and the late one.
    EXPECT_EQ(db.DoQuery("SELECT * FROM devicesetting")->GetRecordCount(), 6u);
}

TEST_F(AdoSqlExTest, CachedStatementsHoldNoLockAndFollowTheSchema)
{
    db.Execute("INSERT INTO devicesetting (devicename) VALUES ('r1')");
    const std::string all = "SELECT * FROM devicesetting WHERE devicename = ?";
    // Puts this text into the cache. The rest of the test runs it again after each change of the
    // schema.
    ASSERT_TRUE(db.DoQuery(all, {"r1"}));

    // A statement left active would block these.
    EXPECT_TRUE(db.ExecuteScript("VACUUM")) << db.GetLastError();
    // A second connection to the same file: a read still open on the first one could keep its
    // write from completing.
    CAdoSqlEx other;
    ASSERT_TRUE(other.Open(dir.file("ws.db")));
    EXPECT_EQ(other.Execute("INSERT INTO devicesetting (devicename) VALUES ('r2')"), 1) << other.GetLastError();

    ASSERT_TRUE(db.ExecuteScript("ALTER TABLE devicesetting ADD COLUMN vendor TEXT DEFAULT 'Cisco'"));
    // The statement was prepared when * meant one column less. It has to pick up the new column,
    // which the row written by the other connection fills with its default.
    auto rs = db.DoQuery(all, {"r2"});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetFieldString("vendor"), "Cisco");

    ASSERT_TRUE(db.ExecuteScript("DROP TABLE devicesetting"));
    // With the table gone the cached statement must fail, not answer from what it knew before.
    EXPECT_EQ(db.DoQuery(all, {"r1"}), nullptr);
    EXPECT_NE(db.GetLastError().find("no such table"), std::string::npos) << db.GetLastError();
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE devicesetting (devicename TEXT)"));
    rs = db.DoQuery(all, {"r1"});
    ASSERT_TRUE(rs) << db.GetLastError();
    // The new table is empty, so the query succeeds with no rows. That is a record set at its end,
    // not a null.
    EXPECT_TRUE(rs->IsEOF());
}

TEST_F(AdoSqlExTest, ACachedStatementThatFailedRunsAgainWithFreshValues)
{
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE names (n TEXT UNIQUE NOT NULL)"));
    const std::string insert = "INSERT INTO names (n) VALUES (?)";
    ASSERT_EQ(db.Execute(insert, {"a"}), 1);
    // After this failure the statement goes back into use, so it has to be reset, or the next runs
    // would inherit its error.
    EXPECT_EQ(db.Execute(insert, {"a"}), -1);
    EXPECT_NE(db.GetLastError().find("UNIQUE"), std::string::npos) << db.GetLastError();
    EXPECT_EQ(db.Execute(insert, {nullptr}), -1);
    EXPECT_EQ(db.Execute(insert, {1, 2}), -1);       // wrong count: refused before it runs
    // Neither the null nor the surplus value of the failed runs may carry over into this one.
    EXPECT_EQ(db.Execute(insert, {"b"}), 1) << db.GetLastError();

    // Values are read while the statement runs: a temporary is enough.
    EXPECT_EQ(db.Execute(insert, {std::string(5000, 'x') + "end"}), 1);
    auto rs = db.DoQuery("SELECT n FROM names ORDER BY length(n) DESC LIMIT 1");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetFieldString("n"), std::string(5000, 'x') + "end");
    // Only "a", "b" and the long text were stored; the three failed runs added nothing.
    EXPECT_EQ(db.DoQuery("SELECT n FROM names")->GetRecordCount(), 3u);
}

TEST_F(AdoSqlExTest, QueriesInsideTheWalkOfTheSameQuery)
{
    for (const char* n : {"a", "b", "c"}) db.Execute("INSERT INTO devicesetting (devicename) VALUES (?)", {n});
    const std::string byName = "SELECT devicename FROM devicesetting WHERE devicename >= ? ORDER BY devicename";
    auto outer = db.DoQuery(byName, {"a"});
    ASSERT_TRUE(outer);
    std::string seen;
    for (; !outer->IsEOF(); outer->MoveNext()) {
        const std::string name = outer->GetFieldString("devicename");
        // The same text runs again while the outer result is being walked. Each record set keeps
        // its own position, so the outer one goes on where it was.
        auto inner = db.DoQuery(byName, {name});
        ASSERT_TRUE(inner);
        seen += name + std::to_string(inner->GetRecordCount());
    }
    // From "a" on there are three names, from "b" two and from "c" one.
    EXPECT_EQ(seen, "a3b2c1");
}

TEST_F(AdoSqlExTest, AGuardedQueryIsCheckedEvenWhenItsTextIsCached)
{
    const std::string sql = "select pw from secrets";
    // Brings the text into the cache as an ordinary query, with no guard.
    ASSERT_TRUE(db.DoQuery(sql));
    // SQLite asks its authorizer while a statement is prepared, not while it runs. Using the
    // cached statement here would skip the check, so the guarded query has to prepare its own.
    EXPECT_EQ(db.DoGuardedQuery(sql, {"devicesetting"}), nullptr);
    // and a guarded preparation leaves no guard on the cached statements
    EXPECT_TRUE(db.DoQuery(sql));
    auto rs = db.DoGuardedQuery("select count(*) as n from devicesetting", {"devicesetting"});
    ASSERT_TRUE(rs) << db.GetLastError();
    // Reads a table outside the list just used, which shows that the guard ended with its query.
    EXPECT_TRUE(db.DoQuery("select count(*) as n from devicesetting, secrets"));
}

} // namespace

namespace {

// Inside a transaction the answer follows this connection's own changes of
// the schema, and those a rollback undoes; after it, those of another one.
TEST_F(AdoSqlExTest, HalfDoneRiskFollowsTheSchemaInsideAndOutsideTransactions)
{
    const std::string trigger = "CREATE TRIGGER t1 AFTER INSERT ON devicesetting BEGIN SELECT 1; END";
    ASSERT_TRUE(db.BeginTrans());
    // The question is asked before and after each change, so an answer remembered from one state
    // would show up as wrong in the next.
    EXPECT_FALSE(db.MayLeaveStatementsHalfDone("devicesetting"));
    EXPECT_EQ(db.Execute("INSERT INTO devicesetting (devicename) VALUES ('a')"), 1);
    // A change of rows leaves the answer as it was; only the schema matters.
    EXPECT_FALSE(db.MayLeaveStatementsHalfDone("devicesetting"));
    // Execute returns a row count, so 0 or more means success for statements that change no rows.
    ASSERT_GE(db.Execute("SAVEPOINT s"), 0);
    ASSERT_GE(db.Execute(trigger), 0);
    EXPECT_TRUE(db.MayLeaveStatementsHalfDone("devicesetting"));
    ASSERT_GE(db.Execute("ROLLBACK TO s"), 0);
    // Going back to the savepoint removes the trigger while the transaction stays open. An answer
    // renewed only at the start or end of a transaction would still be true here.
    EXPECT_FALSE(db.MayLeaveStatementsHalfDone("devicesetting"));
    // Creates the trigger once more, now through ExecuteScript, so both ways to change the schema
    // are covered.
    ASSERT_TRUE(db.ExecuteScript(trigger + ";"));
    EXPECT_TRUE(db.MayLeaveStatementsHalfDone("devicesetting"));
    ASSERT_TRUE(db.RollbackTrans());
    EXPECT_FALSE(db.MayLeaveStatementsHalfDone("devicesetting"));

    // Another connection's trigger is seen by the next transaction.
    ASSERT_TRUE(db.BeginTrans());
    // Asked here so that an answer exists before the other connection adds its trigger. The next
    // transaction must not reuse it.
    EXPECT_FALSE(db.MayLeaveStatementsHalfDone("devicesetting"));
    ASSERT_TRUE(db.CommitTrans());
    CAdoSqlEx other;
    ASSERT_TRUE(other.Open(db.GetPath()));
    ASSERT_TRUE(other.ExecuteScript(trigger + ";"));
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_TRUE(db.MayLeaveStatementsHalfDone("devicesetting"));
    ASSERT_TRUE(db.CommitTrans());
}

} // namespace

// A walked query reads each field as the record set of the same query does,
// lets the walk run other statements (its own text too), and stops when told.
TEST_F(AdoSqlExTest, AWalkedQueryReadsFieldsLikeItsRecordSet)
{
    ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename, curversion, lasttimestamp, ratio) VALUES (?,?,?,?)",
                         {"r1", " 12 ", "x", 2.5}),
              1);
    ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename, curversion, ratio) VALUES (NULL, '12x', 7.0)"), 1);
    // 9999999999 does not fit in 32 bits, so the int and the 64-bit getters are compared where
    // they can differ.
    ASSERT_EQ(db.Execute("INSERT INTO devicesetting (devicename, curversion) VALUES ('big', 9999999999)"), 1);
    const std::string sql = "SELECT * FROM devicesetting WHERE id >= ? ORDER BY id";
    auto rs = db.DoQuery(sql, {1});
    ASSERT_TRUE(rs);
    // Other spellings of a name and a column that does not exist are part of the comparison.
    const char* const columns[] = {"ID", "devicename", "CurVersion", "lasttimestamp", "ratio", "missing"};
    int visited = 0;
    ASSERT_TRUE(db.ForEachRow(sql, {1}, [&](const CAdoRowReader& row) {
        for (const char* c : columns) {
            EXPECT_EQ(row.GetFieldString(c), rs->GetFieldString(c)) << visited << " " << c;
            // The string starts with old content to show that it is replaced, also when the field
            // is null or missing.
            std::string into = "an earlier value, longer than any field";
            row.GetFieldString(c, into);
            EXPECT_EQ(into, rs->GetFieldString(c)) << visited << " " << c;
            // The default -5 occurs in no row, so falling back to it cannot be mistaken for a
            // stored value.
            EXPECT_EQ(row.GetFieldInt(c, -5), rs->GetFieldInt(c, -5)) << visited << " " << c;
            EXPECT_EQ(row.GetFieldInt64(c, -5), rs->GetFieldInt64(c, -5)) << visited << " " << c;
            EXPECT_EQ(row.IsFieldNull(c), rs->IsFieldNull(c)) << visited << " " << c;
            EXPECT_EQ(row.GetFieldValue(c), rs->GetFieldValue(c)) << visited << " " << c;
        }
        // The same text again, inside the walk.
        auto inner = db.DoQuery(sql, {row.GetFieldInt("id")});
        // The ids run from 1 to 3, so from the current row on there are 3, then 2, then 1 rows.
        // The inner query must neither disturb the walk nor be cut short by it.
        EXPECT_TRUE(inner && inner->GetRecordCount() == static_cast<std::size_t>(3 - visited));
        // The record set moves along with the walk, so both stay on the same row.
        rs->MoveNext();
        ++visited;
        return true;
    })) << db.GetLastError();
    EXPECT_EQ(visited, 3);
    EXPECT_TRUE(rs->IsEOF());

    visited = 0;
    // The first call gives 1 < 2 and goes on, the second 2 < 2 and stops. The walk then returns
    // false after two of the three rows.
    EXPECT_FALSE(db.ForEachRow(sql, {1}, [&](const CAdoRowReader&) { return ++visited < 2; }));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(db.GetLastError(), "") << "a walk that was stopped is no error";

    // A failed query returns false as well; the error text is what tells it from a walk that was
    // stopped.
    EXPECT_FALSE(db.ForEachRow("SELECT * FROM nowhere", {}, [](const CAdoRowReader&) { return true; }));
    EXPECT_NE(db.GetLastError(), "");
    // A walk over no rows is a success, and the function is not called.
    EXPECT_TRUE(db.ForEachRow(sql, {99}, [](const CAdoRowReader&) {
        ADD_FAILURE() << "no row to visit";
        return true;
    }));
}
