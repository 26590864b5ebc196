/*
 * Splits, scans and groups connection lists: end-system records are moved out by splicing, while
 * grouping by port copies records and leaves the list filled.
 */
#include "switchfacts/ConnectRelationHelper.h"

#include <algorithm>

void ConnectRelationHelper::TransferHostRecord(RelationList& source, RelationList& hosts)
{
    hosts.clear();
    for (auto it = source.begin(); it != source.end();) {
        if (it->touchesEndSystem()) {
            // Taken before the splice, after which the iterator walks hosts instead of source.
            auto next = std::next(it);
            hosts.splice(hosts.end(), source, it);
            it = next;
        } else {
            ++it;
        }
    }
}

void ConnectRelationHelper::TransferDevices(RelationList& relations, std::list<std::string>& names)
{
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const ConnectRelation& r : relations) {
        add(r.deviceA);
        add(r.deviceB);
    }
}

void ConnectRelationHelper::TransferRecordByPort(RelationList& relations, RelationsByPort& byPort)
{
    // A record with 1004 at both ends is swapped too and still has one at end A.
    for (ConnectRelation& r : relations)
        if (r.typeA == 1004)
            r.swapEnds();
    for (const ConnectRelation& r : relations)
        byPort[PortKey(r.deviceA, r.portA)].push_back(r);
}
