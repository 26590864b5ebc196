/*
 * Offers its three results through the untyped GetObject; the row owns them, so pointers last as
 * long as it does.
 */
#pragma once
// A row that carries three propagation results: 0 current, 1 base, 2 reference.
#include "outside/pathengine/RoutePropagationResult.h"
#include "resultdiff/CResultRow.h"

class CResultRow_RoutingPropagationResult : public CResultRow {
public:
    CResultRow_RoutingPropagationResult() = default;
    explicit CResultRow_RoutingPropagationResult(int columnCount) : CResultRow(columnCount) {}

    int GetObjectCount() const override { return 3; }
    void* GetObject(int index) override
    {
        // The cast checks both bounds at once: -1 becomes 4294967295 and gives null.
        return static_cast<unsigned>(index) < 3u ? &results[index] : nullptr;
    }
    int GetRowKind() const override { return 3; }

    RoutePropagationResult results[3];
};
