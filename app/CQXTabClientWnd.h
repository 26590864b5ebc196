#pragma once
// The MDI tab strip of the main frame (the frame's QMdiArea in tabbed mode)
// with its drop target: data dropped on the tabs or the empty MDI area goes
// to the owner's drop operation. The drop target is registered once per
// process (the first main frame); later calls do nothing. The tab client
// does not own the MDI area; Detach forgets it and the owner.
#include <QMdiArea>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMimeData;

class CQXTabClientWnd : public QObject {
    Q_OBJECT
public:
    // The owner's drop operation: (data, proposed action, point in the MDI area) -> handled.
    using DropHandler = std::function<bool(const QMimeData*, Qt::DropAction, QPoint)>;

    explicit CQXTabClientWnd(QObject* parent = nullptr);
    ~CQXTabClientWnd() override;

    void Attach(QMdiArea* area, DropHandler onDrop);
    void Detach();
    QMdiArea* GetArea() const { return m_area; }

    // True when this call registered the target (the first call in the process).
    bool RegisterDropTarget();
    void RevokeDropTarget();
    bool IsDropTargetRegistered() const { return m_registered; }

    // The drop target's answers: copy while data is offered and an owner is
    // set, else none; a drop is handed to the owner.
    Qt::DropAction OnDragOver(const QMimeData* data) const;
    bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point);

    // Lets a later main frame (tests) register again.
    static void ResetProcessFlagForTests();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMdiArea> m_area;
    DropHandler m_onDrop;
    bool m_registered = false;
};
