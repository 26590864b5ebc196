/*
 * Gives each test a current user and a task folder under the fixture's root, with helpers for
 * paths and expected texts.
 */
#pragma once
// A fresh temporary folder for task files, beside FERRANOX_HOME.
#include <string>

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/tests/FerranoxHomeFixture.h"

class TaskFolderTest : public FerranoxHomeFixture {
protected:
    void SetUp() override
    {
        FerranoxHomeFixture::SetUp();
        // A fatal failure ends only the base SetUp; going on would build on an unprepared root.
        if (HasFatalFailure())
            return;
        QXFileSystem::SetCurrentUser("tester");
        folder = root + "/tasks";
        std::filesystem::create_directories(folder);
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static std::string Golden(const std::string& name) { return Read(std::string(FERRANOX_TEST_DATA) + "/tasks/" + name); }

    std::string folder;
};
