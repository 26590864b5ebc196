#pragma once
// Whole-file text helpers shared by every reader and writer of the system's
// own files.
#include <istream>
#include <string>

namespace platform {

// Reads the whole file; false when it cannot be opened or read, or is a folder.
bool ReadFileText(const std::string& path, std::string& text);

// Reads one line without its line end (LF or CR LF); false at the end.
bool GetLineNoCr(std::istream& in, std::string& line);

// Replaces the file's content as a whole: a temporary file beside it is
// written, synced and renamed over it, so a failure never leaves half a file
// and keeps the old one. A replaced file keeps its mode; a new one gets 0644.
// On failure error (when given) says why. Temporary files that a killed
// writer of the same file left behind are removed first.
bool ReplaceFileText(const std::string& path, const std::string& text, std::string* error = nullptr);

// ReplaceFileText for text written in parts: the parts go to the temporary
// file as they come, and Commit renames it over the file. A replacement
// destroyed uncommitted, or one whose write failed, leaves the old file.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Write(const std::string& text);
    // The temporary file, for a writer that opens it by name (empty when it
    // could not be made). It takes the old file's place at Commit.
    const std::string& TemporaryPath() const { return m_temp; }
    // False (with error, when given, saying why) when any step failed.
    bool Commit(std::string* error = nullptr);

private:
    std::string m_path;
    std::string m_temp;
    std::string m_error;
    int m_fd = -1;
    std::size_t m_written = 0;
};

// Creates the file with the given mode and content only when it does not
// exist yet, and never leaves it partly written: the text goes to a synced
// temporary file that is then linked into place. False with errno EEXIST
// (and error set) when the file is already there.
bool CreateFileText(const std::string& path, const std::string& text, unsigned mode, std::string* error = nullptr);

// Removes the temporary files of ReplaceFileText and CreateFileText for path
// whose writer has gone (a writer holds a lock on its temporary file while
// it writes). The number removed.
int RemoveStaleTemporaries(const std::string& path);

} // namespace platform
