#pragma once
// A fresh temporary folder for task files (FERRANOX_HOME points below it),
// removed with everything in it at the end of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "outside/basekit/QXFileSystem.h"

class TaskFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tasks-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        ::setenv("FERRANOX_HOME", (root + "/home").c_str(), 1);
        QXFileSystem::Destroy();
        QXFileSystem::SetCurrentUser("tester");
        folder = root + "/tasks";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        QXFileSystem::Destroy();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(root);
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static std::string Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& path)
    {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
    static std::string Golden(const std::string& name) { return Read(std::string(FERRANOX_TEST_DATA) + "/tasks/" + name); }

    std::string root;
    std::string folder;
};
