#pragma once
// An output stream that replaces a file as a whole: what is written collects
// in memory and goes to the file through ReplaceFileText at close() (or when
// the stream is destroyed), so a program killed while it writes leaves the
// old file, never a part of the new one.
#include <sstream>
#include <string>

namespace platform {

class ReplacingFile : public std::ostringstream {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes the file once; afterwards the stream's fail() tells whether it
    // was written, and error() why not.
    void close();
    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
    bool m_closed = false;
};

} // namespace platform
