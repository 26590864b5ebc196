#include <cstdlib>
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
        std::string tmpl = (fs::temp_directory_path() / "rtdbfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        defPath = home + "/kept.def";
        std::ofstream(defPath) << kDef;
        store = QXFileSystem::GetSystemDataFolder() + "kept.rtdb";
        fs::create_directories(fs::path(store).parent_path());
    }
    void TearDown() override
    {
        ::unsetenv("FERRANOX_HOME");
        QXFileSystem::Destroy();
        QXDes::ResetKey();
        fs::remove_all(home);
    }

    std::string home, defPath, store;
};

} // namespace

// A store file that cannot be read is an error, not an empty store: reading it
// as empty would let the next save overwrite what it holds.
TEST_F(RtdbFileTest, UnreadableStoreFileFailsAndIsLeftAsItWas)
{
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
        const std::string before = ReadAll(store);

        CRtdbManager m;
        EXPECT_FALSE(m.RtdbManagerInit(false, defPath)) << c.what;
        EXPECT_NE(m.GetLastError().find("store file"), std::string::npos) << c.what << ": " << m.GetLastError();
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
        ASSERT_TRUE(db.ExecuteScript("CREATE TABLE other(x INTEGER);"));
    }
    CRtdbManager m;
    ASSERT_TRUE(m.RtdbManagerInit(false, defPath)) << m.GetLastError();
    ASSERT_EQ(m.AttachShareMemory(), 1);
    CRtDataBase db;
    CRtTable t;
    ASSERT_EQ(m.GetDataBaseFromID(db, 3), 1);
    db.AttachShareMemory();
    ASSERT_EQ(db.GetDBTableFromID(t, 7), 1);
    EXPECT_EQ(t.GetRecordCount(), 0);
}
