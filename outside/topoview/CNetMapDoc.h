#pragma once
// The map-note document of a map window: the tree of a map file and its
// sub-maps, with the document and frame it serves (not owned).
#include "outside/topoview/CMapInternalFilePath.h"

#include <string>
#include <vector>

class CTopologyBaseDoc;
namespace platform { class ChildFrame; }

class CNetMapDoc {
public:
    CNetMapDoc();
    ~CNetMapDoc();

    // Starts over for a map file; with keepSubMaps the listed sub-maps stay.
    void InitData(const std::string& filePath, bool keepSubMaps);
    // The map file was saved under a new name: the root follows it.
    void ChangedRootItem(const std::string& newFilePath);
    const std::string& GetRootPath() const { return m_root; }
    std::string GetRootName() const;

    // Adds sub-maps (at most count of them; count < 0 for all) under the root;
    // names already listed are skipped. Returns how many were added.
    int InsertSubFilePaths(const std::vector<std::string>& subMaps, int count, bool notify);
    std::vector<CMapInternalFilePath> GetSubFilePaths() const;
    bool RemoveSubMap(const std::string& name);

    void SetTopDocAndFrame(CTopologyBaseDoc* doc, platform::ChildFrame* frame, void* noteTab);
    CTopologyBaseDoc* GetTopDoc() const { return m_doc; }
    platform::ChildFrame* GetFrame() const { return m_frame; }
    void* GetNoteTab() const { return m_noteTab; }

private:
    std::string m_root;
    std::vector<std::string> m_subMaps;
    CTopologyBaseDoc* m_doc = nullptr;
    platform::ChildFrame* m_frame = nullptr;
    void* m_noteTab = nullptr;
};
