/*
 * Looks up the path by number on every fill, works out its kind and ends from its actual class,
 * and writes five rows to the grid. A refill first tries to replace the values in place and
 * rebuilds the grid when that does not succeed.
 */
#include "outside/devicebridge/CPathProperty.h"

#include "outside/devicebridge/GuiPathCenter.h"
#include "outside/pathengine/PathDefinitions.h"
#include "outside/widgetlib/CPropertyGrid.h"

#include <QStringList>

namespace {

QString Subnets(const std::vector<IpLocation>& subnets)
{
    QStringList texts;
    for (const IpLocation& s : subnets)
        texts << QString::fromStdString(s.textForm());
    return texts.join(QStringLiteral(", "));
}

QString Address(const NetAddress& a)
{
    const QString ip = QString::fromStdString(a.getIpAddress());
    return a.getNetmask().empty() ? ip : ip + QLatin1Char('/') + QString::fromStdString(a.getNetmask());
}

} // namespace

CPathProperty::CPathProperty(int number, QXGuid2 path) : m_number(number), m_path(path) {}

void CPathProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    const DimeEntity* path = GuiPathCenter::Instance()->FindPath(m_number);
    QString kind = QStringLiteral("Path");
    QString source;
    QString destination;
    // A null path fails all three casts, so the ends stay empty. A path of another class keeps the
    // kind "Path", also without ends.
    if (const auto* p2p = dynamic_cast<const P2pDime*>(path)) {
        kind = QStringLiteral("Point to Point");
        source = Address(p2p->getSrc());
        destination = Address(p2p->getDest());
    } else if (const auto* propagation = dynamic_cast<const RoutePropagation*>(path)) {
        kind = QStringLiteral("Route Propagation");
        // A route propagation has its source row left blank.
        destination = QString::fromStdString(propagation->getDestination().textForm());
    } else if (const auto* multi = dynamic_cast<const Mp2mpConnection*>(path)) {
        kind = QStringLiteral("Multipoint");
        source = Subnets(multi->getSrc());
        destination = Subnets(multi->getDest());
    }
    const struct {
        int id;
        const char* name;
        QString value;
    } rows[] = {
        {kName, "Name", path ? QString::fromStdString(path->getName()) : QString()},
        {kKind, "Kind", path ? kind : QString()},
        {kDirection, "Direction",
         !path ? QString() : path->getPathDirection() == 1 ? QStringLiteral("Forward") : QStringLiteral("Reverse")},
        {kSource, "Source", source},
        {kDestination, "Destination", destination},
    };
    // A refill without reset keeps the grid's items and puts the new values in.
    bool kept = !reset;
    // Stops setting values at the first row the grid refuses. Rows already changed do not matter
    // then, since the rebuild below writes all five again.
    for (const auto& row : rows)
        kept = kept && grid.SetValue(row.id, row.value);
    if (kept)
        return;
    // Reached on a reset or after a refused value. The same ids are used as above, so a later
    // refill can find these items.
    grid.ResetContent();
    QTreeWidgetItem* cat = grid.AddCategory(QStringLiteral("Path"));
    for (const auto& row : rows)
        grid.AddItem(cat, row.id, QString::fromLatin1(row.name), row.value);
}
