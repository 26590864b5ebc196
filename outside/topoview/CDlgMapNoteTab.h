#pragma once
// The map-note window of a map frame: the tree of the map file and its
// sub-maps, and the note of the map chosen in it. Choosing a map sends
// WM_USER+99 (wParam 0, lParam the CMapInternalFilePath*, kept by the sender)
// to the frame's message target, which brings that map's view forward.
// Ownership: a widget of the frame's pane; it owns neither the document, the
// frame nor the maps, and takes a map from the document each time it needs one.
#include "outside/topoview/CMapInternalFilePath.h"

#include <QWidget>

#include <string>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class CTopologyBaseDoc;
namespace graphics { class CNetMap; }
namespace platform {
class ChildFrame;
class MessageTarget;
} // namespace platform

class CDlgMapNoteTab : public QWidget {
    Q_OBJECT
public:
    explicit CDlgMapNoteTab(QWidget* parent = nullptr);
    ~CDlgMapNoteTab() override;

    void SetTopDocAndFrame(CTopologyBaseDoc* doc, platform::ChildFrame* frame,
                           platform::MessageTarget* frameTarget = nullptr);
    CTopologyBaseDoc* GetTopDoc() const { return m_doc; }
    platform::ChildFrame* GetFrame() const { return m_frame; }

    // Lists a sub-map (the map may be null: it is taken from the document).
    void AddMapNoteView(const CMapInternalFilePath& path, graphics::CNetMap* map);
    // Rebuilds the tree: the document's file, its sub-map document's paths and
    // the sub-maps listed so far.
    void FillMapTree();
    // Chooses the map of the path and shows its note; with notify the frame is
    // told to show it. False when the tree has no such map.
    bool ActiveMapNote(const CMapInternalFilePath& path, bool notify);
    const CMapInternalFilePath& GetActivePath() const { return m_active; }
    // A map was renamed: its item and path follow.
    bool ChangedPath(const CMapInternalFilePath& path, const std::string& newName);
    // The note being edited goes into its map (marking it changed when it differs).
    bool SaveMapNote();

    QTreeWidget* GetTree() const { return m_tree; }
    QPlainTextEdit* GetNoteEdit() const { return m_note; }

private:
    graphics::CNetMap* MapOf(const CMapInternalFilePath& path) const;
    QTreeWidgetItem* ItemOf(const CMapInternalFilePath& path) const;
    void OnItemChosen(QTreeWidgetItem* item);

    CTopologyBaseDoc* m_doc = nullptr;
    platform::ChildFrame* m_frame = nullptr;
    platform::MessageTarget* m_frameTarget = nullptr;
    std::vector<CMapInternalFilePath> m_subPaths;
    CMapInternalFilePath m_active;
    QTreeWidget* m_tree; // children of the window
    QPlainTextEdit* m_note;
    bool m_hasActive = false;
    bool m_filling = false;
};
