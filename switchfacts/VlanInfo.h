#pragma once
// One VLAN of a switch: its number, type, status, member port names and
// change record. The owning switch deletes it.
#include <cstddef>
#include <set>
#include <string>

#include "switchfacts/DeviceInfo.h"
#include "switchfacts/L2ModifedFlags.h"
#include "switchfacts/SwitchfactsExport.h"

class SwitchInfo;

class SWITCHFACTS_EXPORT VlanInfo : public DeviceInfo {
public:
    // The most port names one range of a port list may expand to; a longer
    // range comes from a damaged text and is refused.
    static constexpr int MaxPortRange = 4096;

    // Takes the next device id; the name is "unsetname" until a reader sets it.
    explicit VlanInfo(const std::string& name = std::string());
    VlanInfo(const VlanInfo&) = default;
    VlanInfo& operator=(const VlanInfo&) = default;
    ~VlanInfo() override;

    std::set<std::string>& getPortNames() { return memberNames; }
    const std::set<std::string>& getPortNames() const { return memberNames; }
    // Adds the ports of a port-list text ("Fa0/1-3,Gi0/1"); false when a
    // range of it was refused.
    bool parsePortsString(const std::string& text);
    // The same within a budget of names shared by the lists of one text:
    // false when the text would make more (budget is then 0).
    bool parsePortsString(const std::string& text, std::size_t& budget);
    bool setPortsString(const std::string& text);
    // Always empty: member names travel as lines of their own.
    std::string getPortsString() const { return std::string(); }
    // Adds prefix + n for n from `from` to `to`; false, nothing added, when
    // the range holds more than MaxPortRange names.
    bool addPortRange(const std::string& prefix, int from, int to);
    // Member names become the given names that are ports of the switch.
    void setPorts(SwitchInfo* sw, const std::set<std::string>& names);
    void justPorts(SwitchInfo* sw);
    void mergeVlan(const VlanInfo* other, SwitchInfo* sw, bool configOnly, bool markChanges);

    std::string description = "vlan";
    int switchId = 0;
    int rowId = 0;
    std::string switchName;
    int parentVlan = 0;
    int vlanNumber = 0;
    std::string vlanType = "unsettype";
    int mtu = 0;
    int said = 0;
    std::string vlanStatus = "unsetstatus";
    std::set<std::string> memberNames;
    std::string vlanMode;
    std::string timeStamp = "1970-01-01 00:00:00";
    L2ModifedFlags flags;
};
