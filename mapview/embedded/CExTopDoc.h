#pragma once
// The map document of the pop-up map window: the map document without its
// announcements to the main frame, with a map-note document of its own
// (owned by the base's map-note pointer; whatever that holds when the
// document goes is deleted with it). Owned by the pop-up window.
#include "mapview/CTopologyDoc.h"

class CExTopDoc : public CTopologyDoc {
    Q_OBJECT
public:
    explicit CExTopDoc(QObject* parent = nullptr);
    ~CExTopDoc() override;

    bool OnNewDocument() override;
    // The base document's open only: no message, pane or zoom box.
    bool OnOpenDocument(const QString& path) override;
    bool CanCloseFrame() const override { return true; }
    bool EnablePanZoomBar() const override { return true; }
    // The base's check, then the map-note document starts on the file.
    bool PreOpen(const QString& path, QString& resolved) override;
};
