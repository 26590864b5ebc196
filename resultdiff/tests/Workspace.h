#pragma once
// A workspace in a fresh temporary folder beside FERRANOX_HOME, with helpers
// that write a data set's per-device files.
#include <string>

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/tests/FerranoxHomeFixture.h"

class WorkspaceTest : public FerranoxHomeFixture {
protected:
    void SetUp() override
    {
        FerranoxHomeFixture::SetUp();
        if (HasFatalFailure())
            return;
        workspace = root + "/ws/";
        std::filesystem::create_directories(workspace);
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
    }

    // <workspace>/Live/<dataSet>/<sub>/<file>
    std::string DataFile(const std::string& dataSet, const std::string& sub, const std::string& file) const
    {
        return workspace + "Live/" + dataSet + "/" + sub + "/" + file;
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

    std::string workspace;
};
