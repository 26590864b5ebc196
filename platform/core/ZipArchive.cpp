/*
 * Builds ZIP archives through libzip and unpacks them below a target folder. An object holds at
 * most one archive: create() makes it writable and open() read-only, and both first drop whatever
 * was held. Added files are only registered with libzip, and their data is written in close().
 * Extraction takes the entries in order, checks each stored path and link target before touching
 * the disk, and either skips an entry with a reason or stops with an error. Failing calls leave
 * their message in error_.
 */
#include "platform/core/ZipArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::size_t kMaxLinkTarget = 4096;

// For the bare codes that zip_open and zip_fclose hand back, when there is no handle left to ask
// for a text. The text is copied before zip_error_fini releases the error it belongs to.
std::string libErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string slashes(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The components of a stored path, or a reason why it must not be extracted.
bool safeComponents(const std::string& stored, std::vector<std::string>& parts, std::string& reason)
{
    // Backslashes count as separators here, so "..\x" is caught by the same test as "../x".
    const std::string name = slashes(stored);
    if (name.empty()) {
        reason = "empty name";
        return false;
    }
    // A drive prefix counts as absolute too: "C:x" is refused although it has no slash after the
    // colon.
    if (name[0] == '/' || (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))) {
        reason = "absolute path";
        return false;
    }
    std::size_t start = 0;
    // The bound includes name.size(), where substr still yields an empty part. "a//./b/" thus
    // gives "a" and "b", as empty and "." parts are dropped.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside. No later step has
        // to resolve a path to judge it.
        if (part == "..") {
            reason = "path leads outside the target folder";
            return false;
        }
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    // Names such as "." or "./" end up without a component and would otherwise stand for the
    // target folder itself.
    if (parts.empty()) {
        reason = "empty name";
        return false;
    }
    return true;
}

// A link target that only ever goes down from the link's own folder: with
// every extracted link so, no chain of links can lead outside the target.
bool isDownwardLink(const std::string& target)
{
    std::vector<std::string> parts;
    std::string reason;
    // The link is made from the raw target, so it must mean the same there as in the check: a
    // backslash is no separator to symlink(), and a NUL would cut the target short. "lib/x"
    // passes; "../x", "/x" and an empty target do not.
    return target.find('\\') == std::string::npos && target.find('\0') == std::string::npos
           && safeComponents(target, parts, reason);
}

// A valid archive without entries: only the end-of-central-directory record.
bool writeEmptyArchive(const std::string& path)
{
    // The 18 bytes not listed are zero, which makes the entry counts, directory size and offset,
    // and comment length all zero.
    static constexpr char record[22] = {'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(record, sizeof record);
    out.close();
    return static_cast<bool>(out);
}

} // namespace

ZipArchive::~ZipArchive() { discard(); }

// Reads the message out of archive_, so it has to run before discard() on a failing path. It
// returns false so that callers can return its result directly.
bool ZipArchive::setLibError(const std::string& what)
{
    error_ = what + ": " + (archive_ ? zip_strerror(archive_) : "no archive");
    return false;
}

bool ZipArchive::create(const std::string& path)
{
    discard();
    error_.clear();
    int code = 0;
    // ZIP_TRUNCATE makes libzip ignore what an existing file holds; nothing is written at the path
    // until close().
    archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        error_ = "Cannot create the archive " + path + ": " + libErrorText(code);
        return false;
    }
    writable_ = true;
    path_ = path;
    return true;
}

bool ZipArchive::open(const std::string& path)
{
    discard();
    error_.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error_ = "The archive " + path + " does not exist";
        return false;
    }
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on opening, so an archive whose records contradict
    // each other fails here and not halfway through an extraction.
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        error_ = "Cannot open the archive " + path + ": " + libErrorText(code);
        return false;
    }
    writable_ = false;
    path_ = path;
    return true;
}

bool ZipArchive::addFile(const std::string& sourcePath, const std::string& entryName)
{
    if (!archive_ || !writable_) {
        error_ = "No archive is being created";
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) {
        error_ = "Cannot add " + sourcePath + ": not a readable file";
        return false;
    }
    if (::access(sourcePath.c_str(), R_OK) != 0) {
        error_ = "Cannot add " + sourcePath + ": " + std::strerror(errno);
        return false;
    }
    const std::string name = slashes(entryName);
    // A name ending in '/' marks a folder in a ZIP archive, so file data cannot be stored under
    // one.
    if (name.empty() || name.back() == '/') {
        error_ = "Cannot add " + sourcePath + ": the entry needs a file name";
        return false;
    }
    // Offset 0 and length -1 take the whole file. The source is read when the archive is written,
    // so the file has to stay in place until close().
    zip_source_t* source = zip_source_file(archive_, sourcePath.c_str(), 0, -1);
    if (!source)
        return setLibError("Cannot add " + sourcePath);
    // On success the archive owns the source; only after a failure must it be freed here. Freeing
    // it in both cases would release it twice.
    if (zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return setLibError("Cannot add " + sourcePath);
    }
    return true;
}

bool ZipArchive::addFolder(const std::string& entryName)
{
    if (!archive_ || !writable_) {
        error_ = "No archive is being created";
        return false;
    }
    std::string name = slashes(entryName);
    // zip_dir_add puts the closing '/' on itself, so "docs" and "docs/" give the same entry. A
    // name of slashes alone becomes empty and is refused below.
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    if (name.empty()) {
        error_ = "A folder entry needs a name";
        return false;
    }
    if (zip_dir_add(archive_, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return setLibError("Cannot add the folder " + name);
    return true;
}

bool ZipArchive::addFolderTree(const std::string& sourceFolder, const std::string& entryPrefix)
{
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec)) {
        error_ = "Cannot add " + sourceFolder + ": not a folder";
        return false;
    }
    std::string prefix = slashes(entryPrefix);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (!prefix.empty()) {
        if (!addFolder(prefix))
            return false;
        prefix += '/';
    }
    // Sorted, so that an archive of a tree is the same on every run.
    std::vector<fs::path> entries;
    // Both the constructor and increment() report through ec instead of throwing. The loop stops
    // at the first error, and the check after it turns that into a failure before anything below
    // the prefix is added.
    for (fs::recursive_directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        error_ = "Cannot read " + sourceFolder + ": " + ec.message();
        return false;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& p : entries) {
        // With the prefix "pkg/", the file a/b.txt below sourceFolder is stored as "pkg/a/b.txt".
        // Sorting has put each folder ahead of its contents.
        const std::string name = prefix + fs::relative(p, sourceFolder, ec).generic_string();
        if (fs::is_directory(p, ec)) {
            if (!addFolder(name))
                return false;
        } else if (fs::is_regular_file(p, ec)) {
            if (!addFile(p.string(), name))
                return false;
        }
    }
    return true;
}

long ZipArchive::entryCount() const
{
    return archive_ ? static_cast<long>(zip_get_num_entries(archive_, 0)) : -1;
}

std::string ZipArchive::entryName(long index) const
{
    if (!archive_ || index < 0)
        return {};
    // libzip returns null for an index past the end, which becomes an empty name.
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name ? name : "";
}

ZipExtractReport ZipArchive::extractAll(const std::string& targetFolder)
{
    ZipExtractReport report;
    // Puts the text in the report and in error_ alike. The report keeps ok false, along with the
    // count and skipped entries gathered so far; entries already extracted stay on disk.
    const auto fail = [&](const std::string& text) {
        report.error = text;
        error_ = text;
        return report;
    };
    if (!archive_)
        return fail("No archive is open");
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    if (ec || !fs::is_directory(targetFolder, ec))
        return fail("Cannot create the folder " + targetFolder);
    const fs::path root = fs::absolute(targetFolder, ec);

    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    std::vector<char> buffer(65536);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            return fail(std::string("Cannot read the entry names: ") + zip_strerror(archive_));
        const std::string name = rawName;
        std::vector<std::string> parts;
        std::string reason;
        if (!safeComponents(name, parts, reason)) {
            // An unsafe name does not end the run: it is reported, and ok can still become true.
            report.skipped.push_back({name, reason});
            continue;
        }
        fs::path dest = root;
        for (const std::string& part : parts)
            dest /= part;

        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        mode_t mode = 0;
        // Archives made on Unix keep the file mode in the upper 16 bits: 0x81A40000 shifted by 16
        // is 0100644, a regular file with mode 0644. For other systems mode stays 0, so the entry
        // is neither link nor folder by mode.
        if (zip_file_get_external_attributes(archive_, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
            mode = static_cast<mode_t>(attributes >> 16);
        const std::string stored = slashes(name);
        // back() needs a non-empty name, which safeComponents has already ensured. Either sign of
        // a folder is enough.
        const bool isFolder = stored.back() == '/' || S_ISDIR(mode);
        const bool isLink = S_ISLNK(mode);

        if (isFolder) {
            fs::create_directories(dest, ec);
            if (ec)
                return fail("Cannot create " + dest.string() + ": " + ec.message());
            ++report.extracted;
            continue;
        }
        // An archive may list a file without listing its folders, so the parents are made here.
        fs::create_directories(dest.parent_path(), ec);
        if (ec)
            return fail("Cannot create " + dest.parent_path().string() + ": " + ec.message());

        zip_file_t* in = zip_fopen_index(archive_, index, 0);
        if (!in)
            return fail("Cannot read " + name + ": " + zip_strerror(archive_));
        // An existing link in the way is replaced, never written through.
        if (fs::is_symlink(fs::symlink_status(dest, ec)))
            fs::remove(dest, ec);

        if (isLink) {
            std::string target;
            zip_int64_t n;
            // Ends at the end of the data (0), at an error (below 0) or once the target is too
            // long, so a huge entry marked as a link is not collected in memory. An overlong
            // target leaves n positive and is skipped below, not treated as a read error.
            while ((n = zip_fread(in, buffer.data(), buffer.size())) > 0 && target.size() <= kMaxLinkTarget)
                target.append(buffer.data(), static_cast<std::size_t>(n));
            const bool readOk = n >= 0;
            // The message belongs to the open entry and has to be copied before zip_fclose.
            const std::string readError = readOk ? "" : zip_file_strerror(in);
            zip_fclose(in);
            if (!readOk)
                return fail("Cannot read " + name + ": " + readError);
            if (target.size() > kMaxLinkTarget || !isDownwardLink(target)) {
                report.skipped.push_back({name, "link leads outside the target folder"});
                continue;
            }
            // symlink() does not replace an existing name. Asking symlink_status makes a dangling
            // link count as existing.
            if (fs::exists(fs::symlink_status(dest, ec)))
                fs::remove(dest, ec);
            if (::symlink(target.c_str(), dest.c_str()) != 0)
                return fail("Cannot create the link " + dest.string() + ": " + std::strerror(errno));
            ++report.extracted;
            continue;
        }

        // Set-id and sticky bits of a stored mode are never taken over.
        const mode_t fileMode = (mode & 0777) != 0 ? (mode & 0777) : 0644;
        const int fd = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, fileMode);
        if (fd < 0) {
            // Saved first, since zip_fclose may change errno before the message is built.
            const int err = errno;
            zip_fclose(in);
            return fail("Cannot write " + dest.string() + ": " + std::strerror(err));
        }
        std::string failure;
        zip_int64_t n;
        while (failure.empty() && (n = zip_fread(in, buffer.data(), buffer.size())) != 0) {
            if (n < 0) {
                failure = "Cannot read " + name + ": " + zip_file_strerror(in);
                break;
            }
            std::size_t done = 0;
            // write() may take fewer bytes than asked, so done advances until the whole block is
            // out. A call interrupted by a signal is simply repeated.
            while (done < static_cast<std::size_t>(n)) {
                const ssize_t w = ::write(fd, buffer.data() + done, static_cast<std::size_t>(n) - done);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    failure = "Cannot write " + dest.string() + ": " + std::strerror(errno);
                    // Leaves only the inner loop; the non-empty failure then ends the outer one.
                    break;
                }
                done += static_cast<std::size_t>(w);
            }
        }
        // Both closes run even after a failure, so neither handle leaks, and the first failure is
        // the one reported.
        const int closeCode = zip_fclose(in);
        if (failure.empty() && closeCode != 0)
            failure = "Cannot read " + name + ": " + libErrorText(closeCode);
        // Some file systems report a failed write only on closing, so the entry is not counted
        // before this succeeds.
        if (::close(fd) != 0 && failure.empty())
            failure = "Cannot write " + dest.string() + ": " + std::strerror(errno);
        if (!failure.empty()) {
            // A damaged entry leaves no half file behind.
            ::unlink(dest.c_str());
            return fail(failure);
        }
        ++report.extracted;
    }
    report.ok = true;
    return report;
}

bool ZipArchive::close()
{
    if (!archive_) {
        error_ = "No archive is open";
        return false;
    }
    if (!writable_) {
        discard();
        return true;
    }
    // libzip writes no file for an archive without entries.
    if (zip_get_num_entries(archive_, 0) == 0) {
        // discard() leaves path_ as it is, so the empty archive can still be written there.
        discard();
        if (!writeEmptyArchive(path_)) {
            error_ = "Cannot write the archive " + path_;
            return false;
        }
        return true;
    }
    if (zip_close(archive_) != 0) {
        // After a failed zip_close the handle is still valid: its message is read first, then it
        // is released.
        setLibError("Cannot write the archive " + path_);
        discard();
        return false;
    }
    // A successful zip_close has freed the handle. Left set, the pointer would be discarded a
    // second time by the destructor.
    archive_ = nullptr;
    writable_ = false;
    return true;
}

// May be called at any time, also with nothing open. It leaves error_ alone, so a message set just
// before it survives.
void ZipArchive::discard()
{
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    writable_ = false;
}

} // namespace platform
