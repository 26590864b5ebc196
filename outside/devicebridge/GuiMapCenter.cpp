/*
 * Keeps track of the program's open maps and carries out the commands on them. The document
 * template is the source of truth: open, close and save walks go through MapDocuments, which asks
 * the template afresh each time, so no second list can fall out of step. Two threads of state live
 * beside it: a guarded mark for the current map, which falls back to the main frame's active
 * document, and the helper windows with the frames they were made for. SetDocTemplate has to come
 * first; without a template the walks find no maps and opening answers null. The menu commands put
 * dialogs and error reports around these same operations.
 */
#include "outside/devicebridge/GuiMapCenter.h"

#include "outside/devicebridge/CElementProperty.h"
#include "outside/devicebridge/CPanZoomWnd.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CDlgMapNoteTab.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiDocTemplate.h"

#include "outside/graphics/CMapFile.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"

#include <QDir>
#include <log4cpp/Category.hh>

#include <QFileInfo>

#include <memory>

namespace {
// Holds the one centre, empty until Instance() fills it. Instance() and Destroy() share it through
// this function, so an Instance() call after Destroy() builds a new centre with no template set.
std::unique_ptr<GuiMapCenter>& Slot()
{
    static std::unique_ptr<GuiMapCenter> centre;
    return centre;
}

// Takes null, so that the result of a template call can be passed straight in. The first topology
// view wins when a document has several.
CTopologyBaseView* MapViewOf(platform::Document* doc)
{
    if (!doc)
        return nullptr;
    for (platform::View* v : doc->GetViews())
        if (auto* map = dynamic_cast<CTopologyBaseView*>(v))
            return map;
    return nullptr;
}
} // namespace

GuiMapCenter* GuiMapCenter::Instance()
{
    if (!Slot())
        Slot() = std::make_unique<GuiMapCenter>();
    return Slot().get();
}

void GuiMapCenter::Destroy()
{
    // OnDestroy runs while the slot is still filled, so code it reaches through Instance() gets
    // this same centre and not a fresh one.
    if (Slot())
        Slot()->OnDestroy();
    Slot().reset();
}

const char* GuiMapCenter::GetDllKey() const
{
    return "GuiMapCenter";
}

bool GuiMapCenter::Cleanup()
{
    m_current = nullptr;
    return true;
}

// Documents already closing are left out, so callers never save, ask about or close a map that is
// on its way out. Without a template the list is empty, which makes CloseMaps and SaveMaps succeed
// with nothing to do.
std::vector<CTopologyBaseDoc*> GuiMapCenter::MapDocuments() const
{
    std::vector<CTopologyBaseDoc*> docs;
    if (!m_template)
        return docs;
    for (platform::Document* d : m_template->GetDocuments())
        if (auto* map = qobject_cast<CTopologyBaseDoc*>(d); map && !map->IsClosing())
            docs.push_back(map);
    return docs;
}

CTopologyBaseView* GuiMapCenter::NewMapWindow(int mapType, int)
{
    if (!m_template)
        return nullptr;
    auto* doc = qobject_cast<CTopologyBaseDoc*>(m_template->NewDocument(true));
    if (!doc)
        return nullptr;
    // Other values are not an error: with 0, for example, the new document keeps the map type it
    // was created with.
    if (mapType == kLayer2Map || mapType == kLayer3Map)
        doc->GetNetMap()->SetMapType(mapType);
    // Has to follow SetMapType: the flag is cleared last so that an untouched new map does not
    // count as modified and does not ask to be saved on closing.
    doc->SetModifiedFlag(false);
    return MapViewOf(doc);
}

CTopologyBaseView* GuiMapCenter::OpenMapFile(const std::string& path)
{
    if (!m_template || path.empty())
        return nullptr;
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile())
        return nullptr;
    return MapViewOf(m_template->OpenDocumentFile(file, true));
}

std::vector<CTopologyBaseView*> GuiMapCenter::GetOpenMapViews() const
{
    std::vector<CTopologyBaseView*> views;
    for (CTopologyBaseDoc* doc : MapDocuments())
        for (platform::View* v : doc->GetViews())
            if (auto* map = dynamic_cast<CTopologyBaseView*>(v))
                views.push_back(map);
    return views;
}

bool GuiMapCenter::CloseMaps(int flags)
{
    const std::vector<CTopologyBaseDoc*> docs = MapDocuments();
    // Asking is a pass of its own before any window closes. With three modified maps and a Cancel
    // on the third, the first two may have been saved by then, but all three are still open.
    if (!(flags & kCloseDiscard)) {
        for (CTopologyBaseDoc* doc : docs)
            if (!doc->SaveModified())
                return false;
    }
    // Documents close themselves once their last frame is gone; a guarded list
    // keeps this walk safe.
    std::vector<QPointer<CTopologyBaseDoc>> guarded(docs.begin(), docs.end());
    for (const QPointer<CTopologyBaseDoc>& doc : guarded)
        if (doc && !doc->IsClosing())
            doc->OnCloseDocument();
    m_current = nullptr;
    return true;
}

// A failure does not end the walk: if the second of three modified maps cannot be saved, the third
// is still tried and the answer is false. Untitled maps skipped because withUntitled is false do
// not make the answer false.
bool GuiMapCenter::SaveMaps(bool withUntitled)
{
    bool ok = true;
    for (CTopologyBaseDoc* doc : MapDocuments()) {
        if (!doc->IsModified())
            continue;
        if (doc->GetPathName().isEmpty()) {
            if (withUntitled && !doc->DoSave(QString()))
                ok = false;
            continue;
        }
        if (!doc->DoSave(doc->GetPathName()))
            ok = false;
    }
    return ok;
}

bool GuiMapCenter::IsAnyMapModified() const
{
    for (CTopologyBaseDoc* doc : MapDocuments())
        if (doc->IsModified())
            return true;
    return false;
}

// The mark goes first, but a marked document that is closing is passed over, and one already
// deleted reads as null through the guarded pointer. The active document is cast, so a window of
// another kind gives null.
CTopologyBaseDoc* GuiMapCenter::GetCurrentMapDoc() const
{
    if (m_current && !m_current->IsClosing())
        return m_current.data();
    if (!m_template || !m_template->GetMainFrame())
        return nullptr;
    return qobject_cast<CTopologyBaseDoc*>(m_template->GetMainFrame()->GetActiveDocument());
}

int GuiMapCenter::GetCurrentMode() const
{
    const CTopologyBaseDoc* doc = GetCurrentMapDoc();
    return doc ? doc->GetNetMap()->GetMapType() : 0;
}

// Calling again for the same frame keeps the existing window. Both pointers are guarded: a
// destroyed window reads as null and is made again, and a destroyed frame can't be mistaken for a
// new one at the same address.
bool GuiMapCenter::CreatePanZoomBar(unsigned int, QWidget* frame)
{
    if (!frame)
        return false;
    // A window made for an earlier frame is that frame's.
    if (!m_panZoom || m_panZoomFrame != frame) {
        m_panZoom = new CPanZoomWnd(frame);
        m_panZoomFrame = frame;
    }
    return true;
}

// A view with a document also becomes the current map here, so GetCurrentMapDoc and GetCurrentMode
// follow the pane. A null view leaves the earlier mark in place and only repaints.
void GuiMapCenter::BindPanZoomPane(graphics::CNetMap*, CTopologyBaseView* view)
{
    if (CTopologyBaseDoc* doc = view ? view->GetTopologyDoc() : nullptr)
        SetCurrentMapDoc(doc);
    if (m_panZoom)
        m_panZoom->update();
}

void GuiMapCenter::PortHoverEnter(const std::string& switchName, const std::string& portName)
{
    m_hoveredPort = {switchName, portName};
    m_portHover = true;
}

// The port is kept while the hover is off. After entering port P1 of switch S1, false makes
// GetHoveredPort answer two empty names, and true brings S1 and P1 back. Before a port was
// entered, true has no effect.
void GuiMapCenter::PortHoverState(bool on)
{
    m_portHover = on && !m_hoveredPort.first.empty();
}

std::pair<std::string, std::string> GuiMapCenter::GetHoveredPort() const
{
    return m_portHover ? m_hoveredPort : std::pair<std::string, std::string>();
}

QWidget* GuiMapCenter::GetPanZoomWnd() const
{
    return m_panZoom;
}

// Follows the same once-per-frame rule as CreatePanZoomBar. The stencil holds the symbol manager
// given at its making; a later call for the same frame with another manager keeps the existing
// stencil.
bool GuiMapCenter::PrepareStencil(QWidget* frame, graphics::CSymbolManager* symbols)
{
    if (!frame || !symbols)
        return false;
    if (!m_stencil || m_stencilFrame != frame) {
        m_stencil = new CStencilWnd(*symbols, frame);
        m_stencilFrame = frame;
    }
    return true;
}

QWidget* GuiMapCenter::GetStencilWnd() const
{
    return m_stencil;
}

namespace {
const QString kMapFilter = QStringLiteral("Kel-map Files (*.xmap)");

void ReportFailure(QWidget* parent, const std::string& text)
{
    log4cpp::Category::getInstance("gui").warn(text);
    platform::MessageBox(parent, QString::fromStdString(text), QString(), platform::MB_OK | platform::MB_ICONWARNING);
}

// An empty answer means that no workspace is open; DeleteMap relies on this to stop before it
// shows a file dialog.
QString MapFolder()
{
    if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline())
        return QString::fromStdString(baseline->GetFileSystem().GetTopologyFolder());
    return QString();
}
} // namespace

// The last error is cleared first, so an empty path, like a success, leaves it empty and shows no
// message. Each other failure both sets it and reports it.
CTopologyBaseView* GuiMapCenter::OpenMapFileReporting(const std::string& path, QWidget* parent)
{
    m_lastError.clear();
    if (path.empty())
        return nullptr;
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        m_lastError = "The map '" + path + "' cannot be opened: the file does not exist.";
        ReportFailure(parent, m_lastError);
        return nullptr;
    }
    // Read once aside, so that a file that is no map is reported with its
    // reason and nothing open is touched.
    graphics::CNetMap probe;
    std::string error;
    if (!graphics::CMapFile::Read(path, probe, error)) {
        m_lastError = "The map '" + path + "' cannot be opened: " + error;
        ReportFailure(parent, m_lastError);
        return nullptr;
    }
    CTopologyBaseView* view = OpenMapFile(path);
    if (!view) {
        m_lastError = "The map '" + path + "' cannot be opened.";
        ReportFailure(parent, m_lastError);
    }
    return view;
}

bool GuiMapCenter::OpenOtherMap(QWidget* parent)
{
    const QString path = platform::GetOpenFileName(parent, QStringLiteral("Open Kel-map"), kMapFilter);
    if (path.isEmpty())
        return false;
    return OpenMapFileReporting(path.toStdString(), parent) != nullptr;
}

bool GuiMapCenter::DeleteMap(QWidget* parent)
{
    const QString folder = MapFolder();
    if (folder.isEmpty()) {
        platform::MessageBox(parent, QStringLiteral("Please open or create a workspace first."));
        return false;
    }
    QString path = platform::GetOpenFileName(parent, QStringLiteral("Delete Kel-map"), kMapFilter);
    if (path.isEmpty())
        return false;
    // The folder check and the search for an open document below both work on this absolute form.
    path = QFileInfo(path).absoluteFilePath();
    // Only maps of the workspace are deleted here.
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath() ||
        !path.endsWith(QLatin1String(CBaseline::kMapExtension), Qt::CaseInsensitive)) {
        ReportFailure(parent, "'" + path.toStdString() + "' is no map of the open workspace; it is not deleted.");
        return false;
    }
    if (platform::MessageBox(parent, QStringLiteral("Delete the Kel-map '%1'?").arg(QFileInfo(path).completeBaseName()),
                             QString(), platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return false;
    // The window is closed before the file is removed, so no open map is left pointing at a
    // deleted file. This comes after the confirmation, so answering No leaves the map open.
    if (m_template)
        if (platform::Document* doc = m_template->FindDocument(path))
            doc->OnCloseDocument();
    if (!QFile::remove(path)) {
        ReportFailure(parent, "The Kel-map '" + path.toStdString() + "' cannot be deleted.");
        return false;
    }
    // The baseline is fetched and tested again, so nothing depends on the workspace still being
    // open after the dialogs. The refresh comes after the removal, since before it the file would
    // still be found.
    if (CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline())
        baseline->RefreshMaps();
    return true;
}

bool GuiMapCenter::TransformMapVersion(QWidget* parent)
{
    const QString path = platform::GetOpenFileName(parent, QStringLiteral("Transform Kel-map Version"), kMapFilter);
    if (path.isEmpty())
        return false;
    graphics::CNetMap map;
    // The sub-maps travel from the read to the write beside the main map; without them the
    // rewritten file would lose them, as the same path is overwritten.
    graphics::CMapFile::SubMaps subMaps;
    std::string error;
    if (!graphics::CMapFile::Read(path.toStdString(), map, error, &subMaps)) {
        ReportFailure(parent, "The map '" + path.toStdString() + "' cannot be read: " + error);
        return false;
    }
    if (!graphics::CMapFile::Write(path.toStdString(), map, error, &subMaps)) {
        ReportFailure(parent, "The map '" + path.toStdString() + "' cannot be written: " + error);
        return false;
    }
    platform::MessageBox(parent, QStringLiteral("The Kel-map is saved in the current format."));
    return true;
}

CDlgMapNoteTab* GuiMapCenter::CreateMapNoteWnd(platform::ChildFrame* frame)
{
    if (!frame)
        return nullptr;
    auto* tab = new CDlgMapNoteTab(frame); // the frame's child until its pane takes it
    tab->setObjectName(QStringLiteral("CDlgMapNoteTab"));
    return tab;
}

void GuiMapCenter::ActivateMapView(CTopologyBaseView*, graphics::CNetMap*, int, void*, int) {}

void GuiMapCenter::DeactivateMapView(CTopologyBaseView*) {}

void GuiMapCenter::OpenMapProperties(CTopologyBaseView*) {}

// The map is described by its document's title, kind 0, its map type and its component count: a
// layer-2 map with five components gives 0, 2 and 5. Without a view the title is empty, but the
// property is still made.
std::unique_ptr<CBaseProperty> GuiMapCenter::CreateMapProperty(const graphics::CNetMap* map, CTopologyBaseView* view,
                                                               bool, int)
{
    if (!map)
        return nullptr;
    const platform::Document* doc = view ? view->GetDocument() : nullptr;
    return std::make_unique<CElementProperty>(doc ? doc->GetTitle().toStdString() : std::string(), 0,
                                              map->GetMapType(), static_cast<int>(map->GetCompCount()));
}

std::unique_ptr<CBaseProperty> GuiMapCenter::CreateElementProperty(const graphics::CCompBase* element,
                                                                   CTopologyBaseView*, bool, int)
{
    if (!element)
        return nullptr;
    return std::make_unique<CElementProperty>(element->GetName(), element->GetKind(), element->GetType());
}
