#pragma once
// The stencil pane's window: the device symbols of the map engine's symbol
// manager, one item each, that can be dragged onto a map view. A drag
// carries the symbol id under kMimeType. The symbol manager is not owned.
#include <QListWidget>

class QMimeData;
namespace graphics { class CSymbolManager; }

class CStencilWnd : public QListWidget {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-ferranox-stencil-symbol";

    CStencilWnd(graphics::CSymbolManager& symbols, QWidget* parent = nullptr);

    // The symbol id a drag from the stencil carries; 0 when the data holds none.
    static int SymbolIdFromMime(const QMimeData* data);
    // The data a drag of the symbol carries.
    static QMimeData* MakeMime(int symbolId);

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
