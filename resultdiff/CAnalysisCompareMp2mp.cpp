/*
 * Discovers the paths of each connection once per data set, then looks up every source and
 * destination subnet pair in the two results. A pair present in both becomes a path row in the
 * detail table and is counted in the tallies, which later form the texts of the connection's own
 * row. Reference paths take part only when the element's pathOption is set.
 */
#include "resultdiff/CAnalysisCompareMp2mp.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/ComparerTable.h"
#include "resultdiff/PathOperations.h"
#include "resultdiff/RouteSubnetOperations.h"

#include <cstdio>
#include <set>

namespace {

constexpr int kType = 6;

struct Tally {
    int completed = 0;
    int failed = 0;

    void count(const RoutingPath& path) { ++(path.isCompleted() ? completed : failed); }
    // Three completed paths and one failed give "3 completed 1 failed". Two ints of full length
    // still fit in the 64 characters.
    std::string text() const
    {
        char out[64];
        std::snprintf(out, sizeof out, "%d completed %d failed", completed, failed);
        return out;
    }
};

// The set drops repeated subnets, so a location listed twice does not produce its pairs twice.
std::set<SubnetEntry> subnetsOf(const std::vector<IpLocation>& locations)
{
    std::set<SubnetEntry> out;
    for (const IpLocation& l : locations)
        out.insert(SubnetEntry(l.getAddress().value(), l.getMask().value()));
    return out;
}

// The pointer refers into result, so it is valid only while that result lives; null means the pair
// was not discovered.
const RoutingPath* find(const Mp2mpResult& result, const SubnetEntry& s, const SubnetEntry& d)
{
    const auto it = result.find({Mp2mpSubnetKey(s), Mp2mpSubnetKey(d)});
    return it == result.end() ? nullptr : &it->second;
}

} // namespace

void CAnalysisCompareMp2mp::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    CompareEach(p, kType, p->mp2mpConnections, [p](Mp2mpConnection* connection, ComparerTable& table) {
        const CTaskElement* element = p->element;
        auto row = std::make_unique<CResultRow>(7);
        row->detail->columns = {"Name", "Current", "Baseline", "Reference", "Baseline Changed", "Reference Changed",
                               "Msg", "Application"};
        const std::string applications = GetApplicationNames(element, connection);
        // The last argument is true for a data set that is not marked virtual, and each side
        // follows its own flag.
        const Mp2mpResult baseline = connection->discover(p->baseName, nullptr, !element->baseVirtual);
        const Mp2mpResult current = connection->discover(p->currentName, nullptr, !element->currentVirtual);
        Tally baseTally, currentTally, referenceTally;
        bool connectionChanged = false;

        // One detail row for the pair; false when a discovery lacks it.
        auto pairRow = [&](const SubnetEntry& s, const SubnetEntry& d, bool forward) {
            const RoutingPath* cur = find(current, s, d);
            const RoutingPath* base = cur ? find(baseline, s, d) : nullptr;
            if (!cur || !base)
                return false;
            const RoutingPath* reference = element->pathOption ? FindMp2mpReferencePath(connection, s, d) : nullptr;
            bool pairChanged = false;
            auto detail = BuildPathRow(*cur, *base, reference, element->pathOption,
                                       SubnetText(s) + "-->" + SubnetText(d), applications, &pairChanged, nullptr);
            baseTally.count(*base);
            currentTally.count(*cur);
            // A backward pair counts in the base and current tallies, but neither marks the
            // connection as changed nor counts a reference. With 2 sources, 3 destinations, both
            // directions and all paths found, base and current each total 12, while the reference
            // total is at most 6.
            if (forward) {
                if (pairChanged)
                    connectionChanged = true;
                if (reference)
                    referenceTally.count(*reference);
            }
            row->detail->AddRow(std::move(detail));
            return true;
        };
        const std::set<SubnetEntry> sources = subnetsOf(connection->getSrc());
        const std::set<SubnetEntry> destinations = subnetsOf(connection->getDest());
        // The backward pair is tried only after the forward one gave a row, so a forward path
        // missing from either discovery leaves out both directions.
        for (const SubnetEntry& s : sources)
            for (const SubnetEntry& d : destinations)
                if (pairRow(s, d, true) && connection->isBothDirections())
                    pairRow(d, s, false);

        row->SetCellText(0, connection->getName());
        row->SetCellText(1, currentTally.text());
        row->SetCellText(2, baseTally.text());
        // Without pathOption no reference was looked up, so the cell is left unset rather than
        // showing zero counts.
        if (element->pathOption)
            row->SetCellText(3, referenceTally.text());
        row->SetCellText(6, applications);
        table.Add(std::move(row), connectionChanged);
    });
}
