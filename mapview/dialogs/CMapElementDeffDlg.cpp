#include "mapview/dialogs/CMapElementDeffDlg.h"

#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

CMapElementDeffDlg::CMapElementDeffDlg(CTopologyBaseView* view, const std::string& deviceName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CMapElementDeffDlg"));
    setSizeGripEnabled(true);
    // The name is data, never a format.
    setWindowTitle(QStringLiteral("Map Element Difference (%1)").arg(QString::fromStdString(deviceName)));
    m_report = new QTreeWidget(this);
    m_report->setObjectName(QStringLiteral("100"));
    m_report->setHeaderLabels({QStringLiteral("Element Type"), QStringLiteral("Link Data"), QStringLiteral("In Map"),
                               QStringLiteral("In Workspace")});
    m_report->setRootIsDecorated(true);
    m_report->setAllColumnsShowFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_report);

    const graphics::CNetMap* map = view ? view->GetNetMap() : nullptr;
    if (!map)
        return;
    const auto& results = map->GetCompareResults();
    const auto found = results.find(deviceName);
    if (found == results.end())
        return;
    for (const auto& [type, entries] : found->second.groups) {
        auto* group = new QTreeWidgetItem(m_report, {QString::fromStdString(type)});
        group->setFirstColumnSpanned(true);
        for (const graphics::MapDifference& d : entries)
            new QTreeWidgetItem(group, {QString::fromStdString(d.elementType), QString::fromStdString(d.linkData),
                                        QString::fromStdString(d.inMap), QString::fromStdString(d.inWorkspace)});
        group->setExpanded(true);
    }
}
