/*
 * Calls the base document's new, open and pre-open steps directly, past CTopologyDoc, and attaches
 * a map-note document.
 */
#include "mapview/embedded/CExTopDoc.h"

#include "outside/topoview/CNetMapDoc.h"

CExTopDoc::CExTopDoc(QObject* parent) : CTopologyDoc(parent)
{
    SetNetMapDoc(std::make_unique<CNetMapDoc>());
}

CExTopDoc::~CExTopDoc() = default;

bool CExTopDoc::OnNewDocument()
{
    return CTopologyBaseDoc::OnNewDocument();
}

bool CExTopDoc::OnOpenDocument(const QString& path)
{
    return CTopologyBaseDoc::OnOpenDocument(path);
}

bool CExTopDoc::PreOpen(const QString& path, QString& resolved)
{
    const bool ok = CTopologyBaseDoc::PreOpen(path, resolved);
    // The notes are started whatever the base check answered; ok only goes back to the caller.
    if (CNetMapDoc* notes = GetNetMapDoc()) {
        notes->InitData(GetFilePathEx().toStdString(), false);
        notes->SetTopDocAndFrame(this, nullptr, nullptr);
    }
    return ok;
}
