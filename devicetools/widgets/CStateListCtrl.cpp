/*
 * Adds Shift-click ranges for check boxes and a lock to a list widget. Mouse presses go through
 * OnClick, whose result says whether the base class may still see them. A swallowed press is
 * remembered until its release, because the two must be dropped together. While locked, the mouse
 * and key handlers below accept their events without passing them on.
 */
#include "devicetools/widgets/CStateListCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

CStateListCtrl::CStateListCtrl(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("CStateListCtrl"));
}

// True means the click is dealt with and must not reach the base class. A plain click records the
// anchor and returns false, so selection and check boxes work as usual.
bool CStateListCtrl::OnClick(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    if (m_locked)
        return true;
    QListWidgetItem* hit = itemAt(pos);
    if (!hit)
        return false;
    const int clicked = row(hit);
    if (!(modifiers & Qt::ShiftModifier)) {
        m_anchor = clicked;
        return false;
    }
    // The anchor may be out of range by now if rows were removed; then no box changes. Its state
    // is read here and not at the plain click, because the base class toggles the box after
    // OnClick has returned.
    if (m_anchor >= 0 && m_anchor < count()) {
        const Qt::CheckState state = item(m_anchor)->checkState();
        // Below: the rows after the anchor up to the clicked one; above: the
        // clicked row up to the one before the anchor.
        const int from = clicked > m_anchor ? m_anchor + 1 : clicked;
        const int to = clicked > m_anchor ? clicked : m_anchor - 1;
        // With anchor 2 and a click on 5, rows 3 to 5 are set; with anchor 5 and a click on 2,
        // rows 2 to 4. A click on the anchor itself gives an empty range.
        for (int r = from; r <= to; ++r)
            item(r)->setCheckState(state);
    }
    // The next Shift-click carries on from this row.
    m_anchor = clicked;
    return true;
}

void CStateListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (OnClick(event->position().toPoint(), event->modifiers())) {
            m_swallowRelease = true;
            event->accept();
            return;
        }
    } else if (m_locked) {
        event->accept();
        return;
    }
    // Clears a flag left by an earlier press whose release never arrived, which would otherwise
    // eat this click's release.
    m_swallowRelease = false;
    QListWidget::mousePressEvent(event);
}

void CStateListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a swallowed click must not toggle a check box either.
    if (m_swallowRelease || m_locked) {
        m_swallowRelease = false;
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void CStateListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

// Keys are blocked as well, since the space bar would toggle a check box.
void CStateListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CStateListCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QListWidget::keyReleaseEvent(event);
}
