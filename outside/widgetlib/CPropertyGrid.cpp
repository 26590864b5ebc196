/*
 * Tells a user's edit from the grid's own changes and lets a handler accept or refuse it. Qt emits
 * itemChanged for both, so the methods that fill the grid raise m_filling and OnItemChanged
 * ignores what arrives meanwhile. Each item carries its identifier in column 0 and its last set
 * value in column 1, from which a refused edit is restored.
 */
#include "outside/widgetlib/CPropertyGrid.h"

#include <QHeaderView>

namespace {
constexpr int kOldValueRole = Qt::UserRole + 1;
}

CPropertyGrid::CPropertyGrid(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("PropertyGrid"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    connect(this, &QTreeWidget::itemChanged, this, &CPropertyGrid::OnItemChanged);
}

QTreeWidgetItem* CPropertyGrid::AddCategory(const QString& title)
{
    m_filling = true;
    auto* category = new QTreeWidgetItem(this, QStringList(title));
    // Spanning and expanding take effect on an item already in a tree, so the category gets its
    // parent in the constructor.
    category->setFirstColumnSpanned(true);
    category->setExpanded(true);
    m_filling = false;
    return category;
}

QTreeWidgetItem* CPropertyGrid::AddItem(QTreeWidgetItem* category, int id, const QString& name, const QString& value,
                                        bool editable)
{
    m_filling = true;
    auto* item = new QTreeWidgetItem(category, QStringList{name, value});
    item->setData(0, kIdRole, id);
    item->setData(1, kOldValueRole, value);
    if (editable)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_filling = false;
    return item;
}

QTreeWidgetItem* CPropertyGrid::FindItem(int id, QTreeWidgetItem* category) const
{
    // Looks one level down, at the children of categories; with duplicate identifiers the first
    // wins.
    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem* cat = topLevelItem(c);
        if (category && cat != category)
            continue;
        for (int i = 0; i < cat->childCount(); ++i)
            if (cat->child(i)->data(0, kIdRole).toInt() == id)
                return cat->child(i);
    }
    return nullptr;
}

QString CPropertyGrid::GetValue(int id) const
{
    // An unknown identifier reads as empty, just like an item with no value.
    QTreeWidgetItem* item = FindItem(id);
    return item ? item->text(1) : QString();
}

void CPropertyGrid::ResetContent()
{
    m_filling = true;
    clear();
    m_filling = false;
}

bool CPropertyGrid::SetValue(int id, const QString& value)
{
    QTreeWidgetItem* item = FindItem(id);
    if (!item)
        return false;
    m_filling = true;
    item->setText(1, value);
    // The stored value moves along with the text; otherwise a later refused edit would bring back
    // the outdated one.
    item->setData(1, kOldValueRole, value);
    m_filling = false;
    return true;
}

void CPropertyGrid::OnItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 1 || !item->parent())
        return;
    const QString old = item->data(1, kOldValueRole).toString();
    const QString value = item->text(1);
    if (value == old)
        return;
    // A handler that takes the value may fill the grid again (the item is
    // then gone); one that refuses leaves the grid alone.
    if (m_onEdit && m_onEdit(item->data(0, kIdRole).toInt(), value))
        return;
    // Also reached when no handler is set, so edits then revert.
    m_filling = true;
    item->setText(1, old);
    m_filling = false;
}
