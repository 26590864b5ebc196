/*
 * Implements a switch port record that converts its settings to and from text, tracks changes and
 * merges in a second record of the same port. Text from storage or an edit is split and handed to
 * small parsers that fill the VLAN containers, and the getters rebuild the text from those
 * containers. Whether the allowed ranges or the belonged VLANs apply depends on the mode, so the
 * mode has to be right before the VLANs are set or merged. Several setters raise a bit per changed
 * setting, and the merge reads those bits to decide which local values survive. Saving is passed
 * on to the database access singleton.
 */
#include "switchfacts/SwitchPort.h"

#include <cstdio>
#include <string_view>

#include "outside/basekit/StlHelper.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "platform/core/TextHelpers.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/IdManager.h"
#include "switchfacts/ParserVlans.h"

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned. The comparison is case-sensitive.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A merge step: differing values are taken when marking changes or when the
// user has not changed this one (its bit is clear).
template <typename T>
void mergeWithBit(T& mine, const T& theirs, int bit, L2ModifedFlags& flags, bool configOnly, bool markChanges)
{
    if (mine != theirs) {
        if (markChanges || flags.notFlag(bit)) {
            mine = theirs;
            flags.modified = true;
        }
        if (markChanges)
            flags.setFlag(bit);
    } else if (configOnly) {
        // Both records agree, so there is no local edit left to protect. Clearing the bit lets a
        // later merge take a new value again.
        flags.unsetFlag(bit);
    }
}

// The parts of text between the separators, as the splitting of StlHelper
// makes them (a trailing empty part dropped), without copies: the count of
// parts, of which the first `max` are put in out.
std::size_t splitParts(std::string_view text, char sep, std::string_view* out, std::size_t max)
{
    // Worked cases: "" gives 0 parts, "a:" gives 1, ":b" gives 2 with an empty first, and "a::b"
    // gives 3 with an empty middle. The views point into the caller's text, which must outlive
    // them.
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos)
            pos = text.size();
        // Counting goes on past max, so a caller can tell that there were more parts than it has
        // room for.
        if (count < max)
            out[count] = text.substr(start, pos - start);
        ++count;
        start = pos + 1;
    }
    return count;
}

// For values without a change bit: the other record's value wins over the local one, and the
// record is marked modified only on a real difference.
template <typename T>
void take(T& mine, const T& theirs, L2ModifedFlags& flags)
{
    if (mine != theirs) {
        mine = theirs;
        flags.modified = true;
    }
}

} // namespace

SwitchPort::SwitchPort(std::string name, bool defaultSpeed) : NetworkPort(SwitchPortType, std::move(name))
{
    portId = IdManager::Instance()->getNextIfId();
    speed = 100000;
    // The parameter has been moved into the base class by now, so the name must be read from the
    // member.
    if (defaultSpeed)
        setDefaultSpeed(this->name);
}

SwitchPort::~SwitchPort() = default;

SwitchPort& SwitchPort::operator=(const SwitchPort& o)
{
    if (this == &o)
        return *this;
    switchId = o.switchId;
    auxFlag = o.auxFlag;
    mode = o.mode;
    channelGroupMode = o.channelGroupMode;
    channelGroupName = o.channelGroupName;
    trunkEncapsulation = o.trunkEncapsulation;
    visibility = o.visibility;
    vlanRanges = o.vlanRanges;
    excludeRanges = o.excludeRanges;
    belongedVlans = o.belongedVlans;
    stpForwarding = o.stpForwarding;
    stpBlocking = o.stpBlocking;
    duplex = o.duplex;
    speedText = o.speedText;
    return *this;
}

// Switch id and visibility are copied by assignment but not compared here, so ports differing only
// in those count as equal.
bool SwitchPort::operator==(const SwitchPort& o) const
{
    return auxFlag == o.auxFlag && mode == o.mode && channelGroupMode == o.channelGroupMode &&
           channelGroupName == o.channelGroupName && trunkEncapsulation == o.trunkEncapsulation &&
           vlanRanges == o.vlanRanges && excludeRanges == o.excludeRanges && belongedVlans == o.belongedVlans &&
           stpForwarding == o.stpForwarding && stpBlocking == o.stpBlocking && duplex == o.duplex &&
           speedText == o.speedText;
}

// Resets only the fields set below. The VLAN lists, duplex, spanning-tree texts and flags keep
// their values.
void SwitchPort::init()
{
    speed = 100000;
    switchId = -1;
    auxFlag = false;
    mode = "access";
    channelGroupMode = -1;
    trunkEncapsulation = "unknowntrunkenc";
    visibility = -1;
    setDefaultSpeed(name);
    nativeVlan = 1;
}

void SwitchPort::setDefaultSpeed(const std::string& portName)
{
    // Without a leading type name there is nothing to look up, so an empty name or one such as
    // "0/1" leaves the speed text as it was.
    if (portName.empty() || (portName[0] >= '0' && portName[0] <= '9'))
        return;
    speedText = std::to_string(InterfaceTypeCfg::Instance()->getBandwidth(portName) / 1000);
}

void SwitchPort::setSpeed(const std::string& text)
{
    if (text != speedText) {
        speedText = text;
        flags.setFlag(L2ModifedFlags::SpeedChanged);
    }
}

void SwitchPort::setDuplex(int value)
{
    if (value != duplex) {
        duplex = value;
        flags.setFlag(L2ModifedFlags::DuplexChanged);
    }
}

void SwitchPort::setMode(const std::string& text)
{
    if (text != mode) {
        mode = text;
        flags.setFlag(L2ModifedFlags::ModeChanged);
    }
}

// No bit is raised here, only the general modified mark; the merge protects these texts by
// checking whether they are empty.
void SwitchPort::setStpStatus(const std::string& forwarding, const std::string& blocking)
{
    if (forwarding != stpForwarding || blocking != stpBlocking) {
        stpForwarding = forwarding;
        stpBlocking = blocking;
        flags.modified = true;
    }
}

void SwitchPort::setStpStatus(const std::string& text)
{
    // Reverses getStpStatus: "1,2$3" gives forwarding "1,2" and blocking "3", while "$3" gives an
    // empty forwarding and blocking "3". Empty text, or more than two parts, empties both.
    std::string_view parts[2];
    const std::size_t count = splitParts(text, '$', parts, 2);
    stpForwarding = count == 1 || count == 2 ? parts[0] : std::string_view();
    stpBlocking = count == 2 ? parts[1] : std::string_view();
}

void SwitchPort::setVlansString(const std::string& text)
{
    setVlansString(text, isTrunkOrMultiPort());
}

void SwitchPort::setVlansString(const std::string& text, bool ranges)
{
    // Must be taken before the clear below, as the access branch compares against it. An empty set
    // reads as "1", so setting "1" on a port without VLANs is not a change.
    const std::string belongedBefore = getBelongedVlans();
    belongedVlans.clear();
    bool changed = false;
    if (ranges) {
        if (platform::iequals(text, "all")) {
            // An empty range list stands for all VLANs, so "all" is a change only if there were
            // ranges to drop.
            const bool hadRanges = !vlanRanges.empty();
            vlanRanges.clear();
            if (hadRanges)
                flags.setFlag(L2ModifedFlags::VlansChanged);
            return;
        }
        // Compared before the list is cleared, and as text: "3-5,1" against a stored "1,3-5"
        // counts as a change although the VLANs are the same.
        changed = text != rangesText(vlanRanges);
        vlanRanges.clear();
        ParserVlanRange().parse(text, &vlanRanges);
    } else {
        changed = text != belongedBefore;
        vlanRanges.clear();
        if (!platform::iequals(text, "all"))
            ParserBelongedVlans().parse(text, &belongedVlans);
    }
    if (changed)
        flags.setFlag(L2ModifedFlags::VlansChanged);
}

void SwitchPort::setExcludeVlansString(const std::string& text)
{
    if (!text.empty())
        ParserVlanRange().parse(text, &excludeRanges);
}

// Reverses getAllVlansString: "1,5:10-20:1" hands "1,5" to the belonged VLANs, "10-20" to the
// ranges and "1" to the native VLAN. Missing trailing parts leave their fields alone, parts after
// the third are ignored, and no change bit is raised.
void SwitchPort::parseVlans(const std::string& text)
{
    std::string_view parts[3];
    const std::size_t count = splitParts(text, ':', parts, 3);
    if (count > 0)
        ParserBelongedVlans().parse(std::string(parts[0]), &belongedVlans);
    if (count > 1)
        ParserVlanRange().parse(std::string(parts[1]), &vlanRanges);
    if (count > 2)
        ParserNativeVlan().parse(std::string(parts[2]), &nativeVlan);
}

std::string SwitchPort::getChannelGroupString() const
{
    switch (channelGroupMode) {
    case 1: return "on";
    case 2: return "off";
    case 3: return "desirable";
    case 4: return "auto";
    case 5: return "nonegotiate";
    // Covers the initial -1 as well, so a port with no mode set reads the same as mode 4.
    default: return "auto";
    }
}

bool SwitchPort::isTrunkPort() const
{
    return platform::iequals(mode, "trunk");
}

bool SwitchPort::isTrunkOrMultiPort() const
{
    return platform::iequals(mode, "trunk") || platform::iequals(mode, "multi");
}

bool SwitchPort::isChannelPort() const
{
    return startsWith(name, "p-channel");
}

bool SwitchPort::isVirtualPort(const std::string& portName, bool withChannel)
{
    if (withChannel && startsWith(portName, "p-channel"))
        return true;
    // The prefix test is case-sensitive, which is why "vlan" is listed in both spellings.
    for (const char* prefix : {"lo", "null", "vlan", "VLAN", "sc", "me", "sl"})
        if (startsWith(portName, prefix))
            return true;
    return false;
}

std::string SwitchPort::getTrunkEncapDispName() const
{
    return trunkEncapsulation == "unknowntrunkenc" ? "unknown" : trunkEncapsulation;
}

std::string SwitchPort::getStrDuplex() const
{
    // Any value other than 0 and 1 reads as "full".
    return duplex == 0 ? "auto" : duplex == 1 ? "half" : "full";
}

std::string SwitchPort::getShortName() const
{
    std::string s = name;
    // Order matters: the long spellings come before the bare "g" and "f", which would otherwise
    // rewrite the first letter of "gigabitethernet" and leave the longer pattern nothing to match.
    static const std::pair<const char*, const char*> steps[] = {
        {"GigabitEthernet", "Ge"}, {"gigabitethernet", "Ge"}, {"gether", "Ge"}, {"g", "Ge"},
        {"Fethernet", "Fe"},       {"fethernet", "Fe"},       {"fether", "Fe"}, {"f", "Fe"}};
    for (const auto& [from, to] : steps)
        StlHelper::replaceString(s, from, to);
    return s;
}

std::string SwitchPort::rangesText(const VlanRanges& ranges)
{
    std::string out;
    for (const auto& [from, to] : ranges) {
        // Two ints of up to 11 characters each, the dash and the terminator need 24 bytes, so the
        // buffer holds any pair.
        char item[32];
        if (from == to)
            std::snprintf(item, sizeof item, "%d", from);
        else
            std::snprintf(item, sizeof item, "%d-%d", from, to);
        if (!out.empty())
            out += ",";
        // Each item is cut to 15 characters. Four-digit VLAN numbers need at most 9, as in
        // "1000-2000", so only much larger numbers lose digits.
        out += std::string(item).substr(0, 15);
    }
    return out;
}

std::string SwitchPort::getVlanRanges() const
{
    const std::string text = rangesText(vlanRanges);
    // Only a trunk shows an empty list as "ALL"; a multi port gets an empty text.
    if (text.empty() && isTrunkPort())
        return "ALL";
    return text;
}

std::string SwitchPort::getExcludeVlansString() const
{
    return rangesText(excludeRanges);
}

std::string SwitchPort::getBelongedVlans() const
{
    // A port with no recorded VLAN is reported as being in VLAN 1. Otherwise the set yields the
    // numbers in ascending order without duplicates.
    if (belongedVlans.empty())
        return "1";
    std::string out;
    for (const int v : belongedVlans) {
        if (!out.empty())
            out += ",";
        out += std::to_string(v);
    }
    return out;
}

std::string SwitchPort::getVlansString(bool ranges) const
{
    return ranges ? getVlanRanges() : getBelongedVlans();
}

std::string SwitchPort::getAllVlansString() const
{
    // The check on the ranges keeps the display word "ALL" out of this text: a trunk without
    // ranges and with native VLAN 1 gives "1::1".
    return getBelongedVlans() + ":" + (vlanRanges.empty() ? std::string() : getVlanRanges()) + ":" +
           std::to_string(nativeVlan);
}

std::string SwitchPort::getTip(const std::string&) const
{
    const char* sep = "\r\n";
    std::string tip = "Name: " + name;
    if (!channelGroupName.empty())
        tip += sep + std::string("In Port-channel: ") + channelGroupName;
    tip += sep + std::string("Mode: ") + mode;
    if (isTrunkPort())
        tip += sep + std::string("Trunk Encap: ") + getTrunkEncapDispName();
    tip += sep + std::string("Native VLAN: ") + getTrunkNativeVlan();
    if (isTrunkOrMultiPort()) {
        tip += sep + std::string("Permit VLAN: ") + getVlanRanges();
        if (mode == "multi" && vlanRanges.empty())
            tip += sep + std::string("Access VLAN: 1");
    } else if (mode == "access" || mode == "dot1q-tunnel" || (mode == "dynamic_desirable" && nativeVlan == 1)) {
        tip += sep + std::string("Access VLAN: ") + getBelongedVlans();
    }
    tip += sep + std::string("Duplex: ") + getStrDuplex();
    tip += sep + std::string("Speed: ") + speedText;
    // The line break is added only if the speed text does not already contain one, which avoids a
    // blank line in the tip.
    if (speedText.find_first_of("\r\n") == std::string::npos)
        tip += "\r\n";
    tip += "Spanning Tree Status: ";
    tip += sep + std::string("  Blocking VLAN: ") + stpBlocking;
    tip += sep + std::string("  Forwarding VLAN: ") + stpForwarding;
    return tip;
}

bool SwitchPort::belongVlanRange(int from, int to) const
{
    if (!vlanRanges.empty()) {
        // A span must lie wholly inside one stored range: with 3-5 stored, 4 to 5 matches and 4 to
        // 6 does not. Neighbouring ranges are not joined, so 1-3 and 4-6 do not match 2 to 5.
        for (const auto& [f, t] : vlanRanges) {
            if (to >= 0 ? (f <= from && t >= to) : f == from)
                return true;
        }
        return false;
    }
    if (to < 0)
        return belongedVlans.count(from) != 0;
    // For belonged VLANs one member within the span is enough. With {2, 9}, 3 to 10 finds 9 and
    // matches, while 3 to 8 also finds 9 but it lies past the end.
    const auto it = belongedVlans.lower_bound(from);
    return it != belongedVlans.end() && *it <= to;
}

void SwitchPort::mergePort(const SwitchPort* other, bool configOnly, bool markChanges)
{
    if (!other)
        return;
    mergeWithBit(speedText, other->speedText, L2ModifedFlags::SpeedChanged, flags, configOnly, markChanges);
    // An empty speed is not kept after a merge, whether it was local or came from the other
    // record.
    if (speedText.empty()) {
        speedText = "auto";
        flags.modified = true;
    }
    mergeWithBit(duplex, other->duplex, L2ModifedFlags::DuplexChanged, flags, configOnly, markChanges);
    // The mode is merged before the VLANs because the test below reads the resulting mode to
    // choose which container to merge; the other container is left untouched.
    mergeWithBit(mode, other->mode, L2ModifedFlags::ModeChanged, flags, configOnly, markChanges);
    if (isTrunkOrMultiPort())
        mergeWithBit(vlanRanges, other->vlanRanges, L2ModifedFlags::VlansChanged, flags, configOnly, markChanges);
    else
        mergeWithBit(belongedVlans, other->belongedVlans, L2ModifedFlags::VlansChanged, flags, configOnly,
                     markChanges);
    // A configuration-only merge leaves the status, spanning-tree texts and time stamp as they
    // are.
    if (!configOnly) {
        take(status, other->status, flags);
        // Without change marking, a spanning-tree text already present is kept and only an empty
        // one is filled in.
        if (markChanges || stpForwarding.empty())
            take(stpForwarding, other->stpForwarding, flags);
        if (markChanges || stpBlocking.empty())
            take(stpBlocking, other->stpBlocking, flags);
        take(timeStamp, other->timeStamp, flags);
    }
    // These settings have no change bit, so the other record's values replace local ones in every
    // kind of merge.
    take(description, other->description, flags);
    take(auxFlag, other->auxFlag, flags);
    take(trunkEncapsulation, other->trunkEncapsulation, flags);
    take(channelGroupMode, other->channelGroupMode, flags);
    take(channelGroupName, other->channelGroupName, flags);
    take(excludeRanges, other->excludeRanges, flags);
}

bool SwitchPort::save(bool force, CAdoSqlEx* db)
{
    return CL2InfoAccess::Instance()->SaveSwitchPort(this, force, db) != 0;
}
