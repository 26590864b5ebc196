#pragma once
// The abstract face of a path search over a weighted directed graph whose
// links carry GraphLinkInfo records (owned by the caller, not the search).
#include <atomic>
#include <cstdio>
#include <list>

#include "netlattice/GraphLinkInfo.h"
#include "netlattice/NetlatticeExport.h"

class NETLATTICE_EXPORT PathSearchBase {
public:
    virtual ~PathSearchBase();
    virtual void AddLink(int from, int to, double weight, GraphLinkInfo* attribute) = 0;
    virtual void FirstTrack() = 0;
    // The next path, or false when there is none, when *cancel was set
    // while the call ran, or when the step budget ended the call.
    virtual bool FindPath(std::list<GraphLinkInfo*>& path, double& cost, std::atomic<char>* cancel) = 0;
    virtual bool FindPath(std::list<GraphLinkInfo*>& path, double& cost) = 0;
    virtual bool Empty() const = 0;
    virtual void Dump(FILE* file) const = 0;
};
