/*
 * Adds an icon to the standard item style when the item's model gives an image index of 0 or more
 * and the icon source has a picture for it.
 */
#include "app/browser/BrowserImageDelegate.h"

#include "app/browser/ObjectTreeModel.h"

BrowserImageDelegate::BrowserImageDelegate(IconSource icons, QObject* parent)
    : QStyledItemDelegate(parent), m_icons(std::move(icons))
{
}

void BrowserImageDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant image = index.data(ObjectTreeModel::ImageRole);
    if (!image.isValid() || image.toInt() < 0 || !m_icons)
        return;
    const QIcon icon = m_icons(image.toInt());
    if (icon.isNull())
        return;
    // Setting the icon alone is not enough: the style draws it only with the HasDecoration
    // feature.
    option->icon = icon;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(16, 16);
}
