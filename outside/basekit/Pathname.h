#pragma once
// Path texts and a few file operations. The text helpers accept '/' and '\\'
// as separators (paths from the original platform's files use '\\') and do
// not touch the disk; the file operations do.
#include <string>
#include <vector>

class Pathname {
public:
    // Full paths of the entries of a folder (files and folders, without "."
    // and ".."), sorted by name; empty for a missing folder.
    static std::vector<std::string> dirContents(const std::string& dir);
    // "a/b.config" -> ".config"; "" without an extension. Dots of folders do not count.
    static std::string fileExt(const std::string& path);
    // "a/b.config" -> "b.config".
    static std::string file(const std::string& path);
    // "a/b.config" -> "b".
    static std::string fileBase(const std::string& path);
    // "a/b/c.txt" -> "a/b/" (with the separator); "" without a folder.
    static std::string dir(const std::string& path);
    // "a/b/c.txt" -> "a/b" (without the separator).
    static std::string dirComp(const std::string& path);
    // "a" + "b" -> "a/b", with one separator between.
    static std::string join(const std::string& dir, const std::string& name);

    static bool exists(const std::string& path);
    static bool isDir(const std::string& path);

    // Copies a file to dst (into dst when dst is a folder), or a folder's
    // contents into the folder dst (created when missing; sub-folders only with
    // recursive). Without overwrite an existing target file is kept and the
    // answer is false. True only when everything was copied.
    static bool copyFile(const std::string& src, const std::string& dst, bool overwrite, bool recursive);
};
