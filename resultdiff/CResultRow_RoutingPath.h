#pragma once
// A row that carries three paths: 0 current data set, 1 base, 2 reference.
#include "outside/netaddrlib/RoutingPath.h"
#include "resultdiff/CResultRow.h"

class CResultRow_RoutingPath : public CResultRow {
public:
    CResultRow_RoutingPath() = default;
    explicit CResultRow_RoutingPath(int columnCount) : CResultRow(columnCount) {}

    int GetObjectCount() const override { return 3; }
    void* GetObject(int index) override
    {
        return static_cast<unsigned>(index) < 3u ? &paths[index] : nullptr;
    }
    int GetRowKind() const override { return 2; }

    RoutingPath paths[3];
};
