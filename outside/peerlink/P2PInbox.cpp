/*
 * Keeps a folder of received files together with an in-memory list of them, which Commit, Remove
 * and ForgetIfGone write back to a JSON index. Open comes first, as it makes the folder and loads
 * the list. A file then goes from CreatePartial, through whoever fills it, to Commit, which picks
 * a free name, links the data there and records it. Inside is asked before a file is stored or
 * deleted, which confines both to direct children of the folder.
 */
#include "outside/peerlink/P2PInbox.h"

#include "outside/basekit/OleDate.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryFile>

#include <log4cpp/Category.hh>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("peerlink");
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

P2PInbox::P2PInbox(std::string folder) : m_folder(std::move(folder))
{
    // The trailing slash lets names be appended as they are and lets Inside compare by prefix.
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
}

bool P2PInbox::Open()
{
    if (!QXFileSystem::CreateFolder(m_folder))
        return false;
    std::error_code ec;
    // A partial file that cannot be removed does not stop the sweep: increment sets ec anew before
    // the loop tests it.
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(kPartialPrefix, 0) == 0)
            fs::remove(it->path(), ec);
    }
    m_files.clear();
    QFile index(QString::fromStdString(m_folder + kIndexName));
    // A folder without a readable index is a normal start with an empty list.
    if (!index.open(QIODevice::ReadOnly))
        return true;
    const QJsonArray rows = QJsonDocument::fromJson(index.readAll()).array();
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        const std::string name = row.value("file").toString().toStdString();
        // A name that PlainName would change, such as "sub/a.txt", is skipped, so a row of the
        // index cannot point outside the folder.
        if (name.empty() || name != PlainName(name))
            continue;
        _TLFILEINFO info;
        info.path = m_folder + name;
        info.sender = row.value("sender").toString().toStdString();
        info.time = row.value("time").toDouble(-1.0);
        // Files that vanished since the last run drop off the list here; the index itself catches
        // up at the next Save.
        if (fs::is_regular_file(info.path, ec))
            m_files.push_back(info);
    }
    return true;
}

std::string P2PInbox::CreatePartial()
{
    QTemporaryFile file(QString::fromStdString(m_folder + kPartialPrefix + "XXXXXX"));
    // The file must outlive this object, which only serves to find a unique name and create it.
    file.setAutoRemove(false);
    if (!file.open())
        return std::string();
    return file.fileName().toStdString();
}

std::string P2PInbox::PlainName(const std::string& name)
{
    // The last component only, whichever separator the sender's system uses.
    const std::size_t separator = name.find_last_of("/\\");
    std::string plain = SafePath::MakeComponent(separator == std::string::npos ? name : name.substr(separator + 1));
    // Hidden names and the folder's own files stay the folder's.
    if (!plain.empty() && (plain.front() == '.' || plain == kIndexName))
        plain.insert(plain.begin(), '_');
    return plain.empty() ? std::string("received-file") : plain;
}

std::string P2PInbox::Commit(const std::string& partial, const std::string& name, const std::string& sender)
{
    std::error_code ec;
    const std::string plain = PlainName(name);
    const std::size_t dot = plain.find_last_of('.');
    // Only the last dot splits the name: a second "map.tar.gz" becomes "map.tar (2).gz".
    const bool hasExt = dot != std::string::npos && dot > 0;
    const std::string stem = hasExt ? plain.substr(0, dot) : plain;
    const std::string ext = hasExt ? plain.substr(dot) : std::string();
    std::string target;
    // The plain name is tried first, then numbers 2 to 999; if all are taken, target stays empty
    // and the commit fails below.
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = m_folder + (n == 1 ? plain : stem + " (" + std::to_string(n) + ")" + ext);
        if (!fs::exists(candidate, ec) && Inside(candidate)) {
            target = candidate;
            break;
        }
    }
    // A hard link keeps an existing file of that name from being replaced.
    if (target.empty() || (fs::create_hard_link(partial, target, ec), ec)) {
        Log().error("cannot store the received file \"" + plain + "\" in " + m_folder +
                    (ec ? ": " + ec.message() : std::string()));
        fs::remove(partial, ec);
        return std::string();
    }
    // Both names refer to the same data by now, so removing the partial one leaves the stored file
    // intact.
    fs::remove(partial, ec);
    _TLFILEINFO info;
    info.path = target;
    info.sender = sender;
    info.time = OleDate::Now();
    m_files.push_back(info);
    Save();
    return target;
}

std::vector<_TLFILEINFO> P2PInbox::List() const
{
    return m_files;
}

bool P2PInbox::Contains(const std::string& path) const
{
    return std::any_of(m_files.begin(), m_files.end(), [&](const _TLFILEINFO& f) { return f.path == path; });
}

bool P2PInbox::Remove(const std::string& path)
{
    const auto it = std::find_if(m_files.begin(), m_files.end(), [&](const _TLFILEINFO& f) { return f.path == path; });
    if (it == m_files.end() || !Inside(path))
        return false;
    std::error_code ec;
    // A file that was already gone counts as deleted: remove returns false for it, but exists then
    // does too, and the entry is dropped.
    if (!fs::remove(path, ec) && fs::exists(path, ec))
        return false;
    m_files.erase(it);
    Save();
    return true;
}

void P2PInbox::ForgetIfGone(const std::string& path)
{
    std::error_code ec;
    if (fs::exists(path, ec))
        return;
    const auto it =
        std::remove_if(m_files.begin(), m_files.end(), [&](const _TLFILEINFO& f) { return f.path == path; });
    if (it == m_files.end())
        return;
    m_files.erase(it, m_files.end());
    Save();
}

bool P2PInbox::Inside(const std::string& path) const
{
    // With the folder "/in/", "/in/a" passes and "/in/sub/a" does not, because of the slash after
    // the prefix.
    return SafePath::IsInside(m_folder, path) && path.rfind(m_folder, 0) == 0 &&
           path.find('/', m_folder.size()) == std::string::npos;
}

void P2PInbox::Save() const
{
    QJsonArray rows;
    for (const _TLFILEINFO& f : m_files) {
        QJsonObject row;
        row["file"] = QString::fromStdString(FileNameOf(f.path));
        row["sender"] = QString::fromStdString(f.sender);
        row["time"] = f.time;
        rows.append(row);
    }
    // QSaveFile replaces the index only on commit, so a failed write leaves the previous list
    // whole on disk.
    QSaveFile index(QString::fromStdString(m_folder + kIndexName));
    if (!index.open(QIODevice::WriteOnly) || index.write(QJsonDocument(rows).toJson()) < 0 || !index.commit())
        Log().error("cannot write the list of received files in " + m_folder);
}
