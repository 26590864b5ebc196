#pragma once
// Shared by the harnesses: the input as text, a private home folder for the
// program's folders and key file, and a scratch file for readers that take a
// path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A temporary FERRANOX_HOME made once per process and removed at its end,
// so that no harness touches the user's settings or key file.
inline const std::string& Home()
{
    struct Folder {
        Folder()
        {
            path = (std::filesystem::temp_directory_path() / "ferranox-fuzz-XXXXXX").string();
            if (!::mkdtemp(path.data()))
                std::abort();
            ::setenv("FERRANOX_HOME", path.c_str(), 1);
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    };
    static const Folder home;
    return home.path;
}

// Writes the input to a file named name in the home folder and gives its path.
inline std::string File(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = Home() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

// A broken promise of a reader: stops the run so the input is kept.
inline void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace fuzz
