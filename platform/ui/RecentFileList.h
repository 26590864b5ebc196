#pragma once
// The recent-file list, kept in the registry profile (QSettings, ini format, organisation
// "Ferranox") under one section as keys File1..FileN, most recent first.
//
// Adding a path moves it to the front (an equal path is folded into it), drops the oldest entry past
// the size limit and asks the filter first: a refused path is not recorded. Entries whose file is
// missing are kept; OpenEntry removes an entry only when opening it fails. Every change is written
// to the profile at once. GUI thread only.
#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSettings;

namespace platform {

// Command ids of the recent-file entries: first + index.
constexpr UINT ID_FILE_MRU_FIRST = 0xE110;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;

class RecentFileList {
public:
    using Filter = std::function<bool(const QString& path)>;

    // The user's profile of this program (organisation "Ferranox", the application's name).
    explicit RecentFileList(const QString& section = QStringLiteral("Recent File List"), int maxSize = 10);
    // A profile in the ini file iniPath (tests, other programs).
    RecentFileList(const QString& iniPath, const QString& section, int maxSize);
    ~RecentFileList();
    RecentFileList(const RecentFileList&) = delete;
    RecentFileList& operator=(const RecentFileList&) = delete;

    const QString& GetSection() const { return m_section; }
    int GetMaxSize() const { return m_maxSize; }
    // The filter that decides which paths are recorded; none records every path.
    void SetFilter(Filter filter) { m_filter = std::move(filter); }

    // Records path (made absolute); false when it is empty or the filter refuses it.
    bool Add(const QString& path);
    // Removes the first entry equal to path; false when there is none.
    bool Remove(const QString& path);
    void RemoveAt(int index);
    void Clear();

    const QStringList& GetEntries() const { return m_entries; }
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    QString GetEntry(int index) const;
    // The menu text of an entry: "&1 name" (the file name; the full path when names repeat).
    QString GetDisplayName(int index) const;

    // Opens entry index with open; when open fails the entry is removed. False for a bad index or a
    // failed open.
    bool OpenEntry(int index, const std::function<bool(const QString& path)>& open);

    // Rebuilds menu from the entries (one action per entry, its data the command id
    // ID_FILE_MRU_FIRST + index); chosen gets the index. An empty list gives one disabled action with
    // emptyText.
    void FillMenu(QMenu& menu, const std::function<void(int index)>& chosen,
                  const QString& emptyText = QStringLiteral("Recent File")) const;

    // Reads the list from the profile again (entries beyond the size and duplicates dropped).
    void Load();

private:
    void save();
    static QString normalise(const QString& path);

    std::unique_ptr<QSettings> m_settings;
    QString m_section;
    int m_maxSize;
    Filter m_filter;
    QStringList m_entries;
};

} // namespace platform
