/*
 * Adds to the base document's open, save and close the notices that the map centre and the main
 * window work with. Open and save run the base's step first and announce only a success, while
 * close lets go of the centre first. SaveToPath renames the document, writes the map and then runs
 * Save().
 */
#include "mapview/CTopologyDoc.h"

#include "mapview/MapHost.h"
#include "mapview/tips/MapTipManager.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CNetMapDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/RecentFileList.h"

#include <QComboBox>

namespace {

void PostMapOpened()
{
    MessageDispatcher::Instance()->PostToMainWnd(WM_MAP_OPENED, 0, 0);
}

} // namespace

CTopologyDoc::CTopologyDoc(QObject* parent) : CTopologyBaseDoc(parent) {}

CTopologyDoc::~CTopologyDoc() = default;

bool CTopologyDoc::IsModified() const
{
    return platform::Document::IsModified();
}

bool CTopologyDoc::OnOpenDocument(const QString& path)
{
    if (!CTopologyBaseDoc::OnOpenDocument(path))
        return false;
    PostMapOpened();
    // The pane is shown only while no baseline is current; without a host the step is skipped and
    // the open still succeeds.
    if (IMapHost* host = GetMapHost()) {
        if (!QXRoot::Instance()->GetCurrentBaseline())
            host->ShowDockingPane(ID_PROJECT_PANE, true);
    }
    if (QComboBox* box = MapTipManager::Instance()->GetZoomBox())
        box->setEnabled(true);
    return true;
}

bool CTopologyDoc::OnSaveDocument(const QString& path)
{
    // A save the framework starts (File > Save, the close's question) writes
    // the map for real, so that no edit is lost.
    if (!CTopologyBaseDoc::OnSaveDocument(path))
        return false;
    GuiMapCenter* centre = GuiMapCenter::Instance();
    if (centre->GetCurrentMapDoc() == this)
        centre->SetCurrentMapDoc(this);
    PostMapOpened();
    return true;
}

void CTopologyDoc::OnCloseDocument()
{
    // The centre is cleared before the base closes, so it does not keep pointing at a closing
    // document; another current document is left alone.
    GuiMapCenter* centre = GuiMapCenter::Instance();
    if (centre->GetCurrentMapDoc() == this)
        centre->SetCurrentMapDoc(nullptr);
    CTopologyBaseDoc::OnCloseDocument();
}

void CTopologyDoc::RemoveFromRecentFiles(const QString& path)
{
    // The host's list has priority; the template's list is touched only when there is no host.
    if (IMapHost* host = GetMapHost()) {
        host->RemoveFromRecentFileList(path);
        return;
    }
    if (platform::MultiDocTemplate* docTemplate = GetDocTemplate()) {
        if (platform::RecentFileList* recent = docTemplate->GetRecentFileList())
            recent->Remove(path);
    }
}

int CTopologyDoc::SaveToPath(const QString& path)
{
    // The paths change before the write because map->Save() takes none. SetPathName also makes the
    // later GetPathName() return the new name, which a failed write then removes from the recent
    // files.
    SetMapFilePath(path);
    if (CNetMapDoc* notes = GetNetMapDoc())
        notes->ChangedRootItem(path.toStdString());
    SetPathName(path, true);
    graphics::CNetMap* map = GetMainMap();
    if (!map->Save()) {
        platform::MessageBox(nullptr, QStringLiteral("The system failed to save the Kel-map."));
        // Nothing was written: the recent-file list must not offer the file.
        RemoveFromRecentFiles(GetPathName());
        return 1;
    }
    map->SetModified(true);
    map->ClearChangeMark();
    return Save() ? 0 : 1;
}
