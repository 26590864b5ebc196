/*
 * Keeps the main map, the named sub-maps and a plain pointer to the current one, and moves them
 * together through open, save, clear and close. Opening reads into the main map in place and into
 * a fresh set of sub-maps, then swaps that set in and has the views rebind before the old set
 * dies. The main map object therefore keeps its address for the document's whole life, while
 * sub-map pointers do not outlast an open or a clear. Failed opens and saves return false and
 * leave their reason in the last-error text.
 */
#include "outside/topoview/CTopologyBaseDoc.h"

#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CNetMapDoc.h"
#include "outside/topoview/CTopologyBaseView.h"

#include "platform/ui/MultiDocTemplate.h"

#include <QFileInfo>

using graphics::CMapFile;
using graphics::CNetMap;

CTopologyBaseDoc::CTopologyBaseDoc(QObject* parent)
    : platform::Document(parent), m_main(std::make_unique<CNetMap>()), m_current(m_main.get())
{
}

// Defaulted here because the header only forward-declares the map and note types, and unique_ptr
// needs the complete types to delete them.
CTopologyBaseDoc::~CTopologyBaseDoc() = default;

void CTopologyBaseDoc::SetMapFilePath(const QString& path)
{
    m_mapPath = path;
    m_main->SetFullName(path.toStdString());
    m_currentPath = CMapInternalFilePath(path.toStdString());
}

bool CTopologyBaseDoc::IsModified() const
{
    // A change can be recorded in three places: the document's own flag, the main map or a
    // sub-map. OnSaveDocument has to clear all of them.
    if (platform::Document::IsModified() || m_main->IsModified())
        return true;
    for (const auto& [name, map] : m_subMaps)
        if (map->IsModified())
            return true;
    return false;
}

bool CTopologyBaseDoc::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CTopologyBaseDoc::PreOpen(const QString& path, QString& resolved)
{
    resolved = QFileInfo(path).absoluteFilePath();
    // Paths are compared in absolute form, so a relative and a full spelling of one file count as
    // the same. Without a template there are no other documents to compare with.
    if (m_checkOpen && GetDocTemplate()) {
        for (platform::Document* d : GetDocTemplate()->GetDocuments())
            if (d != this && QFileInfo(d->GetPathName()).absoluteFilePath() == resolved) {
                m_lastError = QStringLiteral("The Kel-map \"%1\" is already open.").arg(resolved);
                return false;
            }
    }
    return true;
}

bool CTopologyBaseDoc::OnOpenDocument(const QString& path)
{
    m_lastError.clear();
    QString resolved = path;
    if (!PreOpen(path, resolved))
        return false;
    std::string error;
    // The maps are replaced only when the whole file was read.
    CMapFile::SubMaps subMaps;
    if (!CMapFile::Read(resolved.toStdString(), *m_main, error, &subMaps)) {
        m_lastError = QString::fromStdString(error);
        // Only a file that is gone leaves the recent list; one that exists but cannot be read
        // stays there.
        if (!QFileInfo::exists(resolved))
            RemoveFromRecentFiles(path);
        return false;
    }
    // The old sub-maps stay alive in subMaps until every view has let go.
    m_subMaps.swap(subMaps);
    m_current = m_main.get();
    // The path and the flag are set before the views rebind, because each view rewrites its title
    // then and a flag still set would add an asterisk.
    SetMapFilePath(resolved);
    SetModifiedFlag(false);
    RebindViews();
    return true;
}

void CTopologyBaseDoc::RebindViews()
{
    for (platform::View* v : GetViews())
        if (auto* tv = qobject_cast<CTopologyBaseView*>(v))
            tv->RebindMap(true);
}

bool CTopologyBaseDoc::OwnsMap(const CNetMap* map) const
{
    // The pointer is only compared, not followed, so a map that may already be freed can be asked
    // about. Null gives false.
    if (map && map == m_main.get())
        return true;
    for (const auto& [name, sub] : m_subMaps)
        if (map && sub.get() == map)
            return true;
    return false;
}

bool CTopologyBaseDoc::OnSaveDocument(const QString& path)
{
    m_lastError.clear();
    std::string error;
    if (path.isEmpty() || !CMapFile::Write(path.toStdString(), *m_main, error, &m_subMaps)) {
        m_lastError = path.isEmpty() ? QStringLiteral("The Kel-map has no file name.") : QString::fromStdString(error);
        return false;
    }
    m_main->SetModified(false);
    m_main->ClearChangeMark();
    for (auto& [name, sub] : m_subMaps) {
        sub->SetModified(false);
        sub->ClearChangeMark();
    }
    SetModifiedFlag(false);
    return true;
}

void CTopologyBaseDoc::OnCloseDocument()
{
    // The views may outlive the maps by a moment (their frames close later).
    for (platform::View* v : GetViews())
        if (auto* tv = qobject_cast<CTopologyBaseView*>(v))
            tv->ReleaseMap();
    platform::Document::OnCloseDocument();
}

void CTopologyBaseDoc::DeleteContents()
{
    // The sub-maps move to a local first, so a rebinding view finds no sub-map by name and lets go
    // of its old one while that still exists. They are freed when this method returns.
    std::map<std::string, std::unique_ptr<CNetMap>> old;
    old.swap(m_subMaps);
    m_main->Clear();
    m_current = m_main.get();
    RebindViews();
}

bool CTopologyBaseDoc::Save()
{
    return OnSaveDocument(m_mapPath);
}

bool CTopologyBaseDoc::SaveAs(const QString& path)
{
    if (!OnSaveDocument(path))
        return false;
    // The new path is taken only after the write succeeded; a failed save leaves the document on
    // its old file.
    SetMapFilePath(QFileInfo(path).absoluteFilePath());
    SetPathName(path, true);
    return true;
}

void CTopologyBaseDoc::SetNetMapDoc(std::unique_ptr<CNetMapDoc> doc)
{
    m_noteDoc = std::move(doc);
}

CNetMap* CTopologyBaseDoc::GetSubMap(const std::string& name, bool create)
{
    // An empty name stands for the main map, which lets ResetData pass on the sub-map part of a
    // path unchecked.
    if (name.empty())
        return m_main.get();
    auto it = m_subMaps.find(name);
    if (it != m_subMaps.end())
        return it->second.get();
    if (!create)
        return nullptr;
    auto map = std::make_unique<CNetMap>();
    // A new sub-map starts with the main map's type. The map object is held by pointer, so adding
    // more sub-maps later does not move it.
    map->SetMapType(m_main->GetMapType());
    return m_subMaps.emplace(name, std::move(map)).first->second.get();
}

std::vector<std::string> CTopologyBaseDoc::GetSubMapNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, map] : m_subMaps)
        names.push_back(name);
    return names;
}

CTopologyBaseView* CTopologyBaseDoc::GetSpecifyView(const CMapInternalFilePath& path) const
{
    for (platform::View* v : GetViews())
        if (auto* tv = qobject_cast<CTopologyBaseView*>(v); tv && tv->GetMapFilePath() == path)
            return tv;
    return nullptr;
}

void CTopologyBaseDoc::ResetData(const CMapInternalFilePath& path, CNetMap* map, bool modified)
{
    // Only maps this document owns can become current.
    CNetMap* owned = map == m_main.get() ? map : nullptr;
    for (const auto& [name, sub] : m_subMaps)
        if (sub.get() == map)
            owned = map;
    // A map from elsewhere is not taken; the path's sub-map name decides instead, and an empty
    // name gives the main map. If that finds nothing, the current map, the path and the flag stay
    // as they were.
    if (!owned)
        owned = GetSubMap(path.GetSubMap(), false);
    if (!owned)
        return;
    m_current = owned;
    m_currentPath = path;
    if (modified)
        SetModifiedFlag(true);
}

void CTopologyBaseDoc::RemoveFromRecentFiles(const QString&)
{
    // The program's document removes the path from its list.
}
