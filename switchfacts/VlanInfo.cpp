/*
 * Keeps a VLAN's members as a set of port names, filled from port-list text or checked against a
 * switch. ParserPorts does the reading and is handed this object to fill. Merging copies differing
 * fields and flags the change.
 */
#include "switchfacts/VlanInfo.h"

#include "outside/basekit/QXLastError.h"
#include "switchfacts/ParserPorts.h"
#include "switchfacts/SwitchInfo.h"

VlanInfo::VlanInfo(const std::string& name) : DeviceInfo(1033, name)
{
    this->name = "unsetname";
}

VlanInfo::~VlanInfo() = default;

bool VlanInfo::parsePortsString(const std::string& text)
{
    if (text.empty())
        return true;
    ParserPorts parser;
    return parser.parse(text, this);
}

bool VlanInfo::parsePortsString(const std::string& text, std::size_t& budget)
{
    if (text.empty())
        return true;
    ParserPorts parser(&budget);
    return parser.parse(text, this);
}

bool VlanInfo::setPortsString(const std::string& text)
{
    memberNames.clear();
    return parsePortsString(text);
}

bool VlanInfo::addPortRange(const std::string& prefix, int from, int to)
{
    if (from > to)
        return true;
    // Widened first, since the difference of two ints can overflow. 1-4096 differs by 4095 and
    // passes; 0-4096 would make 4097 names and is refused.
    if (static_cast<long long>(to) - from >= MaxPortRange) {
        QXLastError::SetQXError("port range " + prefix + std::to_string(from) + "-" + std::to_string(to) +
                                " is too long");
        return false;
    }
    // The wide counter can step past the largest int, so the loop ends even there.
    for (long long n = from; n <= to; ++n)
        memberNames.insert(prefix + std::to_string(n));
    return true;
}

// A null switch leaves the VLAN without members.
void VlanInfo::setPorts(SwitchInfo* sw, const std::set<std::string>& names)
{
    memberNames.clear();
    if (!sw)
        return;
    for (const auto& n : names)
        if (sw->getSwitchPort(n))
            memberNames.insert(n);
}

void VlanInfo::justPorts(SwitchInfo* sw)
{
    // The copy is needed because setPorts clears memberNames before reading names.
    const std::set<std::string> names = memberNames;
    setPorts(sw, names);
}

namespace {

template <typename T>
void take(T& mine, const T& theirs, L2ModifedFlags& flags)
{
    if (mine != theirs) {
        mine = theirs;
        flags.modified = true;
    }
}

} // namespace

// Member names and the VLAN number are not merged.
void VlanInfo::mergeVlan(const VlanInfo* other, SwitchInfo*, bool configOnly, bool)
{
    if (!other)
        return;
    if (!configOnly) {
        take(description, other->description, flags);
        take(timeStamp, other->timeStamp, flags);
    }
    take(parentVlan, other->parentVlan, flags);
    take(vlanType, other->vlanType, flags);
    take(mtu, other->mtu, flags);
    take(said, other->said, flags);
    take(vlanStatus, other->vlanStatus, flags);
    take(vlanMode, other->vlanMode, flags);
}
