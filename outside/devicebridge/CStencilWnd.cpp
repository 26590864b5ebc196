/*
 * Fills an icon list with the manager's symbols once, at construction, and lets them be dragged
 * out. A drag carries just the symbol's id, as decimal text under a private format; MakeMime
 * writes it and SymbolIdFromMime reads it back on the receiving side, so the two must change
 * together.
 */
#include "outside/devicebridge/CStencilWnd.h"

#include "outside/graphics/CSymbolManager.h"

#include <QMimeData>
#include <QPixmap>

namespace {
constexpr int kSymbolRole = Qt::UserRole + 1;
constexpr int kIconEdge = 32;
} // namespace

CStencilWnd::CStencilWnd(graphics::CSymbolManager& symbols, QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("StencilWnd"));
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setIconSize(QSize(kIconEdge, kIconEdge));
    setGridSize(QSize(88, 64));
    setWordWrap(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const graphics::CSymbol& symbol : symbols.GetSymbols()) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(symbols.GetIcon(symbol.id, kIconEdge))),
                                         QString::fromStdString(symbol.name), this);
        // The id travels with the item, and mimeData reads it from this role.
        item->setData(kSymbolRole, symbol.id);
        item->setToolTip(QString::fromStdString(symbol.name));
    }
}

QStringList CStencilWnd::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* CStencilWnd::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    // Single selection means there is at most one item to drag, so the first is enough.
    return MakeMime(items.front()->data(kSymbolRole).toInt());
}

QMimeData* CStencilWnd::MakeMime(int symbolId)
{
    auto* data = new QMimeData; // handed to the drag, which owns it
    data->setData(QString::fromLatin1(kMimeType), QByteArray::number(symbolId));
    return data;
}

int CStencilWnd::SymbolIdFromMime(const QMimeData* data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return 0;
    bool ok = false;
    const int id = data->data(QString::fromLatin1(kMimeType)).toInt(&ok);
    // 0 stands for "no symbol": "12" gives 12, while "abc", "-3" and "0" give 0, as does data in
    // another format.
    return ok && id > 0 ? id : 0;
}
