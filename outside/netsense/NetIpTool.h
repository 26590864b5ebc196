#pragma once
// What the device tools ask of a device by SNMP: its system name and object
// identifier, and its interfaces (names, addresses, masks, speeds) from the
// interface and address tables. Blocking; run on a worker thread. Probing
// through an appliance is not offered here: a non-zero appliance fails with
// the reason.
#include <map>
#include <string>

#include "outside/netsense/SnmpProperty.h"

class NetIpTool {
public:
    static bool GetSysName_SysObjectID(int appliance, const std::string& address, const SnmpProperty& property,
                                       std::string& sysName, std::string& sysObjectId, std::string& error);
    // index -> name, index -> address, address -> mask, index -> speed.
    static bool SnmpGetInterface(const std::string& address, const SnmpProperty& property,
                                 std::map<int, std::string>& names, std::map<int, std::string>& addresses,
                                 std::map<std::string, std::string>& masks, std::map<int, std::string>& speeds,
                                 int appliance, std::string& error);
};
