/*
 * Exercises CAdoRowWriter, which holds one value per column of a table and writes them as a row,
 * with some columns serving as the key that finds an existing row. Tests fill the slots through
 * set(), call Insert or Save, and compare the whole table through rows(). Values must be set
 * before a write, and they stay set for the next one. The last test turns to the prepared
 * statements that CAdoSqlEx itself keeps and checks which texts it accepts.
 */
#include "outside/basekit/CAdoRowWriter.h"
#include "outside/basekit/CAdoSqlEx.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

class AdoRowWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(dir.file("ws.db")));
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE port (switchname TEXT, portname TEXT, mtu INT, note TEXT);"));
    }
    // "switchname/portname/mtu/note" of each row, in row order; "-" for null.
    std::string rows()
    {
        auto rs = db.DoQuery("SELECT coalesce(group_concat(coalesce(switchname,'-') || '/' || coalesce(portname,'-')"
                             " || '/' || coalesce(mtu,'-') || '/' || coalesce(note,'-'), ';'), '') AS r"
                             " FROM (SELECT * FROM port ORDER BY rowid)");
        return rs ? rs->GetFieldString("r") : "error";
    }
    // Fills all four slots, with the note as null. The texts are copied into members first because
    // the writer is given views, and the arguments may be temporaries that are gone before Insert
    // or Save runs.
    void set(const std::string& sw, const std::string& port, long long mtu)
    {
        sw_ = sw;
        port_ = port;
        writer.Set(0, std::string_view(sw_));
        writer.Set(1, std::string_view(port_));
        writer.Set(2, mtu);
        writer.SetNull(3);
    }
    ScratchFolder dir;
    CAdoSqlEx db;
    // Set() addresses columns by their position in this list. The last list holds key positions,
    // so {0, 1} makes switchname and portname the key.
    CAdoRowWriter writer{"port", {"switchname", "portname", "mtu", "note"}, {0, 1}};
    std::string sw_, port_;
};

TEST_F(AdoRowWriterTest, InsertsSavesAndLooksUpByTheKeyColumns)
{
    ASSERT_TRUE(writer.IsValid());
    set("sw'1); DROP TABLE port; --", "Fa0/1", 1500);
    EXPECT_EQ(writer.Insert(&db), 1) << writer.GetLastError();
    // A row of the key values is there: nothing written.
    set("sw'1); DROP TABLE port; --", "Fa0/1", 9000);
    EXPECT_EQ(writer.Insert(&db, true), 0);
    // Save updates that row, then inserts a row of other keys; an empty
    // text is stored as a text, not a null.
    EXPECT_TRUE(writer.Save(&db)) << writer.GetLastError();
    set("core", "", 1400);
    // A named string, so that the view passed on stays valid until the write.
    const std::string note = "uplink";
    writer.Set(3, std::string_view(note));
    EXPECT_TRUE(writer.Save(&db)) << writer.GetLastError();
    EXPECT_EQ(writer.Insert(&db, true), 0);
    // The first row shows 9000, written by Save and not by the refused insert. In "core//1400" the
    // gap is the empty portname; a null would show as "-".
    EXPECT_EQ(rows(), "sw'1); DROP TABLE port; --/Fa0/1/9000/-;core//1400/uplink");
    EXPECT_EQ(db.DoQuery("SELECT count(*) AS n FROM port WHERE portname IS NULL")->GetFieldInt("n"), 0);
}

TEST_F(AdoRowWriterTest, BadNamesAndMissingKeysWriteNothing)
{
    CAdoRowWriter badTable("port; x", {"mtu"}, {});
    CAdoRowWriter badColumn("port", {"mtu)"}, {});
    // Key position 1 is out of range, as the only column has position 0.
    CAdoRowWriter badKey("port", {"mtu"}, {1});
    for (CAdoRowWriter* w : {&badTable, &badColumn, &badKey}) {
        EXPECT_FALSE(w->IsValid());
        EXPECT_EQ(w->Insert(&db), -1);
        EXPECT_FALSE(w->Save(&db));
    }
    // A writer without key columns is valid, but Save and an insert that looks for an existing row
    // have nothing to search by and fail. The plain insert at the end works.
    CAdoRowWriter noKeys("port", {"mtu"}, {});
    noKeys.Set(0, 1);
    EXPECT_FALSE(noKeys.Save(&db));
    EXPECT_EQ(noKeys.Insert(&db, true), -1);
    EXPECT_EQ(noKeys.Insert(nullptr), -1);
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(noKeys.Insert(&db), 1);
}

TEST_F(AdoRowWriterTest, AFailedWriteOnATableWithATriggerLeavesNothingAndKeepsTheCallersWork)
{
    // The trigger writes a row of its own before the insert fails.
    ASSERT_TRUE(db.ExecuteScript("CREATE TABLE audit (what TEXT);"
                                 "CREATE TRIGGER port_big BEFORE INSERT ON port BEGIN"
                                 " INSERT INTO audit VALUES ('tried');"
                                 " SELECT RAISE(FAIL, 'too big') WHERE new.mtu > 9000; END;"));
    ASSERT_TRUE(db.BeginTrans());
    set("core", "Fa0/1", 1500);
    ASSERT_EQ(writer.Insert(&db), 1) << writer.GetLastError();
    set("core", "Fa0/2", 9216);
    // 9216 is above 9000, so the trigger raises after its audit row is written.
    EXPECT_EQ(writer.Insert(&db), -1);
    EXPECT_NE(writer.GetLastError().find("too big"), std::string::npos) << writer.GetLastError();
    // No row has the key Fa0/2, so Save comes to an insert too and fails in the same way.
    EXPECT_FALSE(writer.Save(&db));
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(rows(), "core/Fa0/1/1500/-");
    // Only the audit row of the good insert is left; those of the two failed writes were undone
    // with them.
    EXPECT_EQ(db.DoQuery("SELECT count(*) AS n FROM audit")->GetFieldInt("n"), 1);
}

TEST_F(AdoRowWriterTest, AWriterOutlivesACloseOfItsConnection)
{
    set("core", "Fa0/1", 1500);
    ASSERT_EQ(writer.Insert(&db), 1);
    const std::string path = db.GetPath();
    db.Close();
    EXPECT_EQ(writer.Insert(&db), -1);
    ASSERT_TRUE(db.Open(path));
    set("core", "Fa0/2", 1500);
    // A prepared statement belongs to the connection it was made on, so after the reopening the
    // writer cannot go on with one from before the close.
    EXPECT_EQ(writer.Insert(&db), 1) << writer.GetLastError();
    EXPECT_EQ(rows(), "core/Fa0/1/1500/-;core/Fa0/2/1500/-");
}

TEST_F(AdoRowWriterTest, OnlyOneQueryOrRowChangeIsKept)
{
    EXPECT_NE(db.KeepStatement("SELECT 1 FROM port WHERE mtu = ?1"), nullptr);
    // The same text gives the same kept statement, not a second one.
    EXPECT_EQ(db.KeepStatement("SELECT 1 FROM port WHERE mtu = ?1"),
              db.KeepStatement("SELECT 1 FROM port WHERE mtu = ?1"));
    for (const char* refused : {"DROP TABLE port", "BEGIN", "SAVEPOINT x", "PRAGMA user_version = 3",
                                "INSERT INTO port (mtu) VALUES (1); DROP TABLE port", "SELECT * FROM nosuch"}) {
        EXPECT_EQ(db.KeepStatement(refused), nullptr) << refused;
        EXPECT_FALSE(db.GetLastError().empty()) << refused;
    }
    // Only ?2 is used, but the highest parameter number decides how many values a row needs, so
    // one value is too few.
    CAdoKeptStatement* insert = db.KeepStatement("INSERT INTO port (mtu) VALUES (?2)");
    ASSERT_NE(insert, nullptr);
    // Too few values for the statement's highest parameter.
    EXPECT_EQ(insert->Execute(CAdoKeptStatement::Row(1)), -1);
    CAdoKeptStatement::Row row(2);
    // Row slots count from 0, so slot 1 supplies ?2. Slot 0 stays unset and no parameter reads it.
    row.Set(1, 7);
    EXPECT_EQ(insert->Execute(row), 1);
    EXPECT_EQ(rows(), "-/-/7/-");
}

} // namespace
