#pragma once
// Each store test runs in a fresh FERRANOX_HOME with the store's definition
// file in the system resource folder, an open workspace and project, and a
// network model built in code that the store reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "netlattice/Netlattice.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

// A port of the model with its bandwidth, MIB index and status number.
inline std::unique_ptr<SwitchPort> Port(const std::string& name, int bandwidth, int mibIndex, int status)
{
    auto p = std::make_unique<SwitchPort>(name);
    p->speed = bandwidth;
    p->mibIndex = mibIndex;
    p->liveStatus = status;
    return p;
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "netlattice-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        ResetSingletons();
        fs::create_directories(home + "/system/resource");
        fs::copy_file(std::string(FERRANOX_SOURCE_DIR) + "/netlattice/resource/netlattice.def",
                      home + "/system/resource/netlattice.def");
        workspace = home + "/ws/";
        project = home + "/proj/";
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        QXFileSystem::Instance()->SetCurrentProjectFolder(project);
        model = std::make_unique<GlobalNetworkInfo>();
        GlobalNetworkInfo::setInstance(model.get());
    }
    void TearDown() override
    {
        Netlattice::Release();
        GlobalNetworkInfo::setInstance(nullptr);
        model.reset();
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

    // A row of a system table, inserted as given (the table gives the ID).
    template <typename Row>
    Row* AddSystemRow(unsigned table, const Row& row)
    {
        CRtTable t;
        EXPECT_EQ(Store().GetSystemTable(t, table), 1);
        const int id = t.Insert(&row, 0);
        EXPECT_GT(id, 0);
        return reinterpret_cast<Row*>(t.FindIDExclusive(id));
    }

    void WriteFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string home, workspace, project;
    std::unique_ptr<GlobalNetworkInfo> model;
};
