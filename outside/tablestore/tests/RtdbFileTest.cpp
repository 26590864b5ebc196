/*
 * Checks what becomes of the store file when it can't be read, when it lacks the store's tables
 * and when it holds more than them. The tests prepare or inspect the file directly through
 * CAdoSqlEx and let a CRtdbManager load and save it in between. Each test has a home folder of its
 * own, and the fixture works out the store path only after that home is in force, so that test and
 * manager mean the same file.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/tablestore/CRtdbManager.h"

namespace fs = std::filesystem;

namespace {

// A record is 20 bytes, the identifier in 0 to 3 and the name in 4 to 19, and the table holds at
// most 3 records. The tests below rely on these offsets.
const char* const kDef = "store kept.rtdb\n"
                         "database 3 Things\n"
                         "table 3 7 Thing 20 3\n"
                         "field ID int 0 4\n"
                         "field Name text 4 16\n";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RtdbFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's in place, so tmpl holds the real path
        // afterwards.
        std::string tmpl = (fs::temp_directory_path() / "rtdbfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        // Folder and key state of an earlier test must go before anything asks for a path, or this
        // test would work with the former home.
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        defPath = home + "/kept.def";
        std::ofstream(defPath) << kDef;
        store = QXFileSystem::GetSystemDataFolder() + "kept.rtdb";
        // Some tests write the store file before any manager has run, so its folder has to exist
        // already.
        fs::create_directories(fs::path(store).parent_path());
    }
    void TearDown() override
    {
        ::unsetenv("FERRANOX_HOME");
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        fs::remove_all(home);
    }

    // A manager over the definition with table 7 of database 3 attached.
    void Open(CRtdbManager& m, CRtTable& t)
    {
        // A failed ASSERT leaves only this helper and not the test that called it; a caller that
        // must not go on has to ask HasFatalFailure.
        ASSERT_TRUE(m.RtdbManagerInit(false, defPath)) << m.GetLastError();
        ASSERT_EQ(m.AttachShareMemory(), 1);
        CRtDataBase db;
        ASSERT_EQ(m.GetDataBaseFromID(db, 3), 1);
        db.AttachShareMemory();
        ASSERT_EQ(db.GetDBTableFromID(t, 7), 1);
    }

    std::string home, defPath, store;
};

} // namespace

// A store file that cannot be read is an error, not an empty store: reading it
// as empty would let the next save overwrite what it holds.
TEST_F(RtdbFileTest, UnreadableStoreFileFailsAndIsLeftAsItWas)
{
    // The first file is no SQLite database at all. The second is a valid one whose rtdb_table has
    // two columns, where the store's own takes four values, and which has no rtdb_row.
    const struct {
        const char* what;
        const char* schema;   // null: a file that is no database
    } cases[] = {
        {"no database", nullptr},
        {"damaged store tables", "CREATE TABLE rtdb_table(db INTEGER, tbl INTEGER);"
                                 "INSERT INTO rtdb_table VALUES(3, 7);"},
    };
    for (const auto& c : cases) {
        fs::remove(store);
        if (c.schema) {
            CAdoSqlEx db;
            ASSERT_TRUE(db.Open(store));
            ASSERT_TRUE(db.ExecuteScript(c.schema)) << db.GetLastError();
        } else {
            std::ofstream(store, std::ios::binary) << std::string(4096, 'x');
        }
        // Taken after the block above has closed the database, and compared byte for byte at the
        // end, so even a harmless looking write by a load or a refused save would show.
        const std::string before = ReadAll(store);

        CRtdbManager m;
        EXPECT_FALSE(m.RtdbManagerInit(false, defPath)) << c.what;
        EXPECT_NE(m.GetLastError().find("store file"), std::string::npos) << c.what << ": " << m.GetLastError();
        // The manager is used on after its failed start on purpose: later loads must fail again,
        // and the save must remember that the load failed.
        EXPECT_FALSE(m.LoadTableData(3, 7, nullptr)) << c.what;
        EXPECT_FALSE(m.LoadAllCustomizedDB(0)) << c.what;
        EXPECT_FALSE(m.SaveData(0)) << c.what << ": a store that failed to load is never saved over";
        EXPECT_NE(m.GetLastError().find("not saved over"), std::string::npos) << c.what << ": " << m.GetLastError();
        EXPECT_EQ(ReadAll(store), before) << c.what;
    }
}

TEST_F(RtdbFileTest, DatabaseWithoutStoreTablesLoadsEmpty)
{
    {
        CAdoSqlEx db;
        ASSERT_TRUE(db.Open(store));
        // A sound database that merely lacks the store's tables counts as an empty store, unlike
        // the damaged ones above.
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE other(x INTEGER);"));
    }
    CRtdbManager m;
    CRtTable t;
    Open(m, t);
    EXPECT_EQ(t.GetRecordCount(), 0);
}

// A save writes the rows of its tables and leaves whatever else the file
// holds: another program's table, or rows of a table this definition lacks.
TEST_F(RtdbFileTest, SaveKeepsWhatTheFileHoldsBesideItsTables)
{
    const struct {
        const char* what;
        const char* extra;   // run on the file before the save; null: nothing else
        const char* check;   // counts what must have stayed
    } cases[] = {
        {"only the store's tables", nullptr, nullptr},
        {"another table", "CREATE TABLE other(x INTEGER); INSERT INTO other VALUES(5);",
         "SELECT count(*) AS n FROM other WHERE x = 5"},
        {"a table of another definition",
         "INSERT INTO rtdb_table VALUES(3, 9, 20, 2);"
         "INSERT INTO rtdb_row VALUES(3, 9, 0, 1, zeroblob(20), '');",
         "SELECT count(*) AS n FROM rtdb_row WHERE db = 3 AND tbl = 9"},
    };
    for (const auto& c : cases) {
        fs::remove(store);
        // Every round starts a new manager that loads what the round before saved. The file holds
        // one row after "old-a", two after "old-b" and must hold one after "new", so rows that a
        // save left behind would make the count 2.
        for (const char* name : {"old-a", "old-b", "new"}) {
            CRtdbManager m;
            CRtTable t;
            Open(m, t);
            // Without this the round would go on with a table that Open failed to attach.
            if (HasFatalFailure())
                return;
            // Two rows first, then one in their place.
            if (std::string(name) == "new")
                t.DeleteAllRecord();
            // The row is zeroed and at most 15 characters are copied, so the 16-byte name always
            // ends in a zero.
            char row[20] = {};
            std::strncpy(row + 4, name, 15);
            ASSERT_GT(t.Insert(row), 0);
            ASSERT_TRUE(m.SaveData(0)) << c.what << ": " << m.GetLastError();
            // By now the saves have made rtdb_table and rtdb_row, which the last case inserts
            // into, and one more save is still to come that must spare the addition.
            if (c.extra && std::string(name) == "old-b") {
                CAdoSqlEx file;
                ASSERT_TRUE(file.Open(store));
                ASSERT_TRUE(file.ExecuteScript(c.extra)) << file.GetLastError();
            }
        }
        CAdoSqlEx file;
        ASSERT_TRUE(file.Open(store));
        const auto rows = file.DoQuery("SELECT rec FROM rtdb_row WHERE db = 3 AND tbl = 7");
        ASSERT_TRUE(rows) << file.GetLastError();
        ASSERT_EQ(rows->GetRecordCount(), 1u) << c.what;
        // The name starts at byte 4 of the stored record, behind the identifier.
        EXPECT_EQ(rows->GetFieldString("rec").substr(4, 3), "new") << c.what;
        if (c.check) {
            const auto kept = file.DoQuery(c.check);
            ASSERT_TRUE(kept) << c.what << ": " << file.GetLastError();
            EXPECT_EQ(kept->GetFieldInt("n"), 1) << c.what;
        }
    }
}
