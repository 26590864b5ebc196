/*
 * Asks a device for its identity or its interface tables through one SNMP session per call. Table
 * rows come back as full identifiers, and the part after the column's root is the row's key: an
 * interface index or an IP address. The interface query makes four walks in turn and stops at the
 * first that fails, with the session's reason in error; the maps then keep what the earlier walks
 * put in.
 */
#include "outside/netsense/NetIpTool.h"

#include "outside/netsense/CSnmpSession.h"

#include <vector>

namespace {

constexpr const char* kSysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr const char* kIfDescr = "1.3.6.1.2.1.2.2.1.2";
constexpr const char* kIfSpeed = "1.3.6.1.2.1.2.2.1.5";
constexpr const char* kIpAdEntIfIndex = "1.3.6.1.2.1.4.20.1.2";
constexpr const char* kIpAdEntNetMask = "1.3.6.1.2.1.4.20.1.3";

bool NoAppliance(int appliance, std::string& error)
{
    if (appliance == 0)
        return true;
    error = "Probing a device through an appliance is not offered by this program.";
    return false;
}

// The part of name after root and its dot.
std::string Suffix(const std::string& name, const std::string& root)
{
    // Below the ifDescr root "1.3.6.1.2.1.2.2.1.7" would not belong, as only lengths are compared
    // here; the walk must supply names under root. "1.3.6.1.2.1.2.2.1.2.7" gives "7", and the root
    // itself gives "".
    return name.size() > root.size() + 1 ? name.substr(root.size() + 1) : std::string();
}

int ToInt(const std::string& text)
{
    // std::stoi throws on text without a leading number or beyond int; that becomes -1 here.
    try {
        return std::stoi(text);
    } catch (...) {
        return -1;
    }
}

} // namespace

bool NetIpTool::GetSysName_SysObjectID(int appliance, const std::string& address, const SnmpProperty& property,
                                       std::string& sysName, std::string& sysObjectId, std::string& error)
{
    if (!NoAppliance(appliance, error))
        return false;
    CSnmpSession session(address, property);
    std::map<std::string, std::string> values;
    if (!session.Get({kSysName, kSysObjectId}, values)) {
        error = session.GetLastError();
        return false;
    }
    sysName = values[kSysName];
    sysObjectId = values[kSysObjectId];
    // Indexing gives empty text for an identifier the agent left out: a missing object identifier
    // is accepted, a missing name is not.
    return !sysName.empty();
}

bool NetIpTool::SnmpGetInterface(const std::string& address, const SnmpProperty& property,
                                 std::map<int, std::string>& names, std::map<int, std::string>& addresses,
                                 std::map<std::string, std::string>& masks, std::map<int, std::string>& speeds,
                                 int appliance, std::string& error)
{
    if (!NoAppliance(appliance, error))
        return false;
    CSnmpSession session(address, property);
    std::vector<std::pair<std::string, std::string>> rows;
    auto walk = [&](const char* root) {
        // The walks share rows, so the previous column's rows must go first.
        rows.clear();
        if (!session.Walk(root, rows, 5000)) {
            error = session.GetLastError();
            return false;
        }
        return true;
    };
    if (!walk(kIfDescr))
        return false;
    for (const auto& [name, value] : rows)
        names[ToInt(Suffix(name, kIfDescr))] = value;
    if (!walk(kIfSpeed))
        return false;
    for (const auto& [name, value] : rows)
        speeds[ToInt(Suffix(name, kIfSpeed))] = value;
    if (!walk(kIpAdEntIfIndex))
        return false;
    // This column is keyed by address and holds the index, the reverse of the two before. Of
    // several addresses on one interface, the last row stays.
    for (const auto& [name, value] : rows)
        addresses[ToInt(value)] = Suffix(name, kIpAdEntIfIndex);
    if (!walk(kIpAdEntNetMask))
        return false;
    for (const auto& [name, value] : rows)
        masks[Suffix(name, kIpAdEntNetMask)] = value;
    if (names.empty()) {
        error = "The device at " + address + " reported no interfaces.";
        return false;
    }
    return true;
}
