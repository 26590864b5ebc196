#pragma once
// ZIP archives over libzip: create one and add files and folder trees, or
// open one read-only, count its entries and extract them with their stored
// paths. Extraction never writes outside its target folder: an entry whose
// path is absolute or climbs out with "..", and a link whose target could
// lead out, is skipped and named in the report.
//
// Changes to a created archive are written by close(); an archive that is
// destroyed without close() is discarded, so no half-made archive is left.
#include <string>
#include <vector>

struct zip;

namespace platform {

struct ZipSkippedEntry {
    std::string name;
    std::string reason;
};

struct ZipExtractReport {
    bool ok = false;            // every entry extracted or skipped as unsafe
    int extracted = 0;          // entries written (files, folders, links)
    std::vector<ZipSkippedEntry> skipped;
    std::string error;          // why !ok
};

class ZipArchive {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // A new, empty archive at path (an existing file is replaced on close).
    bool create(const std::string& path);
    // An existing archive, read-only; a damaged or non-ZIP file is an error.
    bool open(const std::string& path);
    bool isOpen() const { return archive_ != nullptr; }

    // Adds one file under entryName ('\' is written as '/').
    bool addFile(const std::string& sourcePath, const std::string& entryName);
    // Adds a folder entry, and with addFolderTree every folder and file below
    // sourceFolder under entryPrefix ("" puts them at the top of the archive).
    bool addFolder(const std::string& entryName);
    bool addFolderTree(const std::string& sourceFolder, const std::string& entryPrefix);

    // -1 when no archive is open.
    long entryCount() const;
    std::string entryName(long index) const;

    // Extracts every entry in archive order below targetFolder (created when
    // missing). Stops at the first entry that cannot be read or written.
    ZipExtractReport extractAll(const std::string& targetFolder);

    // Writes a created archive (with no entries, an empty archive); closes an
    // opened one. False with error() when it cannot be written: the path then
    // keeps what it held before.
    bool close();
    // Drops the archive without writing it.
    void discard();

    const std::string& error() const { return error_; }

private:
    bool setLibError(const std::string& what);

    zip* archive_ = nullptr;
    bool writable_ = false;
    std::string path_;
    std::string error_;
};

} // namespace platform
