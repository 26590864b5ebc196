/*
 * Answers settings from a copy of the file in memory, which Refresh compares with the disk before
 * each lookup. A change refreshes first, is made in that copy, and then Commit saves it and marks
 * the copy stale, so the next access loads the file again. Even the const readers may replace the
 * copy, so threads sharing one object need a lock of their own.
 */
#include "outside/basekit/CConf.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "outside/basekit/QXFileSystem.h"

CConf::CConf(const std::string& fileName) : m_path(ResolvePath(fileName))
{
    Refresh();
}

std::string CConf::ResolvePath(const std::string& fileName)
{
    // An empty name stays empty; otherwise it would resolve to the configuration folder itself.
    if (fileName.empty())
        return fileName;
    // Any '/' makes the name count as a path, so "./a.ini" is taken as given. The folder is joined
    // without a separator and must bring its own trailing '/'.
    std::string path = fileName.find('/') == std::string::npos
                           ? QXFileSystem::GetSystemConfFolder() + fileName
                           : fileName;
    return platform::IniFile::findNoCase(path);
}

void CConf::Refresh() const
{
    // The file is read again only when it changed on disk since the last read.
    struct stat st {};
    // -2 stands for a file that cannot be found. It differs from the initial -1, so the first call
    // loads in any case, yet a missing file is not loaded again at every read.
    long long stamp = -2, size = -2;
    unsigned long long inode = 0;
    if (::stat(m_path.c_str(), &st) == 0) {
        stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        size = static_cast<long long>(st.st_size);
        inode = static_cast<unsigned long long>(st.st_ino);
    }
    // The inode reveals a file replaced by another of equal size and time.
    if (stamp == m_stamp && size == m_size && inode == m_inode)
        return;
    m_ini.load(m_path);
    // These values were taken before the load, so a change made in between still differs at the
    // next call. They are kept after a failed load too: a bad file is tried again only once it
    // changes.
    m_stamp = stamp;
    m_size = size;
    m_inode = inode;
}

bool CConf::IsReadable() const
{
    Refresh();
    return !m_ini.loadFailed();
}

std::string CConf::GetStringValue(const std::string& section, const std::string& key,
                                  const std::string& def) const
{
    Refresh();
    return m_ini.getString(section, key, def);
}

int CConf::GetStringValue(const char* section, const char* key, char* buffer, int size,
                          const char* def) const
{
    if (!buffer || size <= 0)
        return 0;
    // The explicit strings select the other overload and turn null pointers into empty texts.
    std::string v = GetStringValue(std::string(section ? section : ""), std::string(key ? key : ""),
                                   std::string(def ? def : ""));
    // The cut counts bytes: with size 4, "abcdef" becomes "abc" and 3 is returned.
    if (v.size() > static_cast<std::size_t>(size) - 1)
        v.resize(static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, v.data(), v.size());
    buffer[v.size()] = '\0';
    return static_cast<int>(v.size());
}

int CConf::GetIntValue(const std::string& section, const std::string& key, int def) const
{
    Refresh();
    return m_ini.getInt(section, key, def);
}

bool CConf::GetBoolValue(const std::string& section, const std::string& key, bool def) const
{
    Refresh();
    return m_ini.getBool(section, key, def);
}

bool CConf::HasKey(const std::string& section, const std::string& key) const
{
    Refresh();
    return m_ini.hasKey(section, key);
}

std::vector<std::string> CConf::GetIniSectionAllKey(const std::string& section) const
{
    Refresh();
    return m_ini.keys(section);
}

int CConf::GetIniSectionAllKey(const std::string& section, std::vector<std::string>& keys) const
{
    keys = GetIniSectionAllKey(section);
    return static_cast<int>(keys.size());
}

std::vector<std::string> CConf::GetAllSections() const
{
    Refresh();
    return m_ini.sections();
}

bool CConf::Commit()
{
    if (!m_ini.isModified())
        return true;
    // For a path without '/', rfind gives npos and adding 1 wraps to 0, so the folder is empty and
    // none is created.
    const std::string folder = m_path.substr(0, m_path.rfind('/') + 1);
    if (!folder.empty())
        QXFileSystem::CreateFolder(folder);
    const bool ok = m_ini.save();
    // Read the file back on the next access: our own write, or (after a
    // failed write) the file as it still is, so no value shows that never
    // reached the file.
    m_stamp = -1;
    return ok;
}

bool CConf::SetValue(const std::string& section, const std::string& key, const std::string& value)
{
    Refresh();
    // The order matters: refreshing first keeps what others wrote, since the copy is saved over
    // the file, and the loadFailed check keeps an unreadable file from being overwritten. A
    // refused text stops before Commit.
    return !m_ini.loadFailed() && m_ini.setString(section, key, value) && Commit();
}

// Without this overload a string literal would choose the bool version, because pointer to bool
// ranks above the conversion to std::string.
bool CConf::SetValue(const std::string& section, const std::string& key, const char* value)
{
    return SetValue(section, key, std::string(value ? value : ""));
}

bool CConf::SetValue(const std::string& section, const std::string& key, int value)
{
    return SetValue(section, key, std::to_string(value));
}

bool CConf::SetValue(const std::string& section, const std::string& key, bool value)
{
    return SetValue(section, key, std::string(value ? "1" : "0"));
}

bool CConf::RemoveKey(const std::string& section, const std::string& key)
{
    Refresh();
    // Removing a missing key ends the chain before Commit, so the file is not touched.
    return !m_ini.loadFailed() && m_ini.removeKey(section, key) && Commit();
}

bool CConf::RemoveSection(const std::string& section)
{
    Refresh();
    return !m_ini.loadFailed() && m_ini.removeSection(section) && Commit();
}

bool CConf::Save()
{
    // A change whose write failed is not tried again here: Commit left the stamp at -1, so this
    // call reloads the file over it.
    Refresh();
    return !m_ini.loadFailed() && Commit();
}
