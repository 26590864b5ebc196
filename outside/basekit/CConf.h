#pragma once
// One settings (ini) file read and written the desktop platform's way: a
// default at every read, names without regard to case, keys in file order.
// A bare file name (no folder) lives in the system configuration folder; the
// file is then looked up without regard to case inside its folder.
//
// Every write goes straight to the file, as the platform's profile calls do;
// a read sees changes that another CConf made to the same file, because the
// file is read again whenever it changed on disk.
#include <string>
#include <vector>

#include "platform/core/IniFile.h"

class CConf {
public:
    explicit CConf(const std::string& fileName);

    // The resolved path of the file.
    const std::string& GetFileName() const { return m_path; }
    // False when the file exists but could not be read (too large, not text);
    // such a file is never written.
    bool IsReadable() const;

    std::string GetStringValue(const std::string& section, const std::string& key,
                               const std::string& def = std::string()) const;
    // Copies the value (or the default) into buffer, cut to size - 1
    // characters and NUL-terminated; returns the characters copied.
    int GetStringValue(const char* section, const char* key, char* buffer, int size,
                       const char* def = "") const;
    int GetIntValue(const std::string& section, const std::string& key, int def = 0) const;
    bool GetBoolValue(const std::string& section, const std::string& key, bool def = false) const;
    bool HasKey(const std::string& section, const std::string& key) const;

    // The keys of the section in file order (none when it is missing).
    std::vector<std::string> GetIniSectionAllKey(const std::string& section) const;
    // Fills keys (emptied first); returns their number.
    int GetIniSectionAllKey(const std::string& section, std::vector<std::string>& keys) const;
    std::vector<std::string> GetAllSections() const;

    // Each answers false when the file cannot be written or the text would not
    // read back (line breaks, a key with '='); the file is then unchanged. A
    // missing folder of the file is created. Removing what is not there is false.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    bool SetValue(const std::string& section, const std::string& key, const char* value);
    bool SetValue(const std::string& section, const std::string& key, int value);
    bool SetValue(const std::string& section, const std::string& key, bool value);
    bool RemoveKey(const std::string& section, const std::string& key);
    bool RemoveSection(const std::string& section);

    // Every change is already written; true when the file is readable and
    // nothing is pending.
    bool Save();

    // The path a file name resolves to (bare names: system configuration folder).
    static std::string ResolvePath(const std::string& fileName);

private:
    void Refresh() const;
    bool Commit();

    std::string m_path;
    mutable platform::IniFile m_ini;
    mutable long long m_stamp = -1;   // modification time of what m_ini holds, ns
    mutable long long m_size = -1;
    mutable unsigned long long m_inode = 0;
};
