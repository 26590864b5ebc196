#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes.
#include <string>

namespace platform::testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

    // Writes a file below the folder (parent folders made); false on failure.
    bool write(const std::string& name, const std::string& content) const;
    // The whole content of a file below the folder; empty when unreadable.
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

} // namespace platform::testsupport
