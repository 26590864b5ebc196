#pragma once
// Path comparison operations shared by the path, propagation, impact and
// auto-group comparers: application names of a path definition, the row of one
// path comparison, the hop-by-hop detail table, a multipoint reference path.
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/netaddrlib/SubnetEntry.h"

#include <memory>
#include <string>
#include <utility>

class CAnalysisResult;
class CResultRow_RoutingPath;
class CTaskElement;
class DimeEntity;
class Mp2mpConnection;
class P2pDime;
class RoutePropagation;

// The names of the element's applications whose set of that kind holds the
// definition, joined by a space; empty without an element.
std::string GetApplicationNames(const CTaskElement* element, const P2pDime* path);
std::string GetApplicationNames(const CTaskElement* element, const RoutePropagation* propagation);
std::string GetApplicationNames(const CTaskElement* element, const Mp2mpConnection* connection);

// A 9-cell path row carrying the given paths (the reference only with
// withReference). With an entity: name, source-->destination, current,
// baseline, reference, baseline changed, reference changed, message,
// applications; without: the same less the second cell, and an empty ninth.
// Sets *changed (never clears it) when the hops differ from the baseline or
// the reference.
std::unique_ptr<CResultRow_RoutingPath> BuildPathRow(const RoutingPath& current, const RoutingPath& baseline,
                                                     const RoutingPath* reference, bool withReference,
                                                     const std::string& name, const std::string& applications,
                                                     bool* changed, const DimeEntity* entity);

// Fills the detail with one row per device ("Name", "Current", "Baseline"
// and, with withReference, "Reference"), the devices ordered from the start
// path's start device breadth first along the current hops, then by name.
// Returns the rows whose current text differs from the baseline, and from
// the reference.
std::pair<int, int> CompareHopLists(const RoutingPath::HopMap& current, const RoutingPath::HopMap& baseline,
                                    const RoutingPath::HopMap* reference, bool withReference,
                                    CAnalysisResult* detail, const RoutingPath* start);

// The text key a multipoint result uses for a subnet ("a.b.c.d/len").
std::string Mp2mpSubnetKey(const SubnetEntry& subnet);
// The path of the subnet pair in the connection's last reference, or null.
RoutingPath* FindMp2mpReferencePath(Mp2mpConnection* connection, const SubnetEntry& source,
                                    const SubnetEntry& destination);
