#include "outside/devicebridge/GuiMapCenter.h"

#include "outside/devicebridge/CPanZoomWnd.h"
#include "outside/devicebridge/CStencilWnd.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MultiDocTemplate.h"

#include <QFileInfo>

#include <memory>

namespace {
std::unique_ptr<GuiMapCenter>& Slot()
{
    static std::unique_ptr<GuiMapCenter> centre;
    return centre;
}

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
    if (mapType == kLayer2Map || mapType == kLayer3Map)
        doc->GetNetMap()->SetMapType(mapType);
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

QWidget* GuiMapCenter::GetPanZoomWnd() const
{
    return m_panZoom;
}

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
