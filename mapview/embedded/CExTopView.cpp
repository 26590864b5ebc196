/*
 * Shows a document's map in a panning view with a notes button and a zoom bar laid over it.
 * OnInitialUpdate takes over the document's map and must run before the bar shows a zoom. Zoom
 * then travels both ways: the bar calls OnZoomBarZoom, which sets the view's zoom, and a wheel
 * turn copies the map's zoom back to the bar. The button asks the shared MapTipManager for the
 * selected object's tip.
 */
#include "mapview/embedded/CExTopView.h"

#include "mapview/tips/MapTipManager.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/MapUtil.h"
#include "mapview/tips/CXTTipWindowEx.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

using namespace graphics;

CExTopView::CExTopView(QWidget* parent)
    : CTopologyView(parent), m_button(new QToolButton(this)), m_zoomBar(new CBmpZoomBar(this))
{
    setObjectName(QStringLiteral("CExTopView"));
    SetTipsFollowSelection(false);
    m_button->setObjectName(QStringLiteral("btn%1").arg(ID_DESIGN_NOTE_BUTTON));
    m_button->setText(QStringLiteral("Notes"));
    m_button->setToolTip(QStringLiteral("Design note"));
    connect(m_button, &QToolButton::clicked, this, &CExTopView::OnDesignNoteButton);
    m_zoomBar->SetAction(this);
    m_zoomBar->resize(150, 26);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CExTopView::~CExTopView()
{
    // Runs before the base destructors, so the manager is told while the CTopologyView part still
    // exists.
    MapTipManager::Instance()->OnViewClosed(this);
}

void CExTopView::OnInitialUpdate()
{
    // The base view's update only: no zoom window, tips setting or property pane.
    CTopologyBaseView::OnInitialUpdate();
    // The map is set only when the view holds a different one from the document's.
    if (CTopologyBaseDoc* doc = GetTopologyDoc())
        if (GetNetMap() != doc->GetNetMap())
            SetNetMap(doc->GetNetMap());
    if (CNetMap* map = GetNetMap())
        map->CalculateColorCategorysPosition();
    GetTipWindow()->Create(this);
    GetTipWindow()->HideTipWindow();
    SetPanFlag(true);
    m_zoomBar->SetRange(5.0, 0.1, 0.25, 1.0);
    if (GetNetMap())
        m_zoomBar->SetZoom(GetNetMap()->GetZoom());
    PlaceControls();
}

void CExTopView::OnZoomBarZoom(double* factor)
{
    // A null factor or a view without a map leaves the zoom as it is.
    if (factor && GetNetMap())
        OnSetZoom(*factor);
}

void CExTopView::SetButtonVisible(bool visible)
{
    m_button->setVisible(visible);
}

void CExTopView::OnDesignNoteButton()
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    CCompBase* object = edit->GetCurrentSelect();
    if (!object && edit->GetSelectCount() > 0)
        object = edit->GetSelect(0);
    if (!object)
        return;
    int mainType = -1;
    GetComponentDeviceType(object, GetCurrentGNI(), &mainType);
    MapTipManager::Instance()->ClearHovered();
    MapTipManager::Instance()->RefreshTip(object, this);
}

void CExTopView::PlaceControls()
{
    // Children of the view stay where they are while the map scrolls.
    m_button->adjustSize();
    // Needs the size that adjustSize has just set: in a view 400 wide, a button 60 wide goes to x
    // = 400 - 60 - 6 = 334.
    m_button->move(width() - m_button->width() - 6, 10);
    m_zoomBar->move(10, 20);
    m_button->raise();
    m_zoomBar->raise();
}

void CExTopView::resizeEvent(QResizeEvent* event)
{
    CTopologyView::resizeEvent(event);
    // The button hangs on the right edge, so its place must be worked out again at each new width.
    PlaceControls();
}

void CExTopView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No map action on a double click.
    event->accept();
}

void CExTopView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event opens no menu and keeps Qt from passing it on to the parent widget.
    event->accept();
}

void CExTopView::wheelEvent(QWheelEvent* event)
{
    // The base handles the wheel first, so the bar reads the zoom that results from it.
    CTopologyView::wheelEvent(event);
    if (GetNetMap())
        m_zoomBar->SetZoom(GetNetMap()->GetZoom());
}

int GetComponentDeviceType(const CCompBase* comp, const GlobalNetworkInfo* model, int* mainType)
{
    if (!model)
        model = GlobalNetworkInfo::instance();
    if (!model)
        return -1;
    // The cast gives null for a null component as well, so that case also ends in -1.
    const auto* device = dynamic_cast<const CCompDevice*>(comp);
    if (!device)
        return -1;
    if (const ConfDeviceInfo* info = model->getDevice(device->GetDevNmgrID(), false)) {
        const int type = MapUtil::MapDeviceType(*info);
        if (mainType)
            *mainType = type;
        return type;
    }
    // Reached only when the model has no such device; if the symbol id is not found either, the
    // component's own type is the answer.
    const CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(device->GetSymbolId());
    return symbol ? symbol->deviceType : device->GetType();
}
