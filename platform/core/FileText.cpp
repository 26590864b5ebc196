#include "platform/core/FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool ReadFileText(const std::string& path, std::string& text)
{
    if (path.empty())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    // One byte more than the size, so that the end shows in the first read;
    // a file that grows meanwhile (or tells no size) is read on.
    std::string read(ok && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
    std::size_t used = 0;
    while (ok) {
        if (used == read.size())
            read.resize(read.size() * 2);
        const ssize_t n = ::read(fd, read.data() + used, read.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok)
        return false;
    read.resize(used);
    text = std::move(read);
    return true;
}

bool GetLineNoCr(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

namespace {

struct TempName {
    std::string dir;     // with its trailing '/', or "" for the working folder
    std::string prefix;  // "." + file name + "."
};

TempName tempNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), "." + path + "."};
    return {path.substr(0, slash + 1), "." + path.substr(slash + 1) + "."};
}

bool fail(std::string* error, const char* what, const std::string& path, int err)
{
    if (error)
        *error = std::string(what) + " \"" + path + "\": " + std::strerror(err);
    errno = err;
    return false;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A renamed or linked file is only durable once its folder is synced too.
void syncFolder(const std::string& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A locked temporary file beside path, empty; its name in temp. The lock
// tells RemoveStaleTemporaries of another writer that it is in use.
int openTemporary(const std::string& path, unsigned mode, std::string& temp, std::string* error)
{
    const TempName t = tempNameOf(path);
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        temp = t.dir + t.prefix + "XXXXXX";
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) {
            fail(error, "cannot create a file beside", path, errno);
            return -1;
        }
        // Another writer's clean-up may have taken the file between its
        // creation and the lock: then it is unlinked, and we start again.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        fail(error, "cannot create a file beside", path, EAGAIN);
        return -1;
    }
    ::fchmod(fd, mode);
    return fd;
}

// The temporary file of openTemporary, written and synced.
int writeTemporary(const std::string& path, const std::string& text, unsigned mode, std::string& temp,
                   std::string* error)
{
    const int fd = openTemporary(path, mode, temp, error);
    if (fd < 0)
        return -1;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        fail(error, "cannot write", path, err);
        return -1;
    }
    return fd;
}

// Syncs the written temporary file and renames it over path.
bool renameTemporary(const std::string& path, int fd, const std::string& temp, std::string* error)
{
    if (::fsync(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        return fail(error, "cannot write", path, err);
    }
    ::close(fd);
    syncFolder(tempNameOf(path).dir);
    return true;
}

unsigned modeToKeep(const std::string& path)
{
    // A replaced file keeps its own mode.
    struct stat old {};
    return ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
}

} // namespace

int RemoveStaleTemporaries(const std::string& path)
{
    if (path.empty())
        return 0;
    const TempName t = tempNameOf(path);
    DIR* dir = ::opendir(t.dir.empty() ? "." : t.dir.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() != t.prefix.size() + 6 || name.compare(0, t.prefix.size(), t.prefix) != 0)
            continue;
        const std::string full = t.dir + name;
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st {};
        // Only a regular file of ours whose writer holds no lock any more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

bool ReplaceFileText(const std::string& path, const std::string& text, std::string* error)
{
    FileReplacement file(path);
    const bool written = file.Write(text);
    // A failed write has closed the file: Commit then reports why.
    return file.Commit(error) && written;
}

FileReplacement::FileReplacement(std::string path) : m_path(std::move(path))
{
    if (m_path.empty()) {
        m_error = "no file name";
        return;
    }
    RemoveStaleTemporaries(m_path);
    m_fd = openTemporary(m_path, modeToKeep(m_path), m_temp, &m_error);
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0) {
        ::unlink(m_temp.c_str());
        ::close(m_fd);
    }
}

namespace {
constexpr std::size_t kEarlyWriteback = std::size_t{256} << 10;
} // namespace

bool FileReplacement::Write(const std::string& text)
{
    if (m_fd < 0)
        return false;
    if (!writeAll(m_fd, text)) {
        const int err = errno;
        ::unlink(m_temp.c_str());
        ::close(m_fd);
        m_fd = -1;
        fail(&m_error, "cannot write", m_path, err);
        return false;
    }
    // The disk starts on a large part while the writer goes on, so that the
    // sync at Commit waits for the last parts only (a hint: its failure
    // changes nothing).
    if (text.size() >= kEarlyWriteback)
        ::sync_file_range(m_fd, static_cast<off_t>(m_written), static_cast<off_t>(text.size()),
                          SYNC_FILE_RANGE_WRITE);
    m_written += text.size();
    return true;
}

bool FileReplacement::Commit(std::string* error)
{
    const int fd = m_fd;
    m_fd = -1;
    if (fd < 0 || !renameTemporary(m_path, fd, m_temp, &m_error)) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

bool CreateFileText(const std::string& path, const std::string& text, unsigned mode, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no file name";
        return false;
    }
    RemoveStaleTemporaries(path);
    std::string temp;
    const int fd = writeTemporary(path, text, mode, temp, error);
    if (fd < 0)
        return false;
    // link() never replaces: the first of two creators wins, and the file
    // appears whole or not at all.
    const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
    const int err = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    if (!linked)
        return fail(error, err == EEXIST ? "file exists" : "cannot create", path, err);
    syncFolder(tempNameOf(path).dir);
    return true;
}

} // namespace platform
