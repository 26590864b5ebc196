/*
 * Keeps one switch together with the ports and VLANs it owns, in maps keyed by port name and VLAN
 * number. Ports refer to VLANs by number and VLANs to ports by name, so each lookup goes through
 * the maps and skips what is not there. Adding, removing and merging raise the modified marker and
 * tell the attached model, if there is one, about ports that come and go. Loading tries the
 * database first and then the file system, with one thread doing the work while others wait;
 * saving writes both the file and the rows.
 */
#include "switchfacts/SwitchInfo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <tuple>

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "outside/basekit/StlHelper.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "switchfacts/AdaptL3AccessEntry.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/IdManager.h"
#include "switchfacts/ParserSimpleString.h"
#include "switchfacts/Switchfacts.h"

namespace {

// The parts of a port name that the natural order compares.
struct PortNameKey {
    int first = 0;
    std::string prefix;
    int second = 0;
    bool hasThird = false;
    int third = 0;
};

// Splits a name at its first digit and its first two slashes: "Fa0/1/2" gives prefix "Fa", first
// 0, second 1 and third 2. A name without digits becomes the prefix as a whole, with first 0.
PortNameKey portNameKey(const std::string& name)
{
    PortNameKey k;
    const std::size_t digit = name.find_first_of("0123456789");
    const std::size_t pos = digit == std::string::npos ? 0 : digit;
    k.prefix = digit == std::string::npos ? name : name.substr(0, digit);
    const std::size_t slash1 = name.find('/');
    // A slash before the first digit cannot end the first number, and slash1 - pos would wrap
    // around, so the rest of the name is read instead.
    k.first = parserTokenValue(slash1 == std::string::npos || slash1 < pos ? name.substr(pos)
                                                                            : name.substr(pos, slash1 - pos));
    if (slash1 != std::string::npos) {
        const std::size_t slash2 = name.find('/', slash1 + 1);
        k.second = parserTokenValue(name.substr(slash1 + 1, slash2 == std::string::npos ? std::string::npos
                                                                                          : slash2 - slash1 - 1));
        if (slash2 != std::string::npos) {
            k.hasThird = true;
            k.third = parserTokenValue(name.substr(slash2 + 1));
        }
    }
    return k;
}

// Assigns only a differing value, so that writing the same value again does not mark the record as
// modified. It never clears the marker.
template <typename T>
bool takeChanged(T& mine, const T& theirs, L2ModifedFlags& flags)
{
    if (mine == theirs)
        return false;
    mine = theirs;
    flags.modified = true;
    return true;
}

} // namespace

SwitchInfo::SwitchInfo() : SwitchInfo(std::string(), false) {}

SwitchInfo::SwitchInfo(const std::string& name, bool isIOS) : ConfDeviceInfo(1009, name), isIOSSwitch(isIOS)
{
    formatVersion = "2.2";
}

SwitchInfo::~SwitchInfo()
{
    // The switch owns the objects behind both maps. The model is told of each port before the
    // delete, while the pointer is still valid.
    for (auto& [n, v] : vlans)
        delete v;
    for (auto& [n, p] : ports) {
        if (model)
            model->portRemoved(p);
        delete p;
    }
}

// --- device operations ---

DeviceSetting* SwitchInfo::getDeviceSetting(QXFileSystem* fileSystem)
{
    if (isIOSSwitch && accessEntry) {
        DeviceInfo* l3 = accessEntry->getL3Device(name);
        // The access setting of an IOS switch comes from its layer-3 device when that has main
        // type 1000. The test against this keeps the call from recursing into itself without end.
        if (l3 && l3 != this && l3->getMainType() == 1000)
            return l3->getDeviceSetting(fileSystem);
    }
    return ConfDeviceInfo::getDeviceSetting(fileSystem);
}

bool SwitchInfo::initializeIfSetting(DeviceSetting* setting)
{
    if (!setting)
        return true;
    // Offers each port's speed as the bandwidth of the interface of the same name. A null setting
    // counts as success, as there is nothing to fill.
    for (const auto& [n, p] : ports)
        setting->initializeBandwidth(n, p->speed);
    return true;
}

std::list<DeviceNbr> SwitchInfo::getDeviceNbr(INetworkInfo*, const std::string, bool)
{
    std::list<DeviceNbr> out;
    if (accessEntry)
        if (DeviceInfo* nbr = accessEntry->getNeighbourDevice(this))
            out.emplace_back(nbr, nullptr, nullptr);
    return out;
}

bool SwitchInfo::isValidInfoFile()
{
    // A generic switch is valid without a file; any other needs a current baseline and an existing
    // regular file. The error_code form makes an unreadable path count as false instead of
    // throwing.
    if (isGeneric)
        return true;
    QXFileSystem* fs = GetCurrBaselineFileSystem();
    if (!fs)
        return false;
    const std::string path = fs->GetOriginalConfigFilePath(configFileName, subType);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

int SwitchInfo::extendWildcardInterface(const std::string pattern, std::list<std::string>& names)
{
    InterfaceTypeCfg* cfg = InterfaceTypeCfg::Instance();
    for (const auto& [n, p] : ports) {
        // Matching names are appended, so what the caller's list already holds stays.
        // "$visible_interface" takes ports with visibility 0, and a pattern other than these four
        // adds nothing. The result is 0 in every case, so callers have to look at the list.
        if (pattern == "$interface" || (pattern == "$visible_interface" && p->visibility == 0) ||
            (pattern == "$ethernet*" && cfg->isBroadcast(n)) || (pattern == "$serial*" && cfg->isSerial(n)))
            names.push_back(n);
    }
    return 0;
}

std::string SwitchInfo::getSavedFilePath(QXFileSystem* fileSystem, const char* extension) const
{
    if (!fileSystem)
        return {};
    const std::string folder = fileSystem->GetConfigFileFolder();
    std::string path;
    // An empty result means that there is no usable path: no file system, folder or name, or a
    // name that JoinInside refuses to place under the folder. Callers must test for it before
    // touching the disk.
    if (folder.empty() || name.empty() || !SafePath::JoinInside(folder, name + extension, path))
        return {};
    return path;
}

bool SwitchInfo::delOnlyConfigfile(bool)
{
    QXFileSystem* fs = GetCurrBaselineFileSystem();
    if (!fs)
        return false;
    // Errors of both removals end up in ec and do not change the result, so a file that is already
    // gone is no failure. False means only that there is no current baseline file system.
    std::error_code ec;
    const std::string original = fs->GetOriginalConfigFilePath(configFileName, subType);
    if (!original.empty())
        std::filesystem::remove(original, ec);
    const std::string saved = getSavedFilePath(fs, ".confDevInfo");
    if (!saved.empty())
        std::filesystem::remove(saved, ec);
    return true;
}

bool SwitchInfo::delConfAndSavedFiles()
{
    // The database entry is deleted only after the file step has succeeded, so without a baseline
    // file system nothing is removed at all.
    if (!delOnlyConfigfile(false))
        return false;
    CL2InfoAccess::Instance()->DeleteSwitchInfo(rowId, name, nullptr);
    return true;
}

// --- plain fields ---

void SwitchInfo::becameIOS()
{
    // Sets the type directly, without raising the modified marker, and then lets the access entry
    // react to the switch.
    mainType = 1009;
    if (accessEntry)
        accessEntry->onSwitchChanged(this);
}

void SwitchInfo::setIsIOSSwitch(bool ios)
{
    // The hook below runs whenever the switch is IOS afterwards, even if the flag already had that
    // value.
    takeChanged(isIOSSwitch, ios, flags);
    if (isIOSSwitch)
        becameIOS();
}

void SwitchInfo::setSwitchType(int newMainType, int newSubType)
{
    takeChanged(mainType, newMainType, flags);
    takeChanged(subType, newSubType, flags);
}

void SwitchInfo::setIosVersion(const std::string& version)
{
    takeChanged(iosVersion, version, flags);
}

void SwitchInfo::setSnmpString(const std::string& readCommunity, const std::string& writeCommunity)
{
    takeChanged(confSnmpRO, readCommunity, flags);
    takeChanged(confSnmpRW, writeCommunity, flags);
}

void SwitchInfo::setManagementIP(const std::string& text, const std::string& mask)
{
    // The text is kept as given, even when the location it describes turns out to be unchanged, so
    // that getManagementIpText can return the same spelling.
    managementIpText = text;
    const std::vector<std::string> parts = StlHelper::splitString(text);
    std::string addressText = text;
    std::string maskText = mask;
    if (parts.size() > 1) {
        addressText = parts[0];
        // An explicit mask wins over the one contained in the text.
        if (mask.empty())
            maskText = parts[1];
    }
    const IpLocation location{IpAddress(addressText), IpAddress(maskText)};
    if (location != managementLocation) {
        // The old address is saved before the overwrite because the model is told which address
        // was replaced. A change of the mask alone marks the switch as modified but does not call
        // the model.
        const IpAddress old = managementLocation.getAddress();
        managementLocation = location;
        flags.modified = true;
        if (model && old != location.getAddress())
            model->addressChanged(this, old);
    }
}

std::string SwitchInfo::getManagementIpText() const
{
    const std::vector<std::string> parts = StlHelper::splitString(managementIpText);
    const std::string addressText = parts.size() > 1 ? parts[0] : managementIpText;
    // The kept text is used only while its address still agrees with the location; once the
    // location differs, the address is written out from there.
    if (IpAddress(addressText) == managementLocation.getAddress())
        return managementIpText;
    return managementLocation.getAddress().textForm();
}

std::string SwitchInfo::getOriDevName() const
{
    // "core(2)" gives "core". Without a parenthesis find returns npos and substr keeps the whole
    // name.
    return name.substr(0, name.find('('));
}

int SwitchInfo::getVersionNumber() const
{
    char* end = nullptr;
    const double v = std::strtod(formatVersion.c_str(), &end);
    // Text without a leading number gives 0. The negated range test also catches NaN, and the
    // bound keeps v * 100 below 100 million in size, well within an int.
    if (end == formatVersion.c_str() || !(v > -1e6 && v < 1e6))
        return 0;
    // "2.2" is 2.2000000000000002 or 2.1999999999999997 in binary; round the
    // hundredths before truncating so that it gives 220, not 219.
    return static_cast<int>(v * 100 + (v >= 0 ? 1e-6 : -1e-6));
}

void SwitchInfo::setName(const std::string& newName)
{
    // Each port and VLAN carries its own copy of the switch name, so all of them have to follow.
    // The maps are keyed by port name and VLAN number and need no rebuilding.
    name = newName;
    for (auto& [n, p] : ports)
        p->switchName = newName;
    for (auto& [n, v] : vlans)
        v->switchName = newName;
    flags.modified = true;
}

// --- ports ---

SwitchPort* SwitchInfo::getSwitchPort(const std::string& portName) const
{
    const auto it = ports.find(portName);
    return it == ports.end() ? nullptr : it->second;
}

bool SwitchInfo::addSwitchPort(SwitchPort* port, bool save, CAdoSqlEx* db)
{
    // A null or duplicate port is refused and stays the caller's. Once it is in the map the switch
    // owns it, even if the save that follows returns false.
    if (!port || !ports.try_emplace(port->name, port).second)
        return false;
    portTaken(port);
    if (save)
        return CL2InfoAccess::Instance()->SaveSwitchPort(port, false, db) != 0;
    return true;
}

bool SwitchInfo::addSwitchPortInOrder(SwitchPort* port)
{
    if (!port)
        return false;
    const std::size_t before = ports.size();
    // The end hint makes insertion cheap when ports arrive in ascending name order; another order
    // still works, only slower. emplace_hint does not tell whether it inserted, hence the
    // comparison of sizes.
    const auto it = ports.emplace_hint(ports.end(), port->name, port);
    if (ports.size() == before || it->second != port)
        return false;
    portTaken(port);
    return true;
}

void SwitchInfo::portTaken(SwitchPort* port)
{
    // Shared last step of both add methods; it runs after the insertion, so the model sees the
    // port already in the map.
    port->switchName = name;
    flags.modified = true;
    if (model)
        model->portAdded(this, port);
}

void SwitchInfo::cleanVlansOfPort(const SwitchPort& port, CAdoSqlEx* db)
{
    // Deletes the VLANs that would be left without members, judged by a member list of at most one
    // name. It must run while the port still exists, because it walks the port's own list of
    // numbers.
    for (const int number : port.belongedVlans) {
        const auto it = vlans.find(number);
        if (it != vlans.end() && it->second->memberNames.size() < 2) {
            // Its row goes too, or the VLAN would come back with the next load.
            if (it->second->rowId > 0)
                CL2InfoAccess::Instance()->DeleteSwitchVlan(it->second->rowId, db);
            delete it->second;
            vlans.erase(it);
        }
    }
}

void SwitchInfo::removePort(std::map<std::string, SwitchPort*>::iterator it, bool deleteRow, CAdoSqlEx* db)
{
    // The pointer is taken out first because erasing invalidates the iterator. The port leaves the
    // map, then the model hears of it, and the delete comes last since the model is handed that
    // pointer.
    SwitchPort* port = it->second;
    if (deleteRow)
        CL2InfoAccess::Instance()->DeleteSwitchPort(port->rowId, db);
    ports.erase(it);
    if (model)
        model->portRemoved(port);
    delete port;
    flags.modified = true;
}

bool SwitchInfo::delSwitchPort(const std::string& portName, CAdoSqlEx* db)
{
    const auto it = ports.find(portName);
    if (it == ports.end())
        return false;
    cleanVlansOfPort(*it->second, db);
    // Read now because removePort deletes the port. The row is deleted here rather than there so
    // that the database result can be returned; a port that was never stored has no row and counts
    // as success.
    const int row = it->second->rowId;
    removePort(it, false, db);
    return row <= 0 || CL2InfoAccess::Instance()->DeleteSwitchPort(row, db) != 0;
}

void SwitchInfo::removeAllPorts()
{
    // Starts from begin each time because every call erases an entry. The argument refers to the
    // key inside that entry, so delSwitchPort must not use portName after the removal.
    while (!ports.empty())
        delSwitchPort(ports.begin()->first, nullptr);
    // VLANs still left are dropped from memory only; their rows are not deleted here.
    for (auto& [n, v] : vlans)
        delete v;
    vlans.clear();
}

std::vector<SwitchPort*> SwitchInfo::getSwitchPorts(bool withChannels) const
{
    std::vector<SwitchPort*> out;
    // Virtual ports are left out in either case; withChannels decides only about channel ports.
    for (const auto& [n, p] : ports)
        if (!p->isVirtualPort() && (withChannels || !p->isChannelPort()))
            out.push_back(p);
    return out;
}

bool SwitchInfo::PortNameLess(const std::string& a, const std::string& b)
{
    // The first number outranks the prefix: Gi0/1 comes before Fa1/1 because 0 is below 1. Numbers
    // compare by value, so Fa0/2 comes before Fa0/10, where a comparison by bytes would reverse
    // them.
    const PortNameKey ka = portNameKey(a);
    const PortNameKey kb = portNameKey(b);
    if (ka.first != kb.first)
        return ka.first < kb.first;
    if (ka.prefix != kb.prefix)
        return ka.prefix < kb.prefix;
    if (ka.second != kb.second)
        return ka.second < kb.second;
    return ka.hasThird && kb.hasThird && ka.third < kb.third;
}

std::vector<SwitchPort*> SwitchInfo::getSortSwitchPorts(bool withChannels) const
{
    std::vector<SwitchPort*> out = getSwitchPorts(withChannels);
    // PortNameLess alone is no strict weak ordering (Fa0/1 ~ Fa0/1/1 and
    // Fa0/1 ~ Fa0/1/2, but Fa0/1/1 < Fa0/1/2), which std::sort must not be
    // given. This refinement agrees with it wherever it decides: a missing
    // third number counts as -1, and remaining ties go by the bytes.
    std::vector<std::pair<std::tuple<int, std::string, int, int, std::string>, SwitchPort*>> keyed;
    // Each key is built once per port instead of twice per comparison. The tuple repeats the order
    // of the tests in PortNameLess.
    keyed.reserve(out.size());
    for (SwitchPort* p : out) {
        const PortNameKey k = portNameKey(p->name);
        keyed.push_back({{k.first, k.prefix, k.second, k.hasThird ? k.third : -1, p->name}, p});
    }
    // Only the keys are compared, so the order never depends on where the ports lie in memory.
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        out[i] = keyed[i].second;
    return out;
}

int SwitchInfo::getTrunkPorts(std::vector<SwitchPort*>& out) const
{
    // Replaces what the caller's vector held. Virtual ports are not filtered out here, so this
    // list and that of getUnTrunkPorts together cover every port.
    out.clear();
    for (const auto& [n, p] : ports)
        if (p->isTrunkPort())
            out.push_back(p);
    return static_cast<int>(out.size());
}

int SwitchInfo::getUnTrunkPorts(std::vector<SwitchPort*>& out) const
{
    out.clear();
    for (const auto& [n, p] : ports)
        if (!p->isTrunkPort())
            out.push_back(p);
    return static_cast<int>(out.size());
}

std::vector<SwitchPort*> SwitchInfo::getPortsBelongToChannel(const std::string& channel) const
{
    std::vector<SwitchPort*> out;
    // Compares the group name exactly, so an empty channel selects the ports whose group name is
    // empty.
    for (const auto& [n, p] : ports)
        if (!p->isVirtualPort() && p->channelGroupName == channel)
            out.push_back(p);
    return out;
}

void SwitchInfo::syncChannelToPorts(const std::string& channel, bool save)
{
    const SwitchPort* ch = getSwitchPort(channel);
    if (!ch)
        return;
    for (SwitchPort* member : getPortsBelongToChannel(channel)) {
        // The channel port can turn up in its own group and needs no copy of itself.
        if (member == ch)
            continue;
        member->setSpeed(ch->speedText);
        member->setDuplex(ch->duplex);
        member->setMode(ch->mode);
        member->setVlansString(ch->getVlansString());
        member->setStpStatus(ch->stpForwarding, ch->stpBlocking);
        if (save)
            member->save(false, nullptr);
    }
}

std::string SwitchInfo::getPortTip(const std::string& portName, const std::string& text) const
{
    const SwitchPort* p = getSwitchPort(portName);
    return p ? p->getTip(text) : std::string();
}

std::set<VlanInfo*> SwitchInfo::getPortVlans(const std::string& portName) const
{
    std::set<VlanInfo*> out;
    // An unknown port gives an empty set, and a number without a VLAN record is skipped.
    if (const SwitchPort* p = getSwitchPort(portName))
        for (const int number : p->belongedVlans)
            if (VlanInfo* v = getVlan(number))
                out.insert(v);
    return out;
}

// --- VLANs ---

VlanInfo* SwitchInfo::getVlan(int number) const
{
    const auto it = vlans.find(number);
    return it == vlans.end() ? nullptr : it->second;
}

std::vector<VlanInfo*> SwitchInfo::getVlans() const
{
    std::vector<VlanInfo*> out;
    for (const auto& [n, v] : vlans)
        out.push_back(v);
    return out;
}

bool SwitchInfo::addVlan(VlanInfo* vlan, bool save, CAdoSqlEx* db)
{
    // A refused VLAN stays the caller's. After the insertion below the switch owns it, whatever
    // the save returns.
    if (!vlan || vlans.count(vlan->vlanNumber))
        return false;
    vlan->switchName = name;
    vlans.emplace(vlan->vlanNumber, vlan);
    flags.modified = true;
    if (save)
        return CL2InfoAccess::Instance()->SaveSwitchVlan(vlan, false, db) != 0;
    return true;
}

bool SwitchInfo::delVlan(int number, CAdoSqlEx* db)
{
    const auto it = vlans.find(number);
    if (it == vlans.end())
        return false;
    // Kept because the record is deleted before its row. A false result can therefore also mean
    // that the VLAN is gone from memory but its row could not be deleted.
    const int row = it->second->rowId;
    delete it->second;
    vlans.erase(it);
    flags.modified = true;
    return row <= 0 || CL2InfoAccess::Instance()->DeleteSwitchVlan(row, db) != 0;
}

std::set<SwitchPort*> SwitchInfo::getVlanPorts(int number) const
{
    std::set<SwitchPort*> out;
    if (const VlanInfo* v = getVlan(number))
        for (const auto& n : v->memberNames)
            if (SwitchPort* p = getSwitchPort(n))
                out.insert(p);
    return out;
}

// --- change tracking and identity ---

void SwitchInfo::clearFlags()
{
    // Resets levels and change bits only; the modified markers of the switch, its ports and its
    // VLANs are left as they are.
    flags.clearFlags();
    for (auto& [n, p] : ports)
        p->flags.clearFlags();
    for (auto& [n, v] : vlans)
        v->flags.clearFlags();
}

void SwitchInfo::mergeSwitch(SwitchInfo* other, bool configOnly, bool markChanges)
{
    if (!other || other == this)
        return;
    // Takes over the state of other, first the fields, then ports, then VLANs. Ports and VLANs
    // unknown here are moved, not copied, so other loses them but remains the caller's object.
    setManagementIP(other->managementIpText, other->getManagementIpMask());
    takeChanged(mainType, other->mainType, flags);
    takeChanged(subType, other->subType, flags);
    takeChanged(isIOSSwitch, other->isIOSSwitch, flags);
    // Must follow the merge of mainType, which would otherwise overwrite the type set by
    // becameIOS.
    if (isIOSSwitch)
        becameIOS();
    takeChanged(iosVersion, other->iosVersion, flags);
    setSnmpString(other->confSnmpRO, other->confSnmpRW);
    if (!configOnly) {
        takeChanged(extraText, other->extraText, flags);
        takeChanged(description, other->description, flags);
        takeChanged(timeStamp, other->timeStamp, flags);
    }

    // This removal has to come before the loop that moves ports over. Moved ports leave
    // other->ports, so afterwards they would look absent there and be deleted. Ports with the user
    // edit tag are kept even if other lacks them.
    for (auto it = ports.begin(); it != ports.end();) {
        // Taken first because removePort erases the current entry; erasing from a map leaves the
        // other iterators valid.
        auto next = std::next(it);
        if (!it->second->flags.isUserEditTag() && !other->ports.count(it->first))
            removePort(it, true, nullptr);
        it = next;
    }
    for (auto it = other->ports.begin(); it != other->ports.end();) {
        SwitchPort* theirs = it->second;
        if (SwitchPort* mine = getSwitchPort(it->first)) {
            mine->mergePort(theirs, configOnly, markChanges);
            ++it;
            continue;
        }
        // Taken out of other first, so that its destructor does not delete a port this switch now
        // owns. The other model, if any, is told before the port is changed.
        it = other->ports.erase(it);
        if (other->model)
            other->model->portRemoved(theirs);
        theirs->switchName = name;
        // The port now belongs to this switch: the model finds it by this id.
        theirs->switchId = id;
        ports.emplace(theirs->name, theirs);
        flags.modified = true;
        if (markChanges && !configOnly)
            theirs->setModifedFlags();
        else
            theirs->flags.modified = true;
        if (model)
            model->portAdded(this, theirs);
    }

    // VLANs follow the ports because mergeVlan and justPorts are handed this switch and should
    // meet its final set of ports. Removal again comes before moving, for the same reason as
    // above.
    for (auto it = vlans.begin(); it != vlans.end();) {
        if (!it->second->flags.isUserEditTag() && !other->vlans.count(it->first)) {
            CL2InfoAccess::Instance()->DeleteSwitchVlan(it->second->rowId, nullptr);
            delete it->second;
            it = vlans.erase(it);
            flags.modified = true;
        } else {
            ++it;
        }
    }
    for (auto it = other->vlans.begin(); it != other->vlans.end();) {
        VlanInfo* theirs = it->second;
        if (VlanInfo* mine = getVlan(it->first)) {
            mine->mergeVlan(theirs, this, configOnly, markChanges);
            ++it;
            continue;
        }
        it = other->vlans.erase(it);
        theirs->switchName = name;
        vlans.emplace(theirs->vlanNumber, theirs);
        flags.modified = true;
        theirs->justPorts(this);
        theirs->flags.modified = true;
    }
}

void SwitchInfo::onResetID(int newId, std::map<int, SwitchPort*>& portsById)
{
    IdManager* ids = IdManager::Instance();
    // Ports draw from the interface counter and VLANs from the device counter. The caller's map
    // gains the new port identifiers, but its old entries are not cleared, and the switch's own id
    // is not set here.
    for (auto& [n, p] : ports) {
        p->switchId = newId;
        p->portId = ids->getNextIfId();
        portsById[p->portId] = p;
    }
    for (auto& [n, v] : vlans) {
        v->switchId = newId;
        v->id = ids->getNextDeviceId();
    }
}

// --- lazy load and save ---

bool SwitchInfo::load(QXFileSystem* fileSystem, Switchfacts* owner, CAdoSqlEx* db)
{
    if (loaded)
        return true;
    // Only the thread that turns loading from false to true goes on to load; the others wait
    // below.
    bool expected = false;
    if (!loading.compare_exchange_strong(expected, true)) {
        // Another thread is loading this switch: wait for it, but not forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Polls every 10 ms for at most 30 seconds. The wait also ends when the other thread stops
        // loading, so the answer is the loaded flag itself.
        while (loading && !loaded && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return loaded;
    }
    // Tested again because another thread may have finished between the first test and the
    // exchange.
    if (!loaded) {
        // A result of 0 from the database falls back to the file system, using the current
        // baseline when none was given.
        if (CL2InfoAccess::Instance()->LoadSwitchInfo(owner, this, false, db) == 0)
            loadDeviceInfo2(fileSystem ? fileSystem : GetCurrBaselineFileSystem(), false);
    }
    ConfDeviceInfo::loadDeviceInfo(fileSystem);
    return true;
}

bool SwitchInfo::save(QXFileSystem* fileSystem, bool force, CAdoSqlEx* db)
{
    // Both results are stored before they are combined, so a failed file write does not keep the
    // rows from being written. Having no database counts as success for the rows.
    const bool fileWritten = saveConfigFileParsed(fileSystem);
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    const bool rowsWritten = !access->GetAdoDB(db) || access->SaveSwitchInfo(this, force, db) != 0;
    return fileWritten && rowsWritten;
}
