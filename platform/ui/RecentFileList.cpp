/*
 * Keeps an ordered list of file paths in memory and mirrors it to one settings section. Paths from
 * callers and from the profile pass through the same normalisation, so entries can be compared as
 * plain text. Add, RemoveAt and Clear rewrite the stored section after changing the list, while
 * Load replaces the list with what is stored. Display names, menu actions and opening work by
 * index into the list, so an index holds good until the next change.
 */
#include "platform/ui/RecentFileList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <algorithm>

namespace platform {

namespace {

// The id range includes both ends: 0xE11F - 0xE110 + 1 gives 16 entries.
constexpr int kMaxEntries = static_cast<int>(ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1);

int clampSize(int size) { return std::clamp(size, 1, kMaxEntries); }

QString keyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

} // namespace

RecentFileList::RecentFileList(const QString& section, int maxSize)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ferranox"),
                                             QCoreApplication::applicationName())),
      m_section(section), m_maxSize(clampSize(maxSize))
{
    Load();
}

RecentFileList::RecentFileList(const QString& iniPath, const QString& section, int maxSize)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)), m_section(section),
      m_maxSize(clampSize(maxSize))
{
    Load();
}

RecentFileList::~RecentFileList() = default;

QString RecentFileList::normalise(const QString& path)
{
    // A relative path is resolved against the current working folder, then "." and ".." parts are
    // folded as text. Symbolic links are not resolved, so a file reached through a link is a
    // separate entry.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool RecentFileList::Add(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    // The filter sees the path as the caller gave it, before it is made absolute.
    if (m_filter && !m_filter(path))
        return false;
    const QString full = normalise(path);
    m_entries.removeAll(full);
    m_entries.prepend(full);
    while (m_entries.size() > m_maxSize)
        m_entries.removeLast();
    save();
    return true;
}

bool RecentFileList::Remove(const QString& path)
{
    if (path.isEmpty())
        return false;
    const int index = static_cast<int>(m_entries.indexOf(normalise(path)));
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

void RecentFileList::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_entries.removeAt(index);
    save();
}

void RecentFileList::Clear()
{
    m_entries.clear();
    save();
}

QString RecentFileList::GetEntry(int index) const
{
    return index >= 0 && index < GetSize() ? m_entries.at(index) : QString();
}

QString RecentFileList::GetDisplayName(int index) const
{
    const QString entry = GetEntry(index);
    if (entry.isEmpty())
        return QString();
    const QString name = QFileInfo(entry).fileName();
    // The count includes the entry itself, so a name is repeated from two matches on.
    const bool repeated = std::count_if(m_entries.begin(), m_entries.end(), [&name](const QString& e) {
                              return QFileInfo(e).fileName() == name;
                          }) > 1;
    QString shown = repeated ? QDir::toNativeSeparators(entry) : name;
    // A menu reads a single & as a shortcut mark, so a literal one is doubled: R&D.txt at index 0
    // becomes "&1 R&&D.txt".
    shown.replace('&', QStringLiteral("&&"));
    // The name goes in last, so that a %1 inside a file name is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

bool RecentFileList::OpenEntry(int index, const std::function<bool(const QString&)>& open)
{
    const QString entry = GetEntry(index);
    if (entry.isEmpty() || !open)
        return false;
    if (open(entry))
        return true;
    // The list may have changed during the open (a successful part of it may have re-added the path).
    Remove(entry);
    return false;
}

void RecentFileList::FillMenu(QMenu& menu, const std::function<void(int)>& chosen, const QString& emptyText) const
{
    menu.clear();
    if (m_entries.isEmpty()) {
        QAction* none = menu.addAction(emptyText);
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < GetSize(); ++i) {
        QAction* action = menu.addAction(GetDisplayName(i));
        action->setData(static_cast<uint>(ID_FILE_MRU_FIRST + i));
        action->setToolTip(m_entries.at(i));
        // The action holds the index, not the path, so the menu must be filled again after the
        // list changes.
        QObject::connect(action, &QAction::triggered, &menu, [chosen, i] {
            if (chosen)
                chosen(i);
        });
    }
}

void RecentFileList::Load()
{
    m_entries.clear();
    m_settings->sync();
    m_settings->beginGroup(m_section);
    // A blank key is skipped and does not end the scan. Of two equal paths the first stays, being
    // the more recent.
    for (int i = 0; i < kMaxEntries && m_entries.size() < m_maxSize; ++i) {
        const QString value = m_settings->value(keyOf(i)).toString();
        if (value.trimmed().isEmpty())
            continue;
        const QString full = normalise(value);
        if (!m_entries.contains(full))
            m_entries.append(full);
    }
    m_settings->endGroup();
}

void RecentFileList::save()
{
    m_settings->beginGroup(m_section);
    m_settings->remove(QString()); // the whole section: no stale FileN past the new end
    for (int i = 0; i < GetSize(); ++i)
        m_settings->setValue(keyOf(i), m_entries.at(i));
    m_settings->endGroup();
    m_settings->sync();
}

} // namespace platform
