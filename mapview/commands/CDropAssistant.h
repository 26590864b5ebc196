#pragma once
// What a map view does with data dropped on it: a device symbol from the
// stencil is placed at the drop point (one undo step). Lives for one drop.
#include <QPoint>

class CTopologyView;
class QMimeData;

class CDropAssistant {
public:
    explicit CDropAssistant(CTopologyView* view) : m_view(view) {}
    // Whether the data is something the view takes.
    static bool CanDrop(const QMimeData* data);
    // True when the drop was taken.
    bool DropData(const QMimeData* data, int dropEffect, QPoint viewportPoint);

private:
    CTopologyView* m_view;
};
