#pragma once
// Sorting lists of connection records: the records that touch an end system,
// the device names that occur, and the records by device and port.
#include <list>
#include <map>
#include <string>
#include <utility>

#include "switchfacts/ConnectRelation.h"
#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT ConnectRelationHelper {
public:
    using RelationList = std::list<ConnectRelation>;
    using PortKey = std::pair<std::string, std::string>; // device, port
    using RelationsByPort = std::map<PortKey, RelationList>;

    ConnectRelationHelper() = default;
    ConnectRelationHelper(const ConnectRelationHelper&) = default;
    ConnectRelationHelper& operator=(const ConnectRelationHelper&) { return *this; }

    // hosts becomes the records of source that touch an end system, in order;
    // source keeps the others, in order.
    static void TransferHostRecord(RelationList& source, RelationList& hosts);
    // Appends each device name not held yet, in order of first appearance
    // (deviceA, then deviceB of each record). Names compare exactly.
    static void TransferDevices(RelationList& relations, std::list<std::string>& names);
    // Turns end systems to end B (in the list itself), then appends each
    // record to the entry of its end A's device and port.
    static void TransferRecordByPort(RelationList& relations, RelationsByPort& byPort);
};
