/*
 * Discovers each point-to-point path in both data sets and compares the results by position: the
 * first current path with the first base path, then the second with the second. BuildPathRow makes
 * each row and reports whether it changed, and the table wrapper receives both.
 */
#include "resultdiff/CAnalysisCompareP2p.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/ComparerTable.h"
#include "resultdiff/PathOperations.h"

namespace {

constexpr int kType = 4;

} // namespace

void CAnalysisCompareP2p::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    CompareEach(p, kType, p->p2pPaths, [p](P2pDime* path, ComparerTable& table) {
        const CTaskElement* element = p->element;
        const std::vector<RoutingPath> baseline = path->discoverPath(p->baseName, !element->baseVirtual);
        const std::vector<RoutingPath> current = path->discoverPath(p->currentName, !element->currentVirtual);
        // With nothing discovered on one side there is no pair to compare, so the path gets no
        // row.
        if (baseline.empty() || current.empty())
            return;
        const std::string applications = GetApplicationNames(element, path);
        // Direction 1 labels position 0 as forward and position 1 as backward; any other value
        // swaps the two labels.
        const bool forward = path->getPathDirection() == 1;
        std::vector<RoutingPath*> references;
        if (element->pathOption)
            path->getLastReference(references);
        // References can be fewer than paths, and none are fetched without pathOption. A missing
        // one is passed as null.
        const RoutingPath* firstReference = !references.empty() ? references[0] : nullptr;
        const RoutingPath* secondReference = references.size() > 1 ? references[1] : nullptr;

        bool firstChanged = false;
        auto first = BuildPathRow(current[0], baseline[0], firstReference, element->pathOption,
                                  path->getName() + (forward ? "---Forward" : "---Backward"), applications,
                                  &firstChanged, path);
        table.Add(std::move(first), firstChanged);

        // Both sides need a second path. With two base paths and one current path, only the first
        // row is added.
        if (baseline.size() >= 2 && current.size() >= 2) {
            // The reverse direction's change is shown but not counted.
            bool secondChanged = false;
            auto second = BuildPathRow(current[1], baseline[1], secondReference, element->pathOption,
                                       path->getName() + (forward ? "---Backward" : "---Forward"), applications,
                                       &secondChanged, path);
            table.Add(std::move(second), false);
        }
    });
}
