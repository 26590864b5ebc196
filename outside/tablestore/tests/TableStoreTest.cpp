/*
 * Exercises the table database from its definition text to rows in memory, the store file, login,
 * text import and time texts. The fixture writes one definition into a fresh home folder, and most
 * tests open a CRtdbManager over it and read rows straight through a struct of the same layout.
 * Tests of saving use a second manager on the same home, so what it shows has come from the file.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/tablestore/CRtdbManager.h"
#include "outside/tablestore/RtdbTime.h"

namespace fs = std::filesystem;

namespace {

// Thing takes 4 + 16 + 16 + 4 + 16 = 56 bytes and holds 3 records, few enough to reach the limit
// in a test. Account takes 4 + 16 + 20 = 40 bytes and, naming no capacity, gets the default.
const char* const kDef = R"(# test schema
store test.rtdb
database 3 Things
table 3 7 Thing 56 3
field ID int 0 4
field Name text 4 16
field Secret text 20 16 secret
field Count int 36 4
field When time 40 16
systable 105 Account 40
field ID int 0 4
field UserName text 4 16
field Password text 20 20 secret
accounts 105 UserName Password
)";

class TableStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "tablestore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        // Drops folder and key state left by an earlier test, so that this one finds its files in
        // the new home and uses a key of its own.
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        defPath = home + "/test.def";
        std::ofstream(defPath) << kDef;
    }
    void TearDown() override
    {
        ::unsetenv("FERRANOX_HOME");
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        fs::remove_all(home);
    }
    // A manager over the test schema with database 3 and the system tables attached.
    void Open(CRtdbManager& m, CRtDataBase& db, CRtTable& things)
    {
        // The order counts: the definition is loaded first, then the system tables and database 3
        // are attached, since a detached database shows no rows and takes none.
        ASSERT_TRUE(m.RtdbManagerInit(false, defPath)) << m.GetLastError();
        ASSERT_EQ(m.AttachShareMemory(), 1);
        ASSERT_EQ(m.GetDataBaseFromID(db, 3), 1);
        db.AttachShareMemory();
        ASSERT_EQ(db.GetDBTableFromID(things, 7), 1);
    }
    // Copies at most 15 characters to the name field at offset 4 and leaves its last byte alone,
    // so the row must have been zeroed there.
    static void SetName(char* row, const char* name) { std::strncpy(row + 4, name, 15); }

    std::string home, defPath;
};

// Mirrors the fields of table 7 in kDef, offset by offset; change both together.
struct Thing {
    int id;
    char name[16];
    char secret[16];
    int count;
    char when[16];
};
// Catches padding or a changed member, which would make the casts of row addresses read the wrong
// bytes.
static_assert(sizeof(Thing) == 56);

} // namespace

TEST(RtdbSchemaTest, RefusesBrokenDefinitions)
{
    // Each why is a part of the expected message, so a definition refused for another reason fails
    // the test. In the first case the field ends at 4 + 8 = 12 in a record of 8 bytes; the last
    // one is refused only after all lines are read.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"database 2 A\ntable 2 1 T 8\nfield X text 4 8\n", "outside the record"},
        {"table 9 1 T 8\n", "undeclared database"},
        {"field X int 0 4\n", "before any table"},
        {"systable 1 T 8\nfield X int 0 2\n", "wrong width"},
        {"systable 1 T 8\nsystable 1 U 8\n", "twice"},
        {"systable 1 T 2\n", "record size"},
        {"frobnicate\n", "unknown statement"},
        {"systable 1 T 8\naccounts 1 User Password\n", "missing table or field"},
    };
    for (const auto& c : cases) {
        RtdbSchema s;
        std::string error;
        EXPECT_FALSE(RtdbSchema::Parse(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    RtdbSchema s;
    std::string error;
    ASSERT_TRUE(RtdbSchema::Parse(kDef, s, error)) << error;
    const RtdbTableDef* t = s.FindTable(3, 7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->recordSize, 56);
    EXPECT_EQ(t->capacity, 3);
    // The definition spells it "Secret"; finding it in small letters shows that case doesn't
    // count.
    ASSERT_NE(t->FindField("secret"), nullptr);
    EXPECT_TRUE(t->FindField("Secret")->secret);
}

TEST_F(TableStoreTest, RowsLieSideBySideAndKeepTheirIdentifiers)
{
    CRtdbManager m;
    CRtDataBase db;
    CRtTable t;
    Open(m, db, t);
    EXPECT_EQ(t.GetRecordSize(), 56);

    // With 1 as the last argument Insert returns the index of the new row, which GetAt takes; the
    // calls below leave it out and get the identifier.
    const int i0 = t.Insert(nullptr, 0, 1);
    ASSERT_EQ(i0, 0);
    SetName(t.GetAt(i0), "alpha");
    Thing proto{};
    std::strcpy(proto.name, "beta");
    proto.id = 999;   // the table gives identifiers, not the caller
    const int id2 = t.Insert(&proto, 0);
    EXPECT_GT(id2, 0);
    EXPECT_EQ(t.Insert(&proto, 0), id2 + 1);
    // A full table refuses the row with a negative result and keeps its three rows.
    EXPECT_LT(t.Insert(&proto, 0), 0) << "capacity is 3";

    ASSERT_EQ(t.GetRecordCount(), 3);
    // Indexing from the data address works only because the records lie next to each other without
    // gaps.
    const Thing* rows = reinterpret_cast<const Thing*>(t.GetDataAddress());
    EXPECT_STREQ(rows[0].name, "alpha");
    EXPECT_STREQ(rows[1].name, "beta");
    EXPECT_EQ(rows[1].id, id2);
    EXPECT_EQ(t.FindIDExclusive(id2), t.GetAt(1));
    EXPECT_EQ(t.FindIDExclusive(999), nullptr);
    EXPECT_TRUE(db.IsModified());

    // Delete takes an identifier, not an index, and returns 0 for one that isn't there.
    EXPECT_EQ(t.Delete(rows[0].id), 1);
    EXPECT_EQ(t.Delete(12345), 0);
    ASSERT_EQ(t.GetRecordCount(), 2);
    // The rows behind a deleted one move up: "beta" goes from index 1 to 0 and keeps its
    // identifier, and the search by identifier has to follow it.
    EXPECT_STREQ(reinterpret_cast<const Thing*>(t.GetAt(0))->name, "beta");
    EXPECT_EQ(t.FindIDExclusive(id2), t.GetAt(0));

    // A detached database shows no rows but keeps them.
    db.DetachShareMemory();
    EXPECT_EQ(t.GetRecordCount(), 0);
    EXPECT_EQ(t.GetDataAddress(), nullptr);
    EXPECT_EQ(t.FindIDExclusive(id2), nullptr);
    EXPECT_LT(t.Insert(nullptr, 0, 1), 0);
    db.AttachShareMemory();
    EXPECT_EQ(t.GetRecordCount(), 2);

    CRtDataBase other;
    CRtTable sys;
    // The search is by table number alone and covers databases and system tables; other tells
    // where the table was found.
    EXPECT_EQ(m.FindTable(7, other, t), 1);
    EXPECT_EQ(other.GetDataBaseID(), 3u);
    EXPECT_EQ(m.FindTable(105, other, sys), 1);
    EXPECT_EQ(m.FindTable(8, other, sys), 0);
}

TEST_F(TableStoreTest, SaveAndLoadKeepRowsAndEncipherSecrets)
{
    {
        CRtdbManager m;
        CRtDataBase db;
        CRtTable t;
        Open(m, db, t);
        Thing a{};
        std::strcpy(a.name, "router-a");
        std::strcpy(a.secret, "S3cr3t-Word");
        a.count = 42;
        ASSERT_GT(t.Insert(&a), 0);
        ASSERT_TRUE(m.SaveData(0)) << m.GetLastError();
        // Saving clears the mark that the insert had set.
        EXPECT_FALSE(db.IsModified());
    }
    const std::string store = QXFileSystem::GetSystemDataFolder() + "test.rtdb";
    std::ifstream in(store, std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    // Finding the plain name proves that the row is in the raw file, without which the missing
    // secret below would prove nothing.
    EXPECT_NE(raw.str().find("router-a"), std::string::npos);
    EXPECT_EQ(raw.str().find("S3cr3t-Word"), std::string::npos) << "secret stored in the clear";

    CRtdbManager m;
    CRtDataBase db;
    CRtTable t;
    Open(m, db, t);
    ASSERT_EQ(t.GetRecordCount(), 1);
    const Thing* r = reinterpret_cast<const Thing*>(t.GetAt(0));
    EXPECT_STREQ(r->name, "router-a");
    EXPECT_STREQ(r->secret, "S3cr3t-Word");
    // The new manager never gave out an identifier itself, so it must have taken the next one from
    // the loaded rows; starting again at the first would give two rows the same one.
    EXPECT_EQ(r->count, 42);
    // Identifiers continue after the stored ones.
    EXPECT_EQ(t.Insert(nullptr), r->id + 1);

    // Reloading from the file drops what was not saved.
    EXPECT_TRUE(m.LoadAllCustomizedDB(0));
    // The row inserted above was never saved, so the count falls from 2 back to 1.
    EXPECT_EQ(t.GetRecordCount(), 1);

    // A store file whose record size differs from the definition is refused.
    std::string def = kDef;
    // Every field still fits into 60 bytes, so the definition itself is accepted and the refusal
    // comes from the stored size of 56.
    def.replace(def.find("Thing 56"), 8, "Thing 60");
    std::ofstream(defPath) << def;
    CRtdbManager changed;
    EXPECT_FALSE(changed.RtdbManagerInit(false, defPath));
    EXPECT_NE(changed.GetLastError().find("record size"), std::string::npos);
}

TEST_F(TableStoreTest, UserLoginMatchesNameWithoutCaseAndPasswordExactly)
{
    CRtdbManager m;
    CRtDataBase db;
    CRtTable t;
    Open(m, db, t);
    CRtTable accounts;
    ASSERT_EQ(m.GetSystemTable(accounts, 105), 1);
    // Laid out as the Account table: name at 4, password at 20. The identifier stays 0 because the
    // table assigns it.
    char row[40] = {};
    std::strcpy(row + 4, "Alice");
    std::strcpy(row + 20, "Pw");
    ASSERT_GT(accounts.Insert(row), 0);
    EXPECT_TRUE(m.IsSysTableModified());

    // The refusals cover a password in the wrong case, an unknown name, and empty input, which
    // must not match anything.
    EXPECT_FALSE(m.UserLogin("alice", "pw"));
    EXPECT_FALSE(m.UserLogin("bob", "Pw"));
    EXPECT_FALSE(m.UserLogin("", ""));
    EXPECT_TRUE(m.UserLogin("ALICE", "Pw"));
    // The user is reported as spelled in the table, not as typed at login.
    EXPECT_EQ(m.GetLoginUser(), "Alice");
    m.UserLogout();
    EXPECT_EQ(m.GetLoginUser(), "");
}

TEST_F(TableStoreTest, TextImportIsAllOrNothing)
{
    CRtdbManager m;
    CRtDataBase db;
    CRtTable t;
    Open(m, db, t);
    const std::string good = home + "/good.txt", bad = home + "/bad.txt";
    // The columns follow the fields without the identifier, which the table gives. The two lines
    // also cover both kinds of line end and an empty time.
    std::ofstream(good) << "one;x;1;2024-1-2 3:4:5\r\ntwo;y;2;\n";
    std::ofstream(bad) << "three;z;3;\nfour;w;notanumber;\n";

    ASSERT_TRUE(m.LoadSomeData(3, 7, good.c_str(), false, ';')) << m.GetLastError();
    ASSERT_EQ(t.GetRecordCount(), 2);
    const Thing* r = reinterpret_cast<const Thing*>(t.GetAt(0));
    EXPECT_STREQ(r->name, "one");
    EXPECT_EQ(r->count, 1);
    // The first line is good and the second has no number in the count column; a count still at 2
    // shows that "three" was not kept either.
    EXPECT_FALSE(m.LoadSomeData(3, 7, bad.c_str(), true, ';'));
    EXPECT_EQ(t.GetRecordCount(), 2);
    // With true the rows are added to those present: 2 + 2 = 4 is more than the 3 the table holds.
    EXPECT_FALSE(m.LoadSomeData(3, 7, good.c_str(), true, ';')) << "would pass the capacity";
    // With false the rows would be replaced, yet a file that can't be opened must leave the old
    // ones in place.
    EXPECT_FALSE(m.LoadSomeData(3, 7, (home + "/missing").c_str(), false, ';'));
    EXPECT_EQ(t.GetRecordCount(), 2);
}

TEST(RtdbTimeTest, ReadsAndWritesTimeTexts)
{
    platform::SYSTEMTIME st;
    // Leading zeros are accepted on reading but not written, so the text comes back shorter.
    ASSERT_TRUE(ReadTime("2024-3-07 9:05:00", st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 7);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(WriteTime(st), "2024-3-7 9:5:0");
    // Kept to show that no failed read below changes a single member.
    const platform::SYSTEMTIME before = st;
    // In turn: no numbers, only three of six, a month above 12, a year that is no number, and an
    // hour above 23.
    for (const char* bad : {"", "2024-3-7", "2024-13-1 0:0:0", "x-1-1 0:0:0", "2024-1-1 25:0:0"})
        EXPECT_FALSE(ReadTime(bad, st)) << bad;
    EXPECT_FALSE(ReadTime(nullptr, st));
    EXPECT_EQ(st, before);
}

// Secrets written with another key do not load as blanks (a later save would
// overwrite them): the load fails and the store file stays as it was.
TEST_F(TableStoreTest, SecretsOfAnotherKeyFailTheLoadAndKeepTheFile)
{
    {
        CRtdbManager m;
        CRtDataBase db;
        CRtTable t;
        Open(m, db, t);
        Thing a{};
        std::strcpy(a.name, "router-a");
        std::strcpy(a.secret, "S3cr3t-Word");
        ASSERT_GT(t.Insert(&a), 0);
        ASSERT_TRUE(m.SaveData(0)) << m.GetLastError();
    }
    const std::string store = QXFileSystem::GetSystemDataFolder() + "test.rtdb";
    // The file is read as bytes before the key changes, to be compared after the failed load.
    std::ifstream in(store, std::ios::binary);
    std::stringstream before;
    before << in.rdbuf();
    in.close();

    // Another installation: a fresh key.
    ASSERT_TRUE(fs::remove(QXFileSystem::GetSystemConfFolder() + "ferranox.key"));
    // Removing the key file is not enough while the old key may still be held in memory; with it
    // the secrets would decipher and the load would succeed.
    QXDes::ResetKey();
    std::string probe;
    ASSERT_TRUE(QXDes::Encrypt("x", probe)); // makes the new key

    CRtdbManager m;
    // The rows themselves are intact and of the right size, so the message must name deciphering
    // as the cause.
    EXPECT_FALSE(m.RtdbManagerInit(false, defPath));
    EXPECT_NE(m.GetLastError().find("decipher"), std::string::npos) << m.GetLastError();
    std::ifstream again(store, std::ios::binary);
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_EQ(after.str(), before.str());
}
