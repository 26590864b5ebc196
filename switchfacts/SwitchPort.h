#pragma once
// One port of a switch: mode, trunk data, VLAN lists, duplex, speed, channel
// group, spanning-tree state and the change record. The owning switch
// deletes it. Copying makes a second record of the same port (same id);
// assignment takes over the other port's configuration only.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "switchfacts/L2ModifedFlags.h"
#include "switchfacts/NetworkPort.h"
#include "switchfacts/SwitchfactsExport.h"

class CAdoSqlEx;

class SWITCHFACTS_EXPORT SwitchPort : public NetworkPort {
public:
    using VlanRanges = std::vector<std::pair<int, int>>;

    // Takes the next interface id.
    explicit SwitchPort(std::string name = std::string()) : SwitchPort(std::move(name), true) {}
    // The same without the default speed of its interface type, for a caller
    // that sets the speed itself.
    SwitchPort(std::string name, bool defaultSpeed);
    SwitchPort(const SwitchPort& other) = default;
    // The configuration only: name, ids, switch name, description, native
    // VLAN, status, time stamp and flags of this port stay.
    SwitchPort& operator=(const SwitchPort& other);
    virtual ~SwitchPort();

    // Compares the configuration (see the assignment), not names or ids.
    bool operator==(const SwitchPort& other) const;
    bool operator!=(const SwitchPort& other) const { return !(*this == other); }

    void init();

    // Setters that record what changed in the flags.
    void setDefaultSpeed(const std::string& portName);
    void setSpeed(const std::string& text);
    void setDuplex(int value);
    void setMode(const std::string& text);
    void setStpStatus(const std::string& forwarding, const std::string& blocking);
    // "forwarding$blocking"; leaves the flags alone.
    void setStpStatus(const std::string& text);
    // Allowed ranges for a trunk or multi port, else the belonged VLANs.
    void setVlansString(const std::string& text);
    void setExcludeVlansString(const std::string& text);
    void addVlanRange(int from, int to) { vlanRanges.emplace_back(from, to); }
    void addExcludeVlanRange(int from, int to) { excludeRanges.emplace_back(from, to); }
    // Reads the stored "belonged:ranges:native" text, adding to the lists.
    void parseVlans(const std::string& text);
    void setModifedFlags() { flags.setFlag(L2ModifedFlags::AllPortBits); }

    // Texts.
    std::string getChannelGroupString() const;
    const std::string& getChannelGroupName() const { return channelGroupName; }
    bool doesBelongsToChannel() const { return !channelGroupName.empty(); }
    std::string getStpStatus() const { return stpForwarding + "$" + stpBlocking; }
    bool isSTPBlocking() const { return !stpBlocking.empty(); }
    bool isSTPBlocking(int) const { return !stpBlocking.empty(); }
    bool isTrunkPort() const;
    bool isTrunkOrMultiPort() const;
    bool isChannelPort() const;
    static bool isVirtualPort(const std::string& portName, bool withChannel);
    bool isVirtualPort() const { return isVirtualPort(name, false); }
    std::string getTrunkEncapDispName() const;
    std::string getStrDuplex() const;
    std::string getTrunkNativeVlan() const { return std::to_string(nativeVlan); }
    std::string getShortName() const;
    std::string getVlanRanges() const;
    std::string getExcludeVlansString() const;
    std::string getBelongedVlans() const;
    std::string getVlansString(bool ranges) const;
    std::string getVlansString() const { return getVlansString(isTrunkOrMultiPort()); }
    std::string getAllVlansString() const;
    std::string getTip(const std::string& unused = std::string()) const;
    bool belongVlanRange(int from, int to) const;

    // Takes a freshly read record of the same port, keeping the user's edits.
    void mergePort(const SwitchPort* other, bool configOnly, bool markChanges);
    // The port's row (CL2InfoAccess::SaveSwitchPort).
    bool save(bool force, CAdoSqlEx* db);

    // "1,3-5": each range as n or from-to.
    static std::string rangesText(const VlanRanges& ranges);

    int switchId = -1;
    int rowId = 0;
    std::string switchName;
    std::string mode = "access";
    std::string description;
    int channelGroupMode = -1;
    std::string channelGroupName;
    std::string trunkEncapsulation = "unknowntrunkenc";
    bool auxFlag = false;
    int duplex = 0;
    std::string speedText;
    VlanRanges vlanRanges;
    VlanRanges excludeRanges;
    std::set<int> belongedVlans;
    int visibility = -1;
    int nativeVlan = 1;
    std::string status;
    std::string stpForwarding;
    std::string stpBlocking;
    std::string timeStamp = "1970-01-01 00:00:00";
    L2ModifedFlags flags;
    // What the network model and the device-info files keep of the port: its
    // MIB interface index and its live status number (above 0 is up).
    int mibIndex = 0;
    int liveStatus = 0;

protected:
    void setVlansString(const std::string& text, bool ranges);
};
