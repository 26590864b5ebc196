#pragma once
// The Kel-map document of every map window: the topoview document base with
// the program's recent-file bookkeeping. The map-view work adds its commands
// here. Owned by the map document template (Qt parent).
#include "outside/topoview/CTopologyBaseDoc.h"

class CTopologyDoc : public CTopologyBaseDoc {
    Q_OBJECT
public:
    explicit CTopologyDoc(QObject* parent = nullptr);
    ~CTopologyDoc() override;

    void RemoveFromRecentFiles(const QString& path) override;
};
