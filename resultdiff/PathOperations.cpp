/*
 * Compares routing paths hop by hop and turns the outcome into result rows. BuildPathRow hands the
 * hops of prepared path copies to CompareHopLists, which fills the row's detail table and returns
 * two counts; those counts decide the Yes and No cells and the caller's changed flag. The
 * remaining functions supply what callers put into such rows: application names for a path
 * definition, and the reference path of a subnet pair. Nothing is kept between calls.
 */
#include "resultdiff/PathOperations.h"

#include "outside/docbase/NodeNames.h"
#include "outside/netmodel/GniHelper.h"
#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/RouteSubnetOperations.h"

#include <set>
#include <vector>

namespace {

// The node type where application names stop.
constexpr int kApplicationRootType = 267;

// Shared by the three GetApplicationNames overloads; setOf picks which of an application's sets is
// searched. The match is by pointer, so an equal but separate definition is not found. The
// const_cast fits the pointer to the set's key type and nothing is changed through it.
template <class T, class SetOf>
std::string applicationNames(const CTaskElement* element, const T* definition, SetOf setOf)
{
    std::string out;
    if (!element)
        return out;
    for (const CKelApplicationContainer& app : element->applications) {
        const auto& set = setOf(app);
        if (!set.count(const_cast<T*>(definition)))
            continue;
        const std::string name =
            app.application ? docbase::GetNameRecursively(*app.application, kApplicationRootType, ".") : "";
        if (!out.empty())
            out += " ";
        out += name;
    }
    return out;
}

const char* completedText(const RoutingPath& path) { return path.isCompleted() ? "Completed" : "Failed"; }

// The text is both shown and compared, so its form matters: a hop through eth0 to R2 gives
// "eth0--->R2 " with the blank at the end. Hops follow the map's order for the device, so the same
// hops in another order count as a difference.
std::string hopsText(const RoutingPath::HopMap& hops, const std::string& device)
{
    std::string text;
    const auto [first, last] = hops.equal_range(device);
    for (auto it = first; it != last; ++it) {
        const RoutingHop& hop = it->second;
        // A hop with neither interface nor next device adds nothing, so a device with just such
        // hops compares equal to one without hops.
        if (hop.outInterface.empty() && hop.nextDevice.empty())
            continue;
        if (!text.empty())
            text += " ";
        text += hop.outInterface + "--->" + hop.nextDevice + " ";
    }
    return text;
}

} // namespace

std::string GetApplicationNames(const CTaskElement* element, const P2pDime* path)
{
    return applicationNames(element, path, [](const CKelApplicationContainer& a) -> const auto& { return a.p2pPaths; });
}

std::string GetApplicationNames(const CTaskElement* element, const RoutePropagation* propagation)
{
    return applicationNames(element, propagation,
                            [](const CKelApplicationContainer& a) -> const auto& { return a.routePropagations; });
}

std::string GetApplicationNames(const CTaskElement* element, const Mp2mpConnection* connection)
{
    return applicationNames(element, connection,
                            [](const CKelApplicationContainer& a) -> const auto& { return a.mp2mpConnections; });
}

std::unique_ptr<CResultRow_RoutingPath> BuildPathRow(const RoutingPath& current, const RoutingPath& baseline,
                                                     const RoutingPath* reference, bool withReference,
                                                     const std::string& name, const std::string& applications,
                                                     bool* changed, const DimeEntity* entity)
{
    // The erase call works on the path it is given, so it gets copies. The comparison uses the
    // copies, while the row stores the paths as they came in.
    RoutingPath currentCopy = current;
    RoutingPath baselineCopy = baseline;
    GniHelper::eraseSubnetFromRoutingPath(currentCopy);
    GniHelper::eraseSubnetFromRoutingPath(baselineCopy);
    RoutingPath referenceCopy;
    if (reference) {
        referenceCopy = *reference;
        GniHelper::eraseSubnetFromRoutingPath(referenceCopy);
    }

    auto row = std::make_unique<CResultRow_RoutingPath>(9);
    row->paths[0] = current;
    row->paths[1] = baseline;
    if (withReference && reference)
        row->paths[2] = *reference;

    // Dereferencing the detail creates its table when there is none, so the pointer is not null
    // here. A reference given without withReference still adds its devices to the table, but its
    // change count stays 0.
    const auto [baseChanges, refChanges] =
        CompareHopLists(currentCopy.getHops(), baselineCopy.getHops(), reference ? &referenceCopy.getHops() : nullptr,
                        withReference, &*row->detail, &currentCopy);

    // A running index, because leaving out the source and destination cell moves all later cells
    // one to the left: the applications land in cell 8 with an entity and in cell 7 without.
    int cell = 0;
    row->SetCellText(cell++, name);
    if (entity)
        row->SetCellText(cell++, current.getSrcIp() + "-->" + current.getDestIp());
    row->SetCellText(cell++, completedText(current));
    row->SetCellText(cell++, completedText(baseline));
    if (reference)
        row->SetCellText(cell, completedText(*reference));
    // Advanced outside the condition, so the later cells keep their columns when there is no
    // reference and this one stays unset.
    ++cell;
    row->SetCellText(cell++, baseChanges > 0 ? "Yes" : "No");
    // The count can exceed 0 only when there is a reference and withReference is set. With a
    // reference but no withReference the cell therefore reads "No", and without a reference it is
    // left alone.
    if (refChanges > 0)
        row->SetCellText(cell, "Yes");
    else if (reference)
        row->SetCellText(cell, "No");
    ++cell;
    if (reference)
        row->SetCellText(cell, reference->getMessage());
    ++cell;
    row->SetCellText(cell, applications);

    if (changed && (baseChanges > 0 || refChanges > 0))
        *changed = true;
    return row;
}

std::pair<int, int> CompareHopLists(const RoutingPath::HopMap& current, const RoutingPath::HopMap& baseline,
                                    const RoutingPath::HopMap* reference, bool withReference,
                                    CAnalysisResult* detail, const RoutingPath* start)
{
    // Without a table to fill nothing is compared, so the zeros do not mean that the paths are
    // equal.
    if (!detail)
        return {0, 0};
    detail->columns = {"Name", "Current", "Baseline"};
    if (withReference)
        detail->columns.push_back("Reference");

    // Current and baseline devices count here when one of their hops leads on to a next device; a
    // reference device counts with any hop. An end device left out here can still enter the order
    // below as the next device of a hop.
    std::set<std::string> listed;
    for (const auto* hops : {&current, &baseline})
        for (const auto& [device, hop] : *hops)
            if (!hop.nextDevice.empty())
                listed.insert(device);
    if (reference)
        for (const auto& [device, hop] : *reference)
            listed.insert(device);

    std::vector<std::string> order;
    std::set<std::string> ordered;
    if (start && !start->getStartDevice().empty()) {
        order.push_back(start->getStartDevice());
        ordered.insert(start->getStartDevice());
        // The vector is its own queue: it grows while the index walks it, and an index stays valid
        // when push_back reallocates. The set admits a device once, which also ends the walk on a
        // routing loop. With A to B, A to C, B to D and C to D, starting at A, the order is A, B,
        // C, D.
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto [first, last] = current.equal_range(order[i]);
            for (auto it = first; it != last; ++it) {
                const std::string& next = it->second.nextDevice;
                if (!next.empty() && ordered.insert(next).second)
                    order.push_back(next);
            }
        }
    }
    // Devices that the current hops do not reach, such as those found just in the baseline, follow
    // in the set's name order.
    for (const std::string& device : listed)
        if (ordered.insert(device).second)
            order.push_back(device);

    const int cellCount = withReference ? 4 : 3;
    int baseChanges = 0;
    int refChanges = 0;
    for (const std::string& device : order) {
        auto row = std::make_unique<CResultRow>(cellCount);
        row->SetCellText(0, device);
        row->SetCellText(1, hopsText(current, device));
        row->SetCellText(2, hopsText(baseline, device));
        if (reference && withReference)
            row->SetCellText(3, hopsText(*reference, device));
        // Differences are counted per device, not per hop: two changed hops on one device add 1.
        // The cells are read before the row is moved into the table.
        if (row->cells[1] != row->cells[2])
            ++baseChanges;
        if (reference && withReference && row->cells[1] != row->cells[3])
            ++refChanges;
        detail->AddRow(std::move(row));
    }
    return {baseChanges, refChanges};
}

std::string Mp2mpSubnetKey(const SubnetEntry& subnet) { return SubnetText(subnet); }

RoutingPath* FindMp2mpReferencePath(Mp2mpConnection* connection, const SubnetEntry& source,
                                    const SubnetEntry& destination)
{
    if (!connection)
        return nullptr;
    Mp2mpResult* reference = connection->getLastReferencePtr();
    if (!reference)
        return nullptr;
    // The pair is ordered, so a source and destination given the wrong way round are not found.
    // The returned pointer leads into the connection's own result and is not the caller's to
    // delete.
    const auto it = reference->find({Mp2mpSubnetKey(source), Mp2mpSubnetKey(destination)});
    return it == reference->end() ? nullptr : &it->second;
}
