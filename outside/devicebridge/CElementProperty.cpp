/*
 * Writes the stored values into the property grid under one category, with the sign of the count
 * choosing between a map and an element.
 */
#include "outside/devicebridge/CElementProperty.h"

#include "outside/widgetlib/CPropertyGrid.h"

CElementProperty::CElementProperty(std::string name, int kind, int type, int count)
    : m_name(std::move(name)), m_kind(kind), m_type(type), m_count(count)
{
}

void CElementProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    if (reset)
        grid.ResetContent();
    QTreeWidgetItem* cat = grid.AddCategory(m_count >= 0 ? QStringLiteral("Map") : QStringLiteral("Element"));
    grid.AddItem(cat, kName, QStringLiteral("Name"), QString::fromStdString(m_name));
    grid.AddItem(cat, kKind, QStringLiteral("Kind"), QString::number(m_kind));
    grid.AddItem(cat, kType, QStringLiteral("Type"), QString::number(m_type));
    // A count of 0 is still a map and shows "0"; a negative count leaves the row out.
    if (m_count >= 0)
        grid.AddItem(cat, kCount, QStringLiteral("Elements"), QString::number(m_count));
}
