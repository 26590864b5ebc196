#pragma once
// The pop-up map window: a borderless tool window beside the main window
// with a painted border, a close box, a large-map button in its lower-left
// corner and, in an inner frame, the embedded map of one map file.
//
// Ownership: the window owns its embedded document; the view is a Qt child
// of the inner frame and goes before the document. The window deletes
// itself when closed; CMinMapWndManager only points at it.
#include "outside/widgetlib/CBmpBorderWnd.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CExTopDoc;
class CExTopView;
class CNetMapDoc;
class QToolButton;

class CMinMapWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 300;

    explicit CMinMapWnd(QWidget* parent = nullptr);
    ~CMinMapWnd() override;

    // Shows mapFile at rect (screen coordinates); false when the file makes
    // no map (the window then holds no document or view).
    bool Create(const QRect& rect, const QString& mapFile);

    CExTopView* GetView() const { return m_view; }
    CExTopDoc* GetDocument() const { return m_doc.get(); }
    const QString& GetMapFile() const { return m_mapFile; }
    QToolButton* GetLargeMapButton() const { return m_largeMap; }
    QWidget* GetInnerFrame() const { return m_inner; }
    const CBmpBorderWnd& GetBorder() const { return m_border; }
    // The client rectangle less the border and the caption.
    QRect InnerRect() const;
    // The window at least kMinHeight high and kMinWidth wide while its edge
    // (CBmpBorderWnd::Edge) is dragged: a short window grows away from the
    // dragged edge's opposite side.
    static void ClampSizing(int edge, QRect& rect);

    // The large-map button: the map moves into a map window of the main
    // program (saved under a temporary name first when it has no file).
    void OnLargeMap();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlaceChildren();
    // The view and the inner frame go, then the document.
    void DestroyMap();
    QString SaveToTemporaryFile();

    CBmpBorderWnd m_border;
    QToolButton* m_largeMap; // child
    QWidget* m_inner = nullptr; // child, with the view in it
    CExTopView* m_view = nullptr;
    std::unique_ptr<CExTopDoc> m_doc;
    std::unique_ptr<CNetMapDoc> m_noteDoc; // handed to the document when the map opens
    QString m_mapFile;
    // The drag in progress: the part pressed, where, and the window then.
    CBmpBorderWnd::Hit m_pressed = CBmpBorderWnd::HitClient;
    QPoint m_pressAt;
    QRect m_pressGeometry;
};
