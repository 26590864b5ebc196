#pragma once
// The document of one open Kel-map: it owns the map model and any sub-maps,
// reads and writes the ".xmap" file (sub-maps included), and keeps the
// map-note document.
// A failed open leaves the document's map as it was and tells why through
// GetLastErrorText(). Ownership: the document belongs to its template (Qt
// parent); the map-note document set with SetNetMapDoc is owned by it, the
// sub-map document of the frame is not.
#include "outside/topoview/CMapInternalFilePath.h"

#include "platform/ui/Document.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace graphics { class CNetMap; }
class CNetMapDoc;
class CTopologyBaseView;

class CTopologyBaseDoc : public platform::Document {
    Q_OBJECT
public:
    explicit CTopologyBaseDoc(QObject* parent = nullptr);
    ~CTopologyBaseDoc() override;

    // The map the document shows now (the main map or a sub-map), never null.
    graphics::CNetMap* GetNetMap() const { return m_current; }
    graphics::CNetMap* GetMainMap() const { return m_main.get(); }

    // The map file; the framework path follows it on open and save as.
    void SetMapFilePath(const QString& path);
    QString GetFilePathEx() const { return m_mapPath; }

    bool IsModified() const override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // Writes the main map to the path (temporary file, then rename).
    bool OnSaveDocument(const QString& path) override;
    void OnCloseDocument() override;
    void DeleteContents() override;

    // Saves to the map file path; false without one or when writing fails.
    bool Save();
    // Saves to a new path, which becomes the map file path on success.
    bool SaveAs(const QString& path);
    const QString& GetLastErrorText() const { return m_lastError; }

    // Map notes and sub-maps.
    CNetMapDoc* GetNetMapDoc() const { return m_noteDoc.get(); }
    void SetNetMapDoc(std::unique_ptr<CNetMapDoc> doc);
    CNetMapDoc* GetSubMapDoc() const { return m_subMapDoc; }
    void SetSubMapDoc(CNetMapDoc* doc) { m_subMapDoc = doc; }
    // The map of a sub-map, made empty on first use when create is set.
    graphics::CNetMap* GetSubMap(const std::string& name, bool create);
    // The names of the sub-maps the file holds, in name order.
    std::vector<std::string> GetSubMapNames() const;
    // The view of this document that shows the path, or null.
    CTopologyBaseView* GetSpecifyView(const CMapInternalFilePath& path) const;
    // Makes the map of path (this document's main map or one of its sub-maps)
    // the current one; modified marks the document changed.
    void ResetData(const CMapInternalFilePath& path, graphics::CNetMap* map, bool modified);
    const CMapInternalFilePath& GetCurrentMapPath() const { return m_currentPath; }

    // Hooks of the open: PreOpen may refuse a path or resolve it (resolved
    // starts as path). With the duplicate check on, a file that another
    // document of the same template shows is refused.
    virtual bool PreOpen(const QString& path, QString& resolved);
    void SetCheckOpenDocument(bool check) { m_checkOpen = check; }
    virtual bool EnablePanZoomBar() const { return true; }

    // Called with the path of a map file that cannot be opened any more.
    virtual void RemoveFromRecentFiles(const QString& path);

    // The knowledge base of the document, or null (the program's document
    // answers).
    virtual void* GetActiveKnowledge() const { return nullptr; }
    virtual bool CanCloseFrame() const { return true; }
    // Whether the map is the main map or one of the sub-maps.
    bool OwnsMap(const graphics::CNetMap* map) const;

private:
    // Every view of the document takes its map up again after the maps were
    // replaced, before the old ones are freed.
    void RebindViews();

    std::unique_ptr<graphics::CNetMap> m_main;
    std::map<std::string, std::unique_ptr<graphics::CNetMap>> m_subMaps;
    graphics::CNetMap* m_current = nullptr;
    CMapInternalFilePath m_currentPath;
    std::unique_ptr<CNetMapDoc> m_noteDoc;
    CNetMapDoc* m_subMapDoc = nullptr;
    QString m_mapPath;
    QString m_lastError;
    bool m_checkOpen = true;
};
