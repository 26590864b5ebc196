/*
 * Gives a test files on disk without any cleaning up of its own. write and file both return full
 * paths, which can be handed straight to the code under test or to read.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X in place, so it needs a writable string. If it fails, m_path
        // stays empty and the destructor removes nothing.
        std::string tmpl = (std::filesystem::temp_directory_path() / "basekit-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) m_path = made;
    }
    ~ScratchFolder()
    {
        // With an error code remove_all reports a failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // Two copies would both remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string p = file(name);
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        // The temporary stream closes at the end of this statement, so the content is in the file
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
};
