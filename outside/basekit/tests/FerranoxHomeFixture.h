#pragma once
// Runs each test with FERRANOX_HOME set to a fresh folder below a temporary
// root (removed with everything in it at the end), and with the settings
// singletons rebuilt around it. Other libraries' test fixtures build on it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"

class FerranoxHomeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ferranox-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        home = root + "/home";
        std::filesystem::create_directories(home);
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        ::unsetenv("FERRANOX_HOME");
        std::filesystem::remove_all(root);
    }
    static void Reset()
    {
        CGlobalSet::Destroy();
        QXFileSystem::Destroy();
        QXDes::ResetKey();
    }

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

    std::string root; // the temporary folder
    std::string home; // FERRANOX_HOME, below root
};
