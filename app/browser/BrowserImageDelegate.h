#pragma once
// Draws an item of another model (the search results) with the object
// browser's image of its image index (ObjectBrowser::kImageRole), so that
// both trees show an object alike. The icon source is the browser's; the
// browser detaches it before it goes (the view then draws plain items).
// Owned by the view.
#include <QIcon>
#include <QStyledItemDelegate>

#include <functional>

class BrowserImageDelegate : public QStyledItemDelegate {
public:
    using IconSource = std::function<QIcon(int image)>;
    BrowserImageDelegate(IconSource icons, QObject* parent);
    void Detach() { m_icons = nullptr; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    IconSource m_icons;
};
