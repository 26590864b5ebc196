/*
 * Shows one map file in a frameless window that does its own moving, resizing and closing. Create
 * opens the document, hands it the note document and puts a view on it in the inner frame;
 * DestroyMap undoes this in reverse, both after a failed Create and in the destructor. The mouse
 * handlers ask m_border which part is under the cursor and work from the geometry stored at the
 * press. OnLargeMap closes the window and opens the same map through GuiMapCenter. Create can
 * succeed only once per window, as it gives m_noteDoc away.
 */
#include "mapview/popup/CMinMapWnd.h"

#include "mapview/popup/CMinMapWndManager.h"
#include "mapview/embedded/CExTopDoc.h"
#include "mapview/embedded/CExTopView.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CNetMapDoc.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/RecentFileList.h"

#include <QDir>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("mapview.popup");
}

constexpr graphics::COLORREF kBackColor = graphics::MakeRGB(231, 231, 214);

Qt::CursorShape CursorOf(CBmpBorderWnd::Hit hit)
{
    switch (hit) {
    case CBmpBorderWnd::HitLeft:
    case CBmpBorderWnd::HitRight: return Qt::SizeHorCursor;
    case CBmpBorderWnd::HitTop:
    case CBmpBorderWnd::HitBottom: return Qt::SizeVerCursor;
    case CBmpBorderWnd::HitTopLeft:
    case CBmpBorderWnd::HitBottomRight: return Qt::SizeFDiagCursor;
    case CBmpBorderWnd::HitTopRight:
    case CBmpBorderWnd::HitBottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

CMinMapWnd::CMinMapWnd(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_largeMap(new QToolButton(this)),
      m_noteDoc(std::make_unique<CNetMapDoc>())
{
    setObjectName(QStringLiteral("CMinMapWnd"));
    // Qt deletes the window after close(), so it must be created with new. The deletion is
    // deferred, which lets OnLargeMap run on after its close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, moves arrive only while a button is down and the resize cursors would not
    // appear on hover.
    setMouseTracking(true);
    m_border.SetBitmaps({IDB_BITMAP_BW_LEFTTOP, IDB_BITMAP_BW_TOP, IDB_BITMAP_BW_RIGHTTOP, IDB_BITMAP_BW_RIGHT,
                         IDB_BITMAP_BW_RIGHTBOTTOM, IDB_BITMAP_BW_BOTTOM, IDB_BITMAP_BW_LEFTBOTTOM,
                         IDB_BITMAP_BW_LEFT, IDB_BITMAP_BW_EXIT});
    m_border.SetColor(QColor(231, 231, 214));
    m_border.SetCornerSize(6, 6, -1);
    m_largeMap->setObjectName(QStringLiteral("btn%1").arg(IDB_BITMAP_BW_LARGEMAP));
    m_largeMap->setText(QStringLiteral("Large Map"));
    m_largeMap->setToolTip(QStringLiteral("Open the map in a map window"));
    m_largeMap->setAutoRaise(true);
    m_largeMap->adjustSize();
    connect(m_largeMap, &QToolButton::clicked, this, &CMinMapWnd::OnLargeMap);
}

CMinMapWnd::~CMinMapWnd()
{
    // Must run here: the base class deletes child widgets only after m_doc is destroyed, so the
    // view would outlive its document.
    DestroyMap();
    CMinMapWndManager::Instance()->Forget(this);
}

QRect CMinMapWnd::InnerRect() const
{
    // A window of 736 by 416 gives an inner rectangle of 688 by 347 at (24, 32).
    return rect().adjusted(24, 32, -24, -37);
}

// Moves the dragged edge back and keeps the opposite one fixed. QRect's bottom and right are
// inclusive, hence the ones: with the top dragged and bottom() at 465, the top becomes 466 - 300 =
// 166, which is a height of exactly 300.
void CMinMapWnd::ClampSizing(int edge, QRect& r)
{
    using E = CBmpBorderWnd::Edge;
    if (r.height() < kMinHeight) {
        if (edge == E::EdgeTop || edge == E::EdgeTopLeft || edge == E::EdgeTopRight)
            r.setTop(r.bottom() + 1 - kMinHeight);
        else
            r.setBottom(r.top() + kMinHeight - 1);
    }
    if (r.width() < kMinWidth) {
        if (edge == E::EdgeLeft || edge == E::EdgeTopLeft || edge == E::EdgeBottomLeft)
            r.setLeft(r.right() + 1 - kMinWidth);
        else
            r.setRight(r.left() + kMinWidth - 1);
    }
}

bool CMinMapWnd::Create(const QRect& rect, const QString& mapFile)
{
    setGeometry(rect);
    m_inner = new QFrame(this);
    m_inner->setObjectName(QStringLiteral("InnerFrame"));
    auto* layout = new QVBoxLayout(m_inner);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mapFile.clear();
    m_doc = std::make_unique<CExTopDoc>();
    m_doc->SetAutoDelete(false); // the window owns it
    m_doc->SetCheckOpenDocument(false);
    const bool opened = m_doc->OnOpenDocument(mapFile);
    if (opened) {
        m_mapFile = mapFile;
        // The note document is set up while this window still owns it; after the move below
        // m_noteDoc is null.
        m_noteDoc->InitData(m_doc->GetFilePathEx().toStdString(), false);
        m_noteDoc->SetTopDocAndFrame(m_doc.get(), nullptr, nullptr);
        m_doc->SetNetMapDoc(std::move(m_noteDoc));
    }
    graphics::CNetMap* map = opened ? m_doc->GetNetMap() : nullptr;
    // Covers both a file that does not open and one that opens without a map.
    if (!map) {
        Log().warn("The pop-up map cannot show '%s'", mapFile.toLocal8Bit().constData());
        DestroyMap();
        return false;
    }
    map->SetBackColor(kBackColor);
    m_view = new CExTopView(m_inner);
    m_view->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_view);
    m_view->SetDocument(m_doc.get());
    m_view->OnInitialUpdate();
    // The frame did not exist when setGeometry ran above, so it is placed here and does not wait
    // for a resize event.
    PlaceChildren();
    return true;
}

// Clears the pointers as it goes, so the destructor's call after a failed Create finds nothing
// left to delete.
void CMinMapWnd::DestroyMap()
{
    if (m_inner) {
        // The view leaves its document as it goes, so it goes first.
        delete m_inner;
        m_inner = nullptr;
        m_view = nullptr;
    }
    m_doc.reset();
}

void CMinMapWnd::PlaceChildren()
{
    m_largeMap->move(10, height() - m_largeMap->height() - 4);
    if (m_inner)
        m_inner->setGeometry(InnerRect());
}

void CMinMapWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The mask depends on the size, so each resize needs a new one.
    setMask(m_border.RgnWindow(size()));
    PlaceChildren();
}

void CMinMapWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_border.PaintBackground(painter, rect());
}

void CMinMapWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = m_border.DoHitTest(event->position().toPoint(), size());
    m_pressAt = event->globalPosition().toPoint();
    m_pressGeometry = geometry();
}

// With no left button down this only sets the cursor. In a drag the offset is taken in global
// coordinates, because local ones shift as the window itself moves.
void CMinMapWnd::mouseMoveEvent(QMouseEvent* event)
{
    const CBmpBorderWnd::Hit hit = m_border.DoHitTest(event->position().toPoint(), size());
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(CursorOf(hit));
        return;
    }
    const QPoint d = event->globalPosition().toPoint() - m_pressAt;
    // Each move starts again from the geometry at the press, so clamping does not add up: a window
    // 736 wide whose right edge goes 600 left stops at 200, and coming back to 500 left gives 236.
    QRect r = m_pressGeometry;
    if (m_pressed == CBmpBorderWnd::HitCaption) {
        move(r.topLeft() + d);
        return;
    }
    const int edge = CBmpBorderWnd::EdgeOfHit(m_pressed);
    if (!edge)
        return;
    using E = CBmpBorderWnd::Edge;
    // A corner matches one horizontal and one vertical test, so it moves two edges.
    if (edge == E::EdgeLeft || edge == E::EdgeTopLeft || edge == E::EdgeBottomLeft)
        r.setLeft(r.left() + d.x());
    if (edge == E::EdgeRight || edge == E::EdgeTopRight || edge == E::EdgeBottomRight)
        r.setRight(r.right() + d.x());
    if (edge == E::EdgeTop || edge == E::EdgeTopLeft || edge == E::EdgeTopRight)
        r.setTop(r.top() + d.y());
    if (edge == E::EdgeBottom || edge == E::EdgeBottomLeft || edge == E::EdgeBottomRight)
        r.setBottom(r.bottom() + d.y());
    ClampSizing(edge, r);
    setGeometry(r);
}

// The close box acts only if the button goes down and up on it; sliding off before the release
// cancels.
void CMinMapWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const CBmpBorderWnd::Hit pressed = m_pressed;
    m_pressed = CBmpBorderWnd::HitClient;
    if (event->button() == Qt::LeftButton && pressed == CBmpBorderWnd::HitClose &&
        m_border.DoHitTest(event->position().toPoint(), size()) == CBmpBorderWnd::HitClose)
        close();
}

// Returns the path of a file that stays on disk, or an empty string when there is no map, no file
// can be created or the save fails.
QString CMinMapWnd::SaveToTemporaryFile()
{
    graphics::CNetMap* map = m_doc ? m_doc->GetNetMap() : nullptr;
    if (!map)
        return {};
    const QString ext = map->GetMapType() == 1 ? QStringLiteral(".kelmap") : QStringLiteral(".l2map");
    QTemporaryFile file(QDir(QString::fromStdString(QXFileSystem::GetTempFolder()))
                            .filePath(QStringLiteral("MapXXXXXX") + ext));
    // The QTemporaryFile only reserves a unique name. The file must outlive this object, and it is
    // closed so that SaveAs can write to it by path.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QString path = file.fileName();
    file.close();
    if (!m_doc->SaveAs(path)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

void CMinMapWnd::OnLargeMap()
{
    if (!m_view)
        return;
    const bool temporary = m_mapFile.isEmpty();
    const QString path = temporary ? SaveToTemporaryFile() : m_mapFile;
    if (path.isEmpty()) {
        Log().warn("The pop-up map cannot be saved to a temporary file");
        return;
    }
    // Parent and path are fetched before close(), and from there on only local variables are used.
    QWidget* main = parentWidget();
    close();
    platform::MultiDocTemplate* docTemplate = GuiMapCenter::Instance()->GetDocTemplate();
    platform::RecentFileList* recent = docTemplate ? docTemplate->GetRecentFileList() : nullptr;
    // A temporary file is no file of the user's: it stays off the recent list.
    if (temporary && docTemplate)
        docTemplate->SetRecentFileList(nullptr);
    CTopologyBaseView* view = GuiMapCenter::Instance()->OpenMapFile(path.toStdString());
    // The list is put back before the view is checked, so a failed open does not lose it.
    if (temporary && docTemplate)
        docTemplate->SetRecentFileList(recent);
    if (!view)
        return;
    if (temporary) {
        // The pop-up had given the map its own background colour, so the opened copy is set to
        // white. It is also marked modified, since its only file is the temporary one.
        if (graphics::CNetMap* map = view->GetNetMap())
            map->SetBackColor(graphics::MakeRGB(255, 255, 255));
        if (CTopologyBaseDoc* doc = view->GetTopologyDoc())
            doc->SetModifiedFlag(true);
        view->WindowProc(WM_MAP_REFRESH, 0, 0);
    }
    if (main) {
        if (main->isMinimized())
            main->showNormal();
        else
            main->show();
        main->raise();
        main->activateWindow();
        main->update();
    }
}
