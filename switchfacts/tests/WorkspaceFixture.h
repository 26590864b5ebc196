/*
 * Builds and removes the surroundings of a test. SetUp makes the home folder, drops singletons
 * left from an earlier test, opens the database and publishes the workspace record; TearDown
 * undoes this in reverse. The record and the database are members of the fixture, and the rest of
 * the program reaches them through pointers, so those pointers have to be withdrawn before the
 * fixture goes. A derived fixture calls this SetUp before its own steps and this TearDown after
 * them.
 */
#pragma once
// Each test runs in a fresh temporary home (FERRANOX_HOME) with an open
// workspace: its folder, its SQLite database with the access-setting tables,
// and the current-workspace record pointing at both.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/StlHelper.h"
#include "switchfacts/DeviceSettingTables.h"
#include "switchfacts/IdManager.h"

class WorkspaceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "switchfacts-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the template has to be a writable string.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        // Comes after the variable is set, so that singletons created from here on find the new
        // home.
        ResetSingletons();
        workspace = home + "/workspace/";
        std::filesystem::create_directories(workspace + "DeviceInfo");
        std::filesystem::create_directories(workspace + "Config");
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        ASSERT_TRUE(db.Open(workspace + "workspace.db"));
        ASSERT_TRUE(DeviceSettingTables::Create(&db));
        info.SetAdoDB(&db);
        info.SetFolder(workspace);
        SetCurrBaselineInfo(&info);
        IdManager::reset();
        QXLastError::Clear();
    }

    void TearDown() override
    {
        // Withdrawn before the database closes, so that nobody reaches a closed one through the
        // record.
        SetCurrBaselineInfo(nullptr);
        db.Close();
        ResetSingletons();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(home);
    }

    static void ResetSingletons()
    {
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
    }

    // Closes the workspace database: saves must fall back to files.
    void CloseDatabase() { info.SetAdoDB(nullptr); }

    std::string DevInfoFolder() const { return workspace + "DeviceInfo/"; }

public:
    static std::string Read(const std::string& path)
    {
        // Binary mode keeps CR LF as it is. A file that does not open gives an empty text.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

protected:
    // A fixture text with each "{{cipher:clear}}" enciphered with this
    // home's key.
    static std::string Fixture(const std::string& name)
    {
        std::string text = Read(std::string(FERRANOX_TEST_DATA) + "/" + name);
        for (std::size_t at; (at = text.find("{{cipher:")) != std::string::npos;) {
            const std::size_t end = text.find("}}", at);
            // The opening mark is 9 characters long, and the 2 added below takes in the closing
            // braces.
            const std::string clear = text.substr(at + 9, end - at - 9);
            text.replace(at, end + 2 - at, QXDes::SimpleEncrypt(clear));
        }
        return text;
    }

    static std::string LastError() { return QXLastError::GetQXError()->GetStr(); }

    std::string home;
    std::string workspace;
    CAdoSqlEx db;
    QXBaselineInfo info;
};
