/*
 * Shows a flat list whose check boxes can be set in ranges with Shift+click. A mouse press goes to
 * HandleClick() first and reaches Qt only if it is not swallowed; m_swallowRelease carries that
 * decision over to the release. The lock stops user input only, so SetAllChecked() still works
 * from code.
 */
#include "devicetools/dialogs/CStateListCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

CStateListCtrl::CStateListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
}

void CStateListCtrl::SetAllChecked(bool checked)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

std::vector<int> CStateListCtrl::CheckedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.push_back(i);
    return rows;
}

bool CStateListCtrl::HandleClick(int row, bool shift)
{
    if (m_locked)
        return true;
    // A click beside the rows goes on to Qt and leaves the anchor alone.
    if (row < 0)
        return false;
    if (!shift) {
        m_anchor = row;
        return false;
    }
    QTreeWidgetItem* anchor = topLevelItem(m_anchor);
    // The state is read now, not when the anchor was set, because Qt changes the box only after
    // HandleClick() has returned. An anchor row that no longer exists counts as unchecked.
    const Qt::CheckState state = anchor ? anchor->checkState(0) : Qt::Unchecked;
    // Below the anchor: the rows after it up to the clicked one; above: the clicked one up to the
    // row before the anchor. The anchor itself keeps its state.
    const int from = row > m_anchor ? m_anchor + 1 : row;
    // With anchor 2, a click on 5 sets rows 3 to 5; with anchor 5, a click on 2 sets rows 2 to 4.
    // A click on the anchor itself gives an empty range.
    const int to = row > m_anchor ? row : m_anchor - 1;
    for (int i = from; i <= to; ++i)
        if (QTreeWidgetItem* item = topLevelItem(i))
            item->setCheckState(0, state);
    // The clicked row becomes the new anchor, so a further Shift+click continues from here.
    m_anchor = row;
    return true;
}

void CStateListCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const int row = item ? indexOfTopLevelItem(item) : -1;
    m_swallowRelease = HandleClick(row, event->modifiers() & Qt::ShiftModifier);
    if (!m_swallowRelease)
        QTreeWidget::mousePressEvent(event);
}

void CStateListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Drops the release of a swallowed press too, so that Qt does not see half a click.
    if (m_swallowRelease || m_locked) {
        m_swallowRelease = false;
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CStateListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_locked)
        QTreeWidget::mouseDoubleClickEvent(event);
}

void CStateListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (!m_locked)
        QTreeWidget::keyPressEvent(event);
}

void CStateListCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_locked)
        QTreeWidget::keyReleaseEvent(event);
}
