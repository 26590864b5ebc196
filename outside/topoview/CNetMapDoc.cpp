/*
 * Keeps a map file's path and the names of its sub-maps, each once and in order of insertion. Only
 * bare names are stored, and GetSubFilePaths joins them with the root on each call, so the paths
 * follow ChangedRootItem without further work.
 */
#include "outside/topoview/CNetMapDoc.h"

#include <algorithm>

CNetMapDoc::CNetMapDoc() = default;

CNetMapDoc::~CNetMapDoc() = default;

void CNetMapDoc::InitData(const std::string& filePath, bool keepSubMaps)
{
    m_root = filePath;
    if (!keepSubMaps)
        m_subMaps.clear();
}

void CNetMapDoc::ChangedRootItem(const std::string& newFilePath)
{
    m_root = newFilePath;
}

std::string CNetMapDoc::GetRootName() const
{
    return CMapInternalFilePath(m_root).GetMapName(false);
}

int CNetMapDoc::InsertSubFilePaths(const std::vector<std::string>& subMaps, int count, bool)
{
    int added = 0;
    for (const std::string& name : subMaps) {
        // The limit counts names added, not names looked at: with A listed, inserting A, B, C with
        // count 1 skips A, adds B and returns 1.
        if (count >= 0 && added >= count)
            break;
        if (name.empty() || std::find(m_subMaps.begin(), m_subMaps.end(), name) != m_subMaps.end())
            continue;
        m_subMaps.push_back(name);
        ++added;
    }
    return added;
}

std::vector<CMapInternalFilePath> CNetMapDoc::GetSubFilePaths() const
{
    std::vector<CMapInternalFilePath> out;
    for (const std::string& s : m_subMaps)
        out.emplace_back(m_root, s);
    return out;
}

bool CNetMapDoc::RemoveSubMap(const std::string& name)
{
    auto it = std::find(m_subMaps.begin(), m_subMaps.end(), name);
    if (it == m_subMaps.end())
        return false;
    m_subMaps.erase(it);
    return true;
}

void CNetMapDoc::SetTopDocAndFrame(CTopologyBaseDoc* doc, platform::ChildFrame* frame, void* noteTab)
{
    m_doc = doc;
    m_frame = frame;
    m_noteTab = noteTab;
}
