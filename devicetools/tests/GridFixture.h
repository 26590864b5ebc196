/*
 * Gives each test a store of its own, reached through process-wide singletons. SetUp drops the
 * singletons, makes a new home and then asks for the store, while TearDown drops them again before
 * the folder is deleted. The helpers open a system table through a local CRtTable and work on its
 * rows.
 */
#pragma once
// A fresh FERRANOX_HOME with the store's definition file and the grid's
// settings, the store made from them, and a few access rows.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "devicetools/tests/StoreHome.h"
#include "netlattice/Netlattice.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the new home is made, so that no singleton left by an earlier test is still
        // in use when the store is asked for.
        ResetSingletons();
        home = MakeStoreHome("devicetools-grid");
        ASSERT_FALSE(home.empty());
        ASSERT_TRUE(Store().IsInitialized());
    }
    void TearDown() override
    {
        ResetSingletons();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(home);
    }
    static void ResetSingletons()
    {
        Netlattice::Release();
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
    }
    Netlattice& Store() { return *Netlattice::Instance(); }

    void SetSetting(const std::string& section, const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(CConf("fix_Rtdb.ini").SetValue(section, key, value));
    }

    int AddLogin(const char* name, int group, const char* user, const char* password)
    {
        SYSTEM_TelnetInfo row{};
        // The row starts zeroed and at most size minus one characters are copied, so each string
        // stays terminated and a longer one is cut.
        std::strncpy(row.Name, name, sizeof row.Name - 1);
        row.Group = group;
        std::strncpy(row.UserName, user, sizeof row.UserName - 1);
        std::strncpy(row.Password, password, sizeof row.Password - 1);
        CRtTable t;
        EXPECT_EQ(Store().GetSystemTable(t, 102), 1);
        return t.Insert(&row, 0);
    }
    SYSTEM_TelnetInfo* Login(int id)
    {
        CRtTable t;
        Store().GetSystemTable(t, 102);
        return reinterpret_cast<SYSTEM_TelnetInfo*>(t.FindIDExclusive(id));
    }
    int RecordCount(unsigned table)
    {
        CRtTable t;
        Store().GetSystemTable(t, table);
        return t.GetRecordCount();
    }

    std::string home;
};
