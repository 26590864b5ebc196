/*
 * Each route propagation is discovered once by the base name and once by the current name, and the
 * two hop lists are compared with each other and, if wanted, with the last reference. The row
 * keeps the results themselves beside the cells, and the hop comparison fills its detail table.
 */
#include "resultdiff/CAnalysisCompareRoutePropagation.h"

#include "outside/pathengine/PathDefinitions.h"
#include "resultdiff/CResultRow_RoutingPropagationResult.h"
#include "resultdiff/ComparerTable.h"
#include "resultdiff/PathOperations.h"

namespace {

constexpr int kType = 5;

} // namespace

void CAnalysisCompareRoutePropagation::Compare()
{
    CAnalysisProcess* p = RunningProcess();
    if (!p)
        return;
    CompareEach(p, kType, p->routePropagations, [p](RoutePropagation* propagation, ComparerTable& table) {
        const CTaskElement* element = p->element;
        // The second argument is the inverse of the simulation flag, so a side not marked virtual
        // passes true.
        const RoutePropagationResult baseline = propagation->discover(p->baseName, !element->baseVirtual);
        const RoutePropagationResult current = propagation->discover(p->currentName, !element->currentVirtual);
        auto row = std::make_unique<CResultRow_RoutingPropagationResult>(9);
        row->results[0] = current;
        row->results[1] = baseline;
        // Null when the path option is off or there is no last reference; cells 4, 6 and 7 then
        // stay unset.
        const RoutePropagationResult* reference =
            element->pathOption ? propagation->getLastReferencePtr() : nullptr;
        // The slots are fixed: 0 current, 1 baseline, 2 reference, which is copied only when
        // present.
        if (reference)
            row->results[2] = *reference;

        row->SetCellText(0, propagation->getName());
        row->SetCellText(1, propagation->getDestination().textFormByMaskLen());
        row->SetCellInt(2, static_cast<int>(current.getHops().size()));
        row->SetCellInt(3, static_cast<int>(baseline.getHops().size()));
        if (reference)
            row->SetCellInt(4, static_cast<int>(reference->getHops().size()));
        const auto [baseChanges, refChanges] =
            CompareHopLists(current.getHops(), baseline.getHops(), reference ? &reference->getHops() : nullptr,
                            element->pathOption, &*row->detail, nullptr);
        row->SetCellInt(5, baseChanges);
        if (reference) {
            row->SetCellInt(6, refChanges);
            row->SetCellText(7, reference->getMessage());
        }
        row->SetCellText(8, GetApplicationNames(element, propagation));
        // A difference from either one marks the row as changed: 0 against the baseline and 2
        // against the reference is enough.
        table.Add(std::move(row), baseChanges > 0 || refChanges > 0);
    });
}
