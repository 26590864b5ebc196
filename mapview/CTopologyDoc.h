#pragma once
// The Kel-map document of every map window: the topoview document base with
// what the program learns of an open, a save and a close (the main window's
// map-opened message, the device-tree pane, the zoom box, the map centre's
// current document, the recent-file list). Owned by the map document
// template (Qt parent).
#include "outside/topoview/CTopologyBaseDoc.h"

class CTopologyDoc : public CTopologyBaseDoc {
    Q_OBJECT
public:
    explicit CTopologyDoc(QObject* parent = nullptr);
    ~CTopologyDoc() override;

    // The framework's modified flag alone; the views raise it on every change
    // of their map.
    bool IsModified() const override;
    bool OnOpenDocument(const QString& path) override;
    // Writes the map (the base's write), then tells the centre and the main
    // window; false when the write failed.
    bool OnSaveDocument(const QString& path) override;
    void OnCloseDocument() override;
    void RemoveFromRecentFiles(const QString& path) override;

    // Saves the map under a new path: 0 on success, 1 on failure (the path
    // stays changed; the recent-file list drops it again).
    int SaveToPath(const QString& path);
};
