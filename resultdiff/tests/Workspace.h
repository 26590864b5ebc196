#pragma once
// A workspace in a fresh temporary folder (FERRANOX_HOME points there too),
// with helpers that write a data set's per-device files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "outside/basekit/QXFileSystem.h"

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "resultdiff-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        ::setenv("FERRANOX_HOME", (root + "/home").c_str(), 1);
        QXFileSystem::Destroy();
        workspace = root + "/ws/";
        std::filesystem::create_directories(workspace);
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
    }
    void TearDown() override
    {
        QXFileSystem::Destroy();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(root);
    }

    // <workspace>/Live/<dataSet>/<sub>/<file>
    std::string DataFile(const std::string& dataSet, const std::string& sub, const std::string& file) const
    {
        return workspace + "Live/" + dataSet + "/" + sub + "/" + file;
    }
    std::string Write(const std::string& path, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string WriteData(const std::string& dataSet, const std::string& sub, const std::string& file,
                          const std::string& text) const
    {
        return Write(DataFile(dataSet, sub, file), text);
    }
    // A folder where a file is expected: it exists but cannot be read as one.
    std::string MakeUnreadable(const std::string& dataSet, const std::string& sub, const std::string& file) const
    {
        const std::string path = DataFile(dataSet, sub, file);
        std::filesystem::create_directories(path);
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string root;
    std::string workspace;
};
