#pragma once
// The record of one layer-2 switch: a configured device (main type 1009)
// that owns its ports and VLANs and carries its management address, SNMP
// communities, IOS flag and change record. Its text form is the
// ".confDevInfo" file, its rows live in the l2switch tables.
//
// Ownership: the switch deletes its ports and VLANs (when they leave its
// tables and in its destructor). A switch held by a Switchfacts model tells
// the model about every port that comes or goes and about a new management
// address, so the model's indexes never point at a deleted port. A switch
// owns objects, so it is not copyable.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "outside/netaddrlib/IpLocation.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/L2ModifedFlags.h"
#include "switchfacts/SwitchPort.h"
#include "switchfacts/SwitchfactsExport.h"
#include "switchfacts/VlanInfo.h"

class AdaptL3AccessEntry;
class CAdoSqlEx;
class Switchfacts;
struct ConfDevInfoText;

class SWITCHFACTS_EXPORT SwitchInfo : public ConfDeviceInfo {
public:
    SwitchInfo();
    SwitchInfo(const std::string& name, bool isIOS);
    SwitchInfo(const SwitchInfo&) = delete;
    SwitchInfo& operator=(const SwitchInfo&) = delete;
    ~SwitchInfo() override;

    // --- device operations ---
    bool isSwitchInfo() override { return true; }
    DeviceSetting* getDeviceSetting(QXFileSystem* fileSystem) override;
    IpLocation getManageIP() override { return managementLocation; }
    bool isValidManageIp(IpAddress& address) override { return address == managementLocation.getAddress(); }
    NetworkPort* getPort(const std::string& portName) override { return getSwitchPort(portName); }
    // Details come through load: true, nothing read.
    bool loadDeviceInfo(QXFileSystem*) override { return true; }
    bool initializeIfSetting(DeviceSetting* setting) override;
    std::list<DeviceNbr> getDeviceNbr(INetworkInfo* network, const std::string portName, bool flag) override;
    bool isValidInfoFile() override;
    int extendWildcardInterface(const std::string pattern, std::list<std::string>& names) override;
    bool isGenericDevice() override { return isGeneric; }
    bool delConfAndSavedFiles() override;
    bool delOnlyConfigfile(bool keepSaved) override;

    // --- plain fields ---
    std::map<std::string, SwitchPort*>& getPorts() { return ports; }
    const std::map<std::string, SwitchPort*>& getPorts() const { return ports; }
    void setAdaptL3AccessEntry(AdaptL3AccessEntry* entry) { accessEntry = entry; }
    AdaptL3AccessEntry* getAdaptL3AccessEntry() const { return accessEntry; }
    void setIsGeneric(bool generic) { isGeneric = generic; }
    void setIsIOSSwitch(bool ios);
    void setSwitchType(int newMainType, int newSubType);
    void setIosVersion(const std::string& version);
    void setSnmpString(const std::string& readCommunity, const std::string& writeCommunity);
    // "10.1.1.1 255.255.255.0" carries its own mask; a non-empty mask wins.
    void setManagementIP(const std::string& text, const std::string& mask);
    std::string getManagementIpMask() const { return managementLocation.maskTextFrom(); }
    // The management text to store: managementIpText while it names the
    // management address, else that address (a record read from an older
    // layout has the address alone).
    std::string getManagementIpText() const;
    // The name up to the first "(".
    std::string getOriDevName() const;
    // "2.2" gives 220.
    int getVersionNumber() const;

    // --- ports ---
    SwitchPort* getSwitchPort(const std::string& portName) const;
    // False, the caller keeping the port, when the name is taken. With save
    // the port's row is written; false too when that fails (the port stays).
    bool addSwitchPort(SwitchPort* port, bool save, CAdoSqlEx* db);
    // The same without a save, for ports added in the order of their names
    // (each after the last): false when the name is taken.
    bool addSwitchPortInOrder(SwitchPort* port);
    // False when there is no such port, or its row could not be deleted (the
    // port is gone all the same).
    bool delSwitchPort(const std::string& portName, CAdoSqlEx* db);
    void removeAllPorts();
    std::vector<SwitchPort*> getSwitchPorts(bool withChannels) const;
    int getPhysicalPortNumber() const { return static_cast<int>(getSwitchPorts(false).size()); }
    std::vector<SwitchPort*> getSortSwitchPorts(bool withChannels) const;
    // The natural order of port names (Fa0/9 before Fa0/10). Names it finds
    // equivalent (Fa0/1, Fa0/1/1) are ordered by the sort of getSortSwitchPorts.
    static bool PortNameLess(const std::string& a, const std::string& b);
    int getTrunkPorts(std::vector<SwitchPort*>& out) const;
    int getUnTrunkPorts(std::vector<SwitchPort*>& out) const;
    std::vector<SwitchPort*> getPortsBelongToChannel(const std::string& channel) const;
    void syncChannelToPorts(const std::string& channel, bool save);
    std::string getPortTip(const std::string& portName, const std::string& text) const;
    std::set<VlanInfo*> getPortVlans(const std::string& portName) const;

    // --- VLANs ---
    VlanInfo* getVlan(int number) const;
    std::vector<VlanInfo*> getVlans() const;
    const std::map<int, VlanInfo*>& getVlanTable() const { return vlans; }
    bool addVlan(VlanInfo* vlan, bool save, CAdoSqlEx* db);
    bool delVlan(int number, CAdoSqlEx* db);
    std::set<SwitchPort*> getVlanPorts(int number) const;

    // --- change tracking and identity ---
    void clearFlags();
    // Takes a freshly read record of the same switch, keeping the user's edits.
    // Moved ports and VLANs leave `other`, which the caller deletes.
    void mergeSwitch(SwitchInfo* other, bool configOnly, bool markChanges);
    void onResetID(int newId, std::map<int, SwitchPort*>& portsById);
    void setName(const std::string& newName);

    // --- files and tables ---
    bool saveConfigFileParsed(QXFileSystem* fileSystem);
    void saveNonCiscoToFile(QXFileSystem* fileSystem);
    // The transfer text (flag words written as 0).
    bool Write(std::string& out);
    // False, with the reason in QXLastError and the switch unchanged, for a
    // text that is garbled, truncated or of an unknown layout.
    bool Read(const std::string& text);
    bool loadDeviceInfo2(QXFileSystem* fileSystem, bool fromConfig);
    // Details from the tables, else from the ".confDevInfo" file, once.
    bool load(QXFileSystem* fileSystem, Switchfacts* model, CAdoSqlEx* db);
    // The ".confDevInfo" file, then the rows; false when either fails (rows
    // count only when a database is there to take them).
    bool save(QXFileSystem* fileSystem, bool force, CAdoSqlEx* db);
    // The path of the switch's own file in the configuration folder ("" when
    // the name cannot be a file name there).
    std::string getSavedFilePath(QXFileSystem* fileSystem, const char* extension) const;

    IpLocation managementLocation;
    std::string managementIpText = "0.0.0.0";
    std::string addressTriple = "0.0.0.0 0.0.0.0 0.0.0.0";
    std::string extraText;
    int rowId = 0;
    bool isIOSSwitch = false;
    bool isGeneric = false;
    std::string iosVersion;
    std::string description;
    std::string timeStamp = "1970-01-01 00:00:00";
    L2ModifedFlags flags;

private:
    friend class Switchfacts;

    bool loadConfigFileParsed(QXFileSystem* fileSystem, bool fromConfig);
    // False, with the reason, when the communities cannot be enciphered.
    bool generateObjectString(bool transfer, std::string& out) const;
    bool readText(const std::string& text, bool fromFile);
    void takeParsed(ConfDevInfoText& parsed);
    void removePort(std::map<std::string, SwitchPort*>::iterator it, bool deleteRow, CAdoSqlEx* db);
    // A port just entered in the table: its switch name, the mark, the model.
    void portTaken(SwitchPort* port);
    void cleanVlansOfPort(const SwitchPort& port, CAdoSqlEx* db);
    void becameIOS();

    std::map<int, VlanInfo*> vlans;
    std::map<std::string, SwitchPort*> ports;
    AdaptL3AccessEntry* accessEntry = nullptr;
    Switchfacts* model = nullptr;
};
