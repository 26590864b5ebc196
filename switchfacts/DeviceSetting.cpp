// The access setting in memory: defaults, accessors, change tracking, merges,
// interface settings and device modes. The text form is in
// DeviceSettingText.cpp, the file store in DeviceSettingFile.cpp and the
// table rows in DeviceSettingDB.cpp.
#include "switchfacts/DeviceSetting.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "outside/basekit/StlHelper.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/NetworkPort.h"

namespace {

// Joins two values into one stored field. It is 3 characters long, and the apply methods below
// skip it with a literal 3, so a separator of another length needs those changed too.
const char* const kJoin = "&&&";

// A switch's device name: its name up to the first "(".
std::string switchDeviceName(const std::string& name)
{
    // For example "core1(active)" gives "core1", and a name that starts with "(" gives an empty
    // string.
    const auto paren = name.find('(');
    return paren == std::string::npos ? name : name.substr(0, paren);
}

// Gives the owner as a ConfDeviceInfo only when there is an owner, it is marked configured and it
// really is of that class. Otherwise null, which callers read as "no configured communities to
// compare with".
const ConfDeviceInfo* configuredOwner(const DeviceInfo* owner)
{
    if (!owner || !owner->isConfigured)
        return nullptr;
    return dynamic_cast<const ConfDeviceInfo*>(owner);
}

// The shared body of the plain setters. It raises the changed flag and never lowers it, so one
// real change stays recorded through any number of later calls that set equal values.
template <typename T>
void setIfDiffers(T& field, const T& value, bool& changed)
{
    if (field != value) {
        field = value;
        changed = true;
    }
}

} // namespace

// Copies the main type and name from the owner once, at construction. A later change made directly
// on the record does not reach these fields.
DeviceSetting::DeviceSetting(DeviceInfo* owner) : m_owner(owner)
{
    if (!owner)
        return;
    type = owner->mainType;
    hostName = owner->name;
    // Main type 1009 is treated as a switch whose name may carry a suffix in parentheses:
    // "sw1(rack2)" keeps hostName whole but gets the live host name "sw1". The same type also
    // replaces the default "#" privilege prompt.
    liveHostName = owner->mainType == 1009 ? switchDeviceName(owner->name) : owner->name;
    if (owner->mainType == 1009)
        privilegePrompt = "> (enable)";
}

DeviceSetting::~DeviceSetting() = default;

std::string DeviceSetting::getKeywordString() const
{
    return keyword + kJoin + std::to_string(snmpPort);
}

std::string DeviceSetting::getPassWordsPrompt() const
{
    return passwordPrompt + kJoin + enablePasswordPrompt;
}

// Takes apart what getPassWordsPrompt joins: "Pass:&&&Enable:" gives "Pass:" and "Enable:". Text
// without the separator serves for both prompts. The fields are written directly, so the setting
// is not marked changed.
void DeviceSetting::applyPasswordPrompts(const std::string& text)
{
    const auto at = text.find(kJoin);
    if (at == std::string::npos) {
        passwordPrompt = text;
        enablePasswordPrompt = text;
        return;
    }
    passwordPrompt = text.substr(0, at);
    enablePasswordPrompt = text.substr(at + 3);
}

// Takes apart what getKeywordString joins: "lab&&&1161" gives keyword "lab" and port 1161. Without
// the separator the whole text is the keyword and the port keeps its value. As with the prompts,
// nothing is marked changed.
void DeviceSetting::applyKeywordString(const std::string& text)
{
    const auto at = text.find(kJoin);
    if (at == std::string::npos) {
        keyword = text;
        return;
    }
    keyword = text.substr(0, at);
    snmpPort = std::atoi(text.c_str() + at + 3);
}

// --- derived getters ---

int DeviceSetting::getApplianceID() const
{
    // The top bit of the word is the used flag and the other 31 bits are the identifier, so
    // 0x80000005 reads as identifier 5, in use. Masking keeps the result from turning negative
    // when the flag is set.
    return static_cast<int>(static_cast<std::uint32_t>(applianceWord) & ~ApplianceUsedBit);
}

bool DeviceSetting::isApplianceUsed() const
{
    return (static_cast<std::uint32_t>(applianceWord) & ApplianceUsedBit) != 0;
}

bool DeviceSetting::isEnableModeForRt() const
{
    return (accessMethod & AccessEnableModeForRt) != 0;
}

int DeviceSetting::getTelnetWay() const
{
    // The returned values are the access bits themselves, 0x200 and 0x400. Telnet is also the
    // answer when neither bit is set, as with the initial access method 0x1800.
    return (accessMethod & AccessSSH) ? 512 : 1024;
}

bool DeviceSetting::isLiveAccessable() const
{
    // Main type 1002 is the one kind ruled out; a setting without an owner counts as accessible.
    return !m_owner || m_owner->mainType != 1002;
}

int DeviceSetting::getID() const
{
    return m_owner ? m_owner->id : 0;
}

std::string DeviceSetting::getConfigFileName() const
{
    return m_owner ? m_owner->getConfigFileName() : std::string();
}

std::string DeviceSetting::getRealHostName() const
{
    // The live name wins. The fallback is worked out from the owner's current name by the
    // constructor's rule, so it follows a rename of the record.
    if (!liveHostName.empty())
        return liveHostName;
    if (!m_owner)
        return {};
    return m_owner->mainType == 1009 ? switchDeviceName(m_owner->name) : m_owner->name;
}

// Not a plain read: it may replace the held community with the one from the device's configuration
// and save the setting at once. A user-set community is left alone unless it is empty, in which
// case the configured one is taken.
std::string DeviceSetting::getSnmpRO()
{
    const bool userSet = (static_cast<std::uint32_t>(userSetBits) & UserSetSnmpRO) != 0;
    const ConfDeviceInfo* conf = configuredOwner(m_owner);
    if ((!userSet || snmpRO.empty()) && conf && !conf->confSnmpRO.empty() && conf->confSnmpRO != snmpRO) {
        // Assigned before the save so that the stored setting has the new value. The result of the
        // save is not checked, and the caller gets the new community either way.
        snmpRO = conf->confSnmpRO;
        changed = true;
        save(nullptr, false);
    }
    return snmpRO;
}

std::string DeviceSetting::getSnmpRW()
{
    // A user-set write community is never refreshed, even when empty.
    const bool userSet = (static_cast<std::uint32_t>(userSetBits) & UserSetSnmpRW) != 0;
    const ConfDeviceInfo* conf = configuredOwner(m_owner);
    if (!userSet && conf && !conf->confSnmpRW.empty() && conf->confSnmpRW != snmpRW) {
        snmpRW = conf->confSnmpRW;
        changed = true;
        save(nullptr, false);
    }
    return snmpRW;
}

std::string DeviceSetting::getSnmpROForLiveAccess()
{
    // The write community is asked for only when no read community is left after the refresh, so
    // its own refresh and save are skipped in the usual case.
    std::string ro = getSnmpRO();
    return ro.empty() ? getSnmpRW() : ro;
}

bool DeviceSetting::isModified() const
{
    if (changed)
        return true;
    // The interface setters mark the interface's own ifModified, not the setting's changed flag,
    // so both have to be looked at.
    for (const auto& [n, s] : interfaceSettings)
        if (s->ifModified)
            return true;
    return false;
}

// One macro kind is replaced per call, chosen by the order of this table and not by position in
// the text. With hostname "r1", "$(username)@$(hostname)" becomes "$(username)@r1". The inserted
// value is not searched again, so a password that happens to look like a macro stays as it is.
std::string DeviceSetting::getRealString(const std::string& text) const
{
    const std::pair<const char*, const std::string*> macros[] = {
        {"$(hostname)", &hostName},
        {"$(username)", &userName},
        {"$(password)", &password},
        {"$(privilege password)", &enablePassword},
        {"$(privilege prompt)", &privilegePrompt},
        {"$(non-privilege prompt)", &nonPrivilegePrompt},
        {"$(login prompt)", &loginPrompt},
        {"$(password prompt)", &passwordPrompt},
    };
    for (const auto& [macro, value] : macros)
        if (text.find(macro) != std::string::npos)
            return StlHelper::replaceString(text, macro, *value);
    return text;
}

// Walks from the wanted mode back through previousMode to the first mode, whose previousMode is
// -1, and builds the script in login order. An empty script comes back when login scripts are off,
// a mode on the way is missing, or the chain loops, as with 1 entered from 2 and 2 entered from 1.
LoginScript DeviceSetting::getLoginScript(int mode) const
{
    if (!loginScriptEnabled)
        return {};
    std::vector<ExpectItem> collected;
    std::set<int> walked;
    int current = mode;
    for (;;) {
        const DeviceMode* m = getDeviceMode(current);
        // A missing mode or a chain that comes back to a walked mode: no script.
        if (!m || !walked.insert(current).second)
            return {};
        std::vector<ExpectItem> items;
        for (const ExpectItem& from : m->script.items()) {
            ExpectItem item;
            item.expect = getRealString(from.expect);
            item.send = getRealString(from.send);
            // Each item carries the mode the caller asked for, not the mode whose script it came
            // from.
            item.mode = mode;
            items.push_back(std::move(item));
        }
        // The walk runs backwards, so each earlier mode goes in front of what is collected. For
        // mode 2 of the default modes, the 2 items of mode 2 come first, then the 3 of mode 1 and
        // the 3 of mode 0 are put before them, giving 8 items that start with the user name.
        collected.insert(collected.begin(), items.begin(), items.end());
        if (m->previousMode == -1)
            break;
        current = m->previousMode;
    }
    return LoginScript(std::move(collected));
}

// --- setters ---

void DeviceSetting::setLiveHostName(const std::string& v) { setIfDiffers(liveHostName, v, changed); }
void DeviceSetting::setVendor(const std::string& v) { setIfDiffers(vendor, v, changed); }
void DeviceSetting::setModel(const std::string& v) { setIfDiffers(model, v, changed); }
void DeviceSetting::setAccessMethod(int v) { setIfDiffers(accessMethod, v, changed); }
void DeviceSetting::setAccessAbility(int v) { setIfDiffers(accessAbility, v, changed); }
void DeviceSetting::setLiveStatus(int v) { setIfDiffers(liveStatus, v, changed); }
void DeviceSetting::setTelnetPort(int v) { setIfDiffers(telnetPort, v, changed); }
void DeviceSetting::setSSHPort(int v) { setIfDiffers(sshPort, v, changed); }
void DeviceSetting::setSNMPPort(int v) { setIfDiffers(snmpPort, v, changed); }
void DeviceSetting::setUserName(const std::string& v) { setIfDiffers(userName, v, changed); }
void DeviceSetting::setPassWord(const std::string& v) { setIfDiffers(password, v, changed); }
void DeviceSetting::setEnablePW(const std::string& v) { setIfDiffers(enablePassword, v, changed); }
void DeviceSetting::setLoginPrompt(const std::string& v) { setIfDiffers(loginPrompt, v, changed); }
void DeviceSetting::setPasswordPrompt(const std::string& v) { setIfDiffers(passwordPrompt, v, changed); }
void DeviceSetting::setEnPasswordPrompt(const std::string& v) { setIfDiffers(enablePasswordPrompt, v, changed); }
void DeviceSetting::setPrivilegePrompt(const std::string& v) { setIfDiffers(privilegePrompt, v, changed); }
void DeviceSetting::setNonPrivilegePrompt(const std::string& v) { setIfDiffers(nonPrivilegePrompt, v, changed); }
void DeviceSetting::setTelnetProxyID(int v) { setIfDiffers(telnetProxyId, v, changed); }
void DeviceSetting::setSnmpVersion(int v) { setIfDiffers(snmpVersion, v, changed); }
void DeviceSetting::setCMDBServerID(int v) { setIfDiffers(cmdbServerId, v, changed); }
void DeviceSetting::setKeyword(const std::string& v) { setIfDiffers(keyword, v, changed); }
void DeviceSetting::setSmartTelnetMethod(int v) { setIfDiffers(smartTelnetMethod, v, changed); }
void DeviceSetting::setBackTelnetMethod(int v) { setIfDiffers(backTelnetMethod, v, changed); }
void DeviceSetting::setMonitorMethod(int v) { setIfDiffers(monitorMethod, v, changed); }
void DeviceSetting::setEnableLoginScript(bool v) { setIfDiffers(loginScriptEnabled, v, changed); }

// Writes the type through to the owner, so record and setting stay in step. When the setting
// already has this type, the owner is not touched.
void DeviceSetting::setType(int v)
{
    if (type == v)
        return;
    type = v;
    if (m_owner)
        m_owner->mainType = v;
    changed = true;
}

// Renames the owner as well. Unlike the plain setters it does not mark the setting changed, and
// the live host name stays as it was.
void DeviceSetting::setHostName(const std::string& v)
{
    hostName = v;
    if (m_owner)
        m_owner->name = v;
}

void DeviceSetting::setManageIpAddr(const IpAddress& address)
{
    if (manageIp == address)
        return;
    manageIp = address;
    // A differing address that comes through here counts as user-set, including one taken over by
    // a merge or read from the file name. initialByDevInfo assigns the field directly and so
    // leaves the bit alone.
    userSetBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(userSetBits) | UserSetManageIp);
    changed = true;
}

void DeviceSetting::setManageIp(const std::string& text)
{
    setManageIpAddr(IpAddress(text.substr(0, text.find('/'))));
}

void DeviceSetting::setSnmpRO(const std::string& v)
{
    // An empty value cannot clear the community. This also lets a merge pass on an empty community
    // without wiping the one held here.
    if (v.empty() || v == snmpRO)
        return;
    const ConfDeviceInfo* conf = configuredOwner(m_owner);
    std::uint32_t bits = static_cast<std::uint32_t>(userSetBits);
    // The bit records whether the value departs from the configuration. With "alpha" configured,
    // setting "beta" sets the bit and stops the refresh in getSnmpRO, while setting "alpha" again
    // clears it and lets the community follow the configuration once more.
    bits = (conf && v == conf->confSnmpRO) ? bits & ~UserSetSnmpRO : bits | UserSetSnmpRO;
    userSetBits = static_cast<std::int32_t>(bits);
    snmpRO = v;
    changed = true;
}

void DeviceSetting::setSnmpRW(const std::string& v)
{
    if (v.empty() || v == snmpRW)
        return;
    const ConfDeviceInfo* conf = configuredOwner(m_owner);
    std::uint32_t bits = static_cast<std::uint32_t>(userSetBits);
    bits = (conf && v == conf->confSnmpRW) ? bits & ~UserSetSnmpRW : bits | UserSetSnmpRW;
    userSetBits = static_cast<std::int32_t>(bits);
    snmpRW = v;
    changed = true;
}

// Takes the values getTelnetWay returns and keeps the SSH and telnet bits exclusive, leaving the
// other access bits alone. From 0x1800, way 512 gives 0x1a00, and way 1024 after that gives
// 0x1c00. Other values are ignored.
void DeviceSetting::setTelnetWay(int way)
{
    if (way == 1024 && !(accessMethod & AccessTelnet)) {
        accessMethod = (accessMethod & ~AccessSSH) | AccessTelnet;
        changed = true;
    } else if (way == 512 && !(accessMethod & AccessSSH)) {
        accessMethod = (accessMethod & ~AccessTelnet) | AccessSSH;
        changed = true;
    }
}

void DeviceSetting::setApplianceID(int id)
{
    const std::uint32_t word = static_cast<std::uint32_t>(applianceWord);
    // The identifier loses its top bit so that it cannot disturb the used flag. With the word
    // 0x80000005, setting identifier 7 gives 0x80000007, still in use.
    const std::uint32_t low = static_cast<std::uint32_t>(id) & ~ApplianceUsedBit;
    if ((word & ~ApplianceUsedBit) == low)
        return;
    applianceWord = static_cast<std::int32_t>((word & ApplianceUsedBit) | low);
    changed = true;
}

void DeviceSetting::setIsApplianceUsed(bool used)
{
    if (isApplianceUsed() == used)
        return;
    const std::uint32_t word = static_cast<std::uint32_t>(applianceWord);
    applianceWord = static_cast<std::int32_t>(used ? word | ApplianceUsedBit : word & ~ApplianceUsedBit);
    changed = true;
}

void DeviceSetting::setPromptWithHostname(bool on)
{
    if (!on)
        return;
    accessMethod |= AccessPromptWithHostname;
    changed = true;
}

void DeviceSetting::setEnableModeForRt(bool on)
{
    if (isEnableModeForRt() == on)
        return;
    accessMethod = on ? accessMethod | AccessEnableModeForRt : accessMethod & ~AccessEnableModeForRt;
    changed = true;
}

// --- initialisation from the device ---

bool DeviceSetting::initialByDevInfo()
{
    if (const ConfDeviceInfo* conf = configuredOwner(m_owner)) {
        if (!conf->confSnmpRO.empty())
            snmpRO = conf->confSnmpRO;
        if (!conf->confSnmpRW.empty())
            snmpRW = conf->confSnmpRW;
    }
    if (m_owner)
        manageIp = m_owner->getManageIP().getAddress();
    return true;
}

bool DeviceSetting::initialIfSetting()
{
    // The owner's class decides how the interfaces are filled in; without an owner this fails.
    return m_owner ? m_owner->initializeIfSetting(this) : false;
}

// Reads the management address from a configuration file name that begins with one, such as
// "10.1.2.3.cfg". False, with nothing changed, when the name does not start with four dotted
// numbers or they form no valid address.
bool DeviceSetting::retrieveIPFromFileName()
{
    const std::string fileName = getConfigFileName();
    int a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(fileName.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) != 4)
        return false;
    // Four ints of at most 11 characters, three dots and the end mark need 48 bytes, so the text
    // fits.
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a, b, c, d);
    if (!IpAddress::isValidIpAddress(text))
        return false;
    setManageIpAddr(IpAddress(std::string(text)));
    return true;
}

// Gives an interface a starting bandwidth only when it has no entry yet. The entry is not marked
// modified or differing, so getInterfaceBandwidth goes on answering with the port's speed.
void DeviceSetting::initializeBandwidth(const std::string& ifName, int bandwidth)
{
    if (ifName.empty() || bandwidth < 0 || findInterface(ifName))
        return;
    auto s = std::make_unique<InterfaceSetting>(ifName);
    s->bandwidth = bandwidth;
    interfaceSettings[ifName] = std::move(s);
}

// --- interface settings ---

InterfaceSetting* DeviceSetting::findInterface(const std::string& ifName) const
{
    const auto it = interfaceSettings.find(ifName);
    return it == interfaceSettings.end() ? nullptr : it->second.get();
}

// Finds or creates the entry. The map's index operator leaves an empty pointer for an unknown
// name, and that is how a new one is recognised. Setters must check their arguments before calling
// this, or a refused value would still leave an entry behind.
InterfaceSetting& DeviceSetting::interfaceFor(const std::string& ifName, bool& isNew)
{
    auto& slot = interfaceSettings[ifName];
    isNew = !slot;
    if (!slot)
        slot = std::make_unique<InterfaceSetting>(ifName);
    return *slot;
}

int DeviceSetting::getInterfaceStatus(const std::string& ifName) const
{
    const InterfaceSetting* s = ifName.empty() ? nullptr : findInterface(ifName);
    return s ? s->liveStatus : -1;
}

int DeviceSetting::getInterfaceMIBIndex(const std::string& ifName) const
{
    const InterfaceSetting* s = ifName.empty() ? nullptr : findInterface(ifName);
    return s ? s->mibIndex : -1;
}

MacAddress DeviceSetting::getInterfaceMacAddress(const std::string& ifName) const
{
    const InterfaceSetting* s = ifName.empty() ? nullptr : findInterface(ifName);
    return s ? s->macAddress : MacAddress();
}

// The stored value counts only while it is flagged as differing from the port; otherwise the
// port's current speed is the answer, so a changed speed shows through. -1 means that neither is
// known.
int DeviceSetting::getInterfaceBandwidth(const std::string& ifName) const
{
    if (ifName.empty())
        return -1;
    const InterfaceSetting* s = findInterface(ifName);
    if (s && (s->userModifiedFlags & InterfaceSetting::BandwidthDiffers) && s->bandwidth != -1)
        return s->bandwidth;
    return getBackendBandwidth(ifName);
}

int DeviceSetting::getBackendBandwidth(const std::string& ifName) const
{
    const NetworkPort* port = m_owner ? m_owner->getPort(ifName) : nullptr;
    return port ? port->speed : -1;
}

// A negative status is refused, so merging an unknown -1 neither overwrites a known status nor
// creates an entry.
void DeviceSetting::setInterfaceStatus(const std::string& ifName, int status)
{
    if (ifName.empty() || status < 0)
        return;
    bool isNew = false;
    InterfaceSetting& s = interfaceFor(ifName, isNew);
    // A new entry skips the comparison: a value equal to the entry's default must still be flagged
    // as set and marked modified.
    if (!isNew && s.liveStatus == status)
        return;
    s.liveStatus = status;
    s.userModifiedFlags |= InterfaceSetting::StatusSet;
    s.ifModified = true;
}

void DeviceSetting::setInterfaceMIBIndex(const std::string& ifName, int index)
{
    if (ifName.empty() || index < 0)
        return;
    bool isNew = false;
    InterfaceSetting& s = interfaceFor(ifName, isNew);
    if (!isNew && s.mibIndex == index)
        return;
    s.mibIndex = index;
    s.userModifiedFlags |= InterfaceSetting::MibIndexSet;
    s.ifModified = true;
}

void DeviceSetting::setInterfaceMacAddress(const std::string& ifName, const MacAddress& mac)
{
    if (ifName.empty() || mac.IsZero())
        return;
    bool isNew = false;
    InterfaceSetting& s = interfaceFor(ifName, isNew);
    if (!isNew && s.macAddress == mac)
        return;
    s.macAddress = mac;
    s.userModifiedFlags |= InterfaceSetting::MacAddressSet;
    s.ifModified = true;
}

// Keeps BandwidthDiffers in step with the port's speed. With a port speed of 1000, a first value
// of 1000 is held without flags, then 500 sets the flag, and going back to 1000 clears it. That
// last step is still marked modified, so that the return can be stored. Without a port the speed
// is -1, so an accepted value differs from it.
void DeviceSetting::setInterfaceBandwidth(const std::string& ifName, int bandwidth)
{
    if (ifName.empty() || bandwidth < 0)
        return;
    const int own = getBackendBandwidth(ifName);
    bool isNew = false;
    InterfaceSetting& s = interfaceFor(ifName, isNew);
    if (isNew) {
        s.bandwidth = bandwidth;
        if (bandwidth != own) {
            s.userModifiedFlags |= InterfaceSetting::BandwidthDiffers;
            s.ifModified = true;
        }
        return;
    }
    if (s.bandwidth == bandwidth)
        return;
    s.bandwidth = bandwidth;
    s.ifModified = true;
    if (bandwidth != own)
        s.userModifiedFlags |= InterfaceSetting::BandwidthDiffers;
    else
        s.userModifiedFlags &= static_cast<std::uint8_t>(~InterfaceSetting::BandwidthDiffers);
}

// --- device modes ---

DeviceMode* DeviceSetting::getDeviceMode(int mode) const
{
    const auto it = deviceModes.find(mode);
    return it == deviceModes.end() ? nullptr : it->second.get();
}

// Replacing or deleting a mode destroys the old object, so pointers from getDeviceMode must not be
// kept across these calls.
void DeviceSetting::addDeviceMode(std::unique_ptr<DeviceMode> mode)
{
    if (!mode)
        return;
    const int number = mode->modeNumber;
    deviceModes[number] = std::move(mode);
    changed = true;
}

// Modes entered from the deleted one keep its number as previousMode, and getLoginScript then
// gives an empty script for them.
void DeviceSetting::delDeviceMode(int mode)
{
    if (deviceModes.erase(mode) > 0)
        changed = true;
}

void DeviceSetting::setModeExpPrompt(int mode, const std::string& prompt)
{
    if (DeviceMode* m = getDeviceMode(mode))
        setIfDiffers(m->expectedPrompt, prompt, changed);
}

void DeviceSetting::setModePreMode(int mode, int previous)
{
    if (DeviceMode* m = getDeviceMode(mode))
        setIfDiffers(m->previousMode, previous, changed);
}

// Marks the setting changed even for an equal script; an unknown mode is ignored.
void DeviceSetting::setModeProcess(int mode, const LoginScript& script)
{
    if (DeviceMode* m = getDeviceMode(mode)) {
        m->script = script;
        changed = true;
    }
}

// Also turns login scripts off, so code that refills the modes has to turn them on afterwards.
void DeviceSetting::clearDeviceModes()
{
    deviceModes.clear();
    loginScriptEnabled = false;
    changed = true;
}

// Replaces the modes with a chain of three: user mode 0, privileged mode 1 entered from 0, and
// configuration mode 2 entered from 1. The macros are stored unexpanded and filled in by
// getLoginScript, so later changes to the name or passwords take effect. The given command is sent
// at the first user prompt.
void DeviceSetting::defLoginScript(const std::string& command)
{
    clearDeviceModes();
    auto item = [](const char* expect, std::string send) {
        ExpectItem i;
        i.expect = expect;
        i.send = std::move(send);
        return i;
    };
    addDeviceMode(std::make_unique<DeviceMode>(
        0, -1, "$(hostname)>",
        LoginScript({item("username:", "$(username)"), item("password:", "$(password)"),
                     item("$(hostname)>", command)})));
    addDeviceMode(std::make_unique<DeviceMode>(
        1, 0, "$(hostname)#",
        LoginScript({item("$(hostname)>", "enable"), item("password:", "$(privilege password)"),
                     item("$(hostname)#", "")})));
    addDeviceMode(std::make_unique<DeviceMode>(
        2, 1, "(config)#", LoginScript({item("$(hostname)#", "config t"), item("(config)#", "")})));
    // Has to follow clearDeviceModes, which switched the scripts off.
    loginScriptEnabled = true;
    changed = true;
}

void DeviceSetting::setDeviceModes(const std::string& text)
{
    // Compares the text forms first, because clearing marks the setting changed. Without this,
    // merging two equal settings would make the target look modified.
    if (text == getDeviceModeString())
        return;
    clearDeviceModes();
    std::istringstream in(text);
    loadDeviceMode(in);
    changed = true;
}

// --- merges ---

bool DeviceSetting::mergeCommon(const DeviceSetting* other)
{
    if (!other || other == this)
        return true;
    setLiveHostName(other->liveHostName);
    setVendor(other->vendor);
    setModel(other->model);
    setAccessAbility(other->accessAbility);
    setLiveStatus(other->liveStatus);
    setManageIpAddr(other->manageIp);
    setTelnetPort(other->telnetPort);
    setSSHPort(other->sshPort);
    setLoginPrompt(other->loginPrompt);
    setPasswordPrompt(other->passwordPrompt);
    setEnPasswordPrompt(other->enablePasswordPrompt);
    setPrivilegePrompt(other->privilegePrompt);
    setNonPrivilegePrompt(other->nonPrivilegePrompt);
    setSnmpVersion(other->snmpVersion);
    setKeyword(other->keyword);
    setSmartTelnetMethod(other->smartTelnetMethod);
    setMonitorMethod(other->monitorMethod);
    // Modes are replaced as a whole, while interfaces are added to or updated one by one: an
    // interface known only here stays.
    setDeviceModes(other->getDeviceModeString());
    for (const auto& [ifName, s] : other->interfaceSettings) {
        setInterfaceStatus(ifName, s->liveStatus);
        setInterfaceMIBIndex(ifName, s->mibIndex);
        setInterfaceBandwidth(ifName, s->bandwidth);
        setInterfaceMacAddress(ifName, s->macAddress);
    }
    return true;
}

bool DeviceSetting::merge(const DeviceSetting* other, bool withCredentials)
{
    return merge(other, withCredentials, true);
}

bool DeviceSetting::merge(const DeviceSetting* other, bool withCredentials, bool withEnablePassword)
{
    // Checked here as well, because mergeCommon also returns true for a null setting and the lines
    // after it read from other.
    if (!other || other == this)
        return true;
    mergeCommon(other);
    setAccessMethod(other->accessMethod);
    setSNMPPort(other->snmpPort);
    setTelnetProxyID(other->telnetProxyId);
    // Reads the other's field directly: its getter could refresh and save that setting. The
    // user-set bit is then decided against the configuration of this setting's owner, not copied.
    setSnmpRO(other->snmpRO);
    setSnmpRW(other->snmpRW);
    setApplianceID(other->getApplianceID());
    setIsApplianceUsed(other->isApplianceUsed());
    if (withCredentials) {
        setUserName(other->userName);
        setPassWord(other->password);
        if (withEnablePassword)
            setEnablePW(other->enablePassword);
    }
    return true;
}
