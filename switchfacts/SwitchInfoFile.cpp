// The switch's text form: the ".confDevInfo" file (CR LF line ends), the
// generic switch's ".config" file and the transfer text (LF line ends).
//
// Texts are read completely into a scratch record before anything of the
// switch changes, so a garbled or truncated text leaves the switch as it was.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/StlHelper.h"
#include "platform/core/FileText.h"
#include "switchfacts/AdaptL3AccessEntry.h"
#include "switchfacts/ParserSimpleString.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"

// What one text holds, before it is taken into the switch.
struct ConfDevInfoText {
    bool hasVersion = false;
    std::string version;
    std::string name;
    int id = 0;
    IpLocation location;
    std::string addressTriple;
    std::string snmpRO;
    std::string snmpRW;
    bool ios = false;
    std::string configFileName;
    bool hasExtended = false;
    std::string extraText;
    std::string iosVersion;
    std::string managementIpText;
    std::string managementMask;
    std::string description;
    int flagWord = 0;
    std::string timeStamp;
    bool hasSubType = false;
    int subType = 0;
    std::vector<std::unique_ptr<VlanInfo>> vlans;
    std::vector<std::unique_ptr<SwitchPort>> ports;
};

namespace {

const char* const kCommaCode = "$#%$";
const char* const kRecordEnd = ",,,,,,,,";
// Lines longer than this are refused as garbled; the writer never makes one.
constexpr std::size_t kMaxLine = 65535;

// A text field as it is written: "," as "$#%$", line breaks as blanks (a
// line break would end the record).
std::string escaped(const std::string& text)
{
    std::string out = StlHelper::replaceString(text, ",", kCommaCode);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string unescaped(const std::string& text)
{
    return StlHelper::replaceString(text, kCommaCode, ",");
}

// Communities are stored enciphered; a text from an older writer is clear.
std::string encipheredCommunity(const std::string& clear)
{
    std::string cipher;
    return QXDes::Encrypt(clear, cipher) ? cipher : std::string();
}

std::string clearCommunity(const std::string& stored)
{
    std::string clear;
    return QXDes::Decrypt(stored, clear) ? clear : stored;
}

class LineReader {
public:
    explicit LineReader(const std::string& text) : m_text(text) {}

    // The next line without its line end; false at the end of the text or
    // for an over-long line (the reason is kept).
    bool next(std::string& line, const char* what)
    {
        if (m_pos >= m_text.size())
            return fail(std::string("the text ends before ") + what);
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxLine)
            return fail("line " + std::to_string(m_line) + " is too long");
        return true;
    }

    bool count(int& out, const char* what)
    {
        std::string line;
        if (!next(line, what))
            return false;
        const std::vector<std::string> parts = StlHelper::splitString(line);
        const std::string digits = parts.size() == 1 ? parts[0] : line;
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return fail("line " + std::to_string(m_line) + " is no count of " + what);
        out = std::stoi(digits);
        return true;
    }

    bool fail(const std::string& reason)
    {
        if (m_reason.empty())
            m_reason = reason;
        return false;
    }

    const std::string& reason() const { return m_reason; }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
    int m_line = 0;
    std::string m_reason;
};

int number(const std::vector<std::string>& f, std::size_t i)
{
    return i <= f.size() ? parserTokenValue(f[i - 1]) : 0;
}

std::string field(const std::vector<std::string>& f, std::size_t i)
{
    return i <= f.size() ? f[i - 1] : std::string();
}

int versionNumber(const std::string& version, bool& known)
{
    char* end = nullptr;
    const double v = std::strtod(version.c_str(), &end);
    known = end != version.c_str() && v >= 0 && v < 1000;
    return known ? static_cast<int>(v * 100 + 1e-6) : 0;
}

// One port record; null for a line without fields (the record's later lines
// are not read then), and false for a truncated or garbled record.
bool readPort(LineReader& in, int version, std::unique_ptr<SwitchPort>& out)
{
    out.reset();
    std::string line;
    if (!in.next(line, "a port line"))
        return false;
    const std::vector<std::string> f = StlHelper::splitString(line, ",");
    if (f.empty())
        return true;
    auto port = std::make_unique<SwitchPort>(f[0]);
    if (f.size() > 5) {
        port->switchId = number(f, 2);
        port->mode = field(f, 3);
        port->channelGroupMode = number(f, 4);
        port->trunkEncapsulation = field(f, 5);
        port->auxFlag = number(f, 6) > 0;
    }
    if (version < 210 && f.size() <= 6) {
        int skip = 0;
        if (!in.count(skip, "skipped lines"))
            return false;
        for (int i = 0; i < skip; ++i)
            if (!in.next(line, "the skipped lines"))
                return false;
    }
    if (version >= 210 && f.size() > 13) {
        port->speedText = field(f, 7);
        port->duplex = number(f, 8);
        port->setStpStatus(unescaped(field(f, 9)));
        port->switchName = field(f, 11);
        port->flags.setFlags(number(f, 12));
        port->timeStamp = field(f, 13);
        port->channelGroupName = field(f, 14);
        if (f.size() >= 15)
            port->setExcludeVlansString(unescaped(field(f, 15)));
    }
    int ranges = 0;
    if (!in.count(ranges, "VLAN ranges") || !in.next(line, "the VLAN ranges"))
        return false;
    const std::vector<std::string> r = StlHelper::splitString(line, ",");
    for (std::size_t i = 1; i <= static_cast<std::size_t>(ranges) && 2 * i <= r.size(); ++i)
        port->vlanRanges.emplace_back(number(r, 2 * i - 1), number(r, 2 * i));
    int belonged = 0;
    if (!in.count(belonged, "VLANs") || !in.next(line, "the VLANs"))
        return false;
    for (const auto& v : StlHelper::splitString(line, ","))
        port->belongedVlans.insert(parserTokenValue(v));
    out = std::move(port);
    return true;
}

bool readVlans(LineReader& in, int version, ConfDevInfoText& t)
{
    int count = 0;
    if (!in.count(count, "VLANs"))
        return false;
    for (int n = 0; n < count; ++n) {
        std::string line;
        if (!in.next(line, "a VLAN line"))
            return false;
        const std::vector<std::string> f = StlHelper::splitString(line, ",");
        auto vlan = std::make_unique<VlanInfo>(field(f, 2));
        vlan->name = field(f, 2);
        vlan->vlanNumber = number(f, 1);
        vlan->vlanType = field(f, 3);
        vlan->mtu = number(f, 4);
        vlan->said = number(f, 5);
        vlan->vlanStatus = field(f, 6);
        if (version > 209 && f.size() >= 13) {
            vlan->switchName = field(f, 7);
            if (!vlan->parsePortsString(unescaped(field(f, 8))))
                return in.fail("VLAN " + std::to_string(vlan->vlanNumber) + " names an impossible port range");
            vlan->description = field(f, 9);
            vlan->vlanMode = field(f, 10);
            vlan->parentVlan = number(f, 11);
            vlan->flags.setFlags(number(f, 12));
            vlan->timeStamp = field(f, 13);
        }
        int members = 0;
        if (!in.count(members, "member ports"))
            return false;
        for (int i = 0; i < members; ++i) {
            if (version < 220) {
                std::unique_ptr<SwitchPort> dropped;
                if (!readPort(in, version, dropped))
                    return false;
            } else {
                if (!in.next(line, "the member ports"))
                    return false;
                if (!line.empty())
                    vlan->memberNames.insert(line);
            }
        }
        t.vlans.push_back(std::move(vlan));
    }
    return true;
}

// The whole text; false, with the reason, for a text that cannot be read.
bool parseText(const std::string& text, const std::string& ownVersion, int versionFloor, ConfDevInfoText& t,
               std::string& reason)
{
    LineReader in(text);
    std::string line;
    if (!in.next(line, "the version line")) {
        reason = "the text is empty";
        return false;
    }
    std::string version = ownVersion;
    if (line.rfind("#version", 0) == 0 && line.find(':') != std::string::npos) {
        version = line.substr(line.find(':') + 1);
        while (!version.empty() && (version.back() == ' ' || version.back() == '\t'))
            version.pop_back();
        t.hasVersion = true;
        t.version = version;
    }
    bool known = false;
    const int v = versionNumber(version, known);
    if (!known) {
        reason = "unknown layout \"" + version + "\"";
        return false;
    }
    if (v < versionFloor) {
        reason = "layout " + version + " is too old to be read";
        return false;
    }

    auto heading = [&](const char* what) {
        if (!in.next(line, what))
            return false;
        return line.rfind('#', 0) == 0 || in.fail(std::string("no heading where ") + what + " should be");
    };
    if (!heading("the general heading") || !in.next(line, "the general line")) {
        reason = in.reason();
        return false;
    }
    const std::vector<std::string> f = StlHelper::splitString(line, ",");
    t.name = unescaped(field(f, 1));
    t.id = number(f, 2);
    t.location = IpLocation(IpAddress(field(f, 3)), IpAddress(field(f, 4)));
    t.addressTriple = field(f, 5);
    t.snmpRO = clearCommunity(unescaped(field(f, 6)));
    t.snmpRW = clearCommunity(unescaped(field(f, 7)));
    t.ios = number(f, 8) > 0;
    std::size_t k = 8;
    if (!t.ios) {
        t.configFileName = unescaped(field(f, 9));
        k = 9;
    }
    if (v >= 210 && f.size() >= k + 7) {
        t.hasExtended = true;
        t.extraText = unescaped(field(f, k + 1));
        t.iosVersion = unescaped(field(f, k + 2));
        t.managementIpText = field(f, k + 3);
        t.managementMask = field(f, k + 4);
        t.description = unescaped(field(f, k + 5));
        t.flagWord = number(f, k + 6);
        t.timeStamp = field(f, k + 7);
        k += 6;
    }
    if (v >= 220 && f.size() >= k + 2 && !t.ios) {
        t.hasSubType = true;
        t.subType = number(f, k + 2);
    }
    if (!heading("the VLAN heading") || !readVlans(in, v, t) || !heading("the port heading")) {
        reason = in.reason();
        return false;
    }
    int count = 0;
    if (!in.count(count, "ports")) {
        reason = in.reason();
        return false;
    }
    for (int n = 0; n < count; ++n) {
        std::unique_ptr<SwitchPort> port;
        if (!readPort(in, v, port)) {
            reason = in.reason();
            return false;
        }
        if (port)
            t.ports.push_back(std::move(port));
    }
    return true;
}

std::string withCrLf(const std::string& text)
{
    return StlHelper::replaceString(text, "\n", "\r\n");
}

} // namespace

std::string SwitchInfo::generateObjectString(bool transfer) const
{
    std::ostringstream s;
    s << "#version:2.2\n";
    s << "#switch general information:\n";
    s << escaped(name) << ',' << id << ',' << managementLocation.getAddress().textForm() << ','
      << managementLocation.getMask().textForm() << ',' << escaped(addressTriple) << ','
      << encipheredCommunity(confSnmpRO) << ',' << encipheredCommunity(confSnmpRW) << ',' << (isIOSSwitch ? 1 : 0)
      << ',';
    if (!isIOSSwitch)
        s << escaped(configFileName) << ',';
    s << escaped(extraText) << ',' << escaped(iosVersion) << ',' << escaped(managementIpText) << ','
      << getManagementIpMask() << ',' << escaped(description) << ',' << (transfer ? 0 : flags.getFlags()) << ','
      << escaped(timeStamp) << ',' << subType << kRecordEnd << '\n';

    s << "#switch vlan information:\n" << vlans.size() << '\n';
    for (const auto& [number, v] : vlans) {
        s << v->vlanNumber << ',' << escaped(v->name) << ',' << escaped(v->vlanType) << ',' << v->mtu << ','
          << v->said << ',' << escaped(v->vlanStatus) << ',' << escaped(v->switchName) << ','
          << escaped(v->getPortsString()) << ',' << escaped(v->description) << ',' << escaped(v->vlanMode) << ','
          << v->parentVlan << ',' << (transfer ? 0 : v->flags.getFlags()) << ',' << escaped(v->timeStamp)
          << kRecordEnd << '\n';
        s << v->memberNames.size() << '\n';
        for (const auto& member : v->memberNames)
            s << escaped(member) << '\n';
    }

    s << "#switch ports information:\n" << ports.size() << '\n';
    for (const auto& [n, p] : ports) {
        s << escaped(p->name) << ',' << p->switchId << ',' << escaped(p->mode) << ',' << p->channelGroupMode << ','
          << escaped(p->trunkEncapsulation) << ',' << (p->auxFlag ? 1 : 0) << ',' << escaped(p->speedText) << ','
          << p->duplex << ',' << escaped(p->getStpStatus()) << ",," << escaped(p->switchName) << ','
          << (transfer ? 0 : p->flags.getFlags()) << ',' << escaped(p->timeStamp) << ','
          << escaped(p->channelGroupName) << ',' << escaped(p->getExcludeVlansString()) << kRecordEnd << '\n';
        s << p->vlanRanges.size() << '\n';
        for (const auto& [from, to] : p->vlanRanges)
            s << from << ',' << to << ',';
        s << '\n' << p->belongedVlans.size() << '\n';
        for (const int vlan : p->belongedVlans)
            s << vlan << ',';
        s << '\n';
    }
    return s.str();
}

bool SwitchInfo::saveConfigFileParsed(QXFileSystem* fileSystem)
{
    const std::string path = getSavedFilePath(fileSystem, ".confDevInfo");
    if (path.empty()) {
        QXLastError::SetQXError("no file name for switch \"" + name + "\"");
        return false;
    }
    if (!platform::ReplaceFileText(path, withCrLf(generateObjectString(false)))) {
        QXLastError::SetQXError("cannot write " + path);
        return false;
    }
    return true;
}

void SwitchInfo::saveNonCiscoToFile(QXFileSystem* fileSystem)
{
    if (!isGeneric)
        return;
    const std::string path = getSavedFilePath(fileSystem, ".config");
    if (!path.empty())
        platform::ReplaceFileText(path, withCrLf(generateObjectString(false)));
}

bool SwitchInfo::Write(std::string& out)
{
    out = generateObjectString(true);
    return true;
}

bool SwitchInfo::Read(const std::string& text)
{
    return readText(text, false);
}

bool SwitchInfo::readText(const std::string& text, bool fromFile)
{
    ConfDevInfoText parsed;
    std::string reason;
    if (!parseText(text, formatVersion, fromFile ? 110 : 0, parsed, reason)) {
        QXLastError::SetQXError("switch \"" + name + "\": " + reason);
        return false;
    }
    takeParsed(parsed);
    if (fromFile)
        flags.modified = false;
    return true;
}

void SwitchInfo::takeParsed(ConfDevInfoText& t)
{
    if (t.hasVersion)
        formatVersion = t.version;
    // A switch in a model keeps the name and id the model knows it by.
    if (!model) {
        name = t.name;
        id = t.id;
    }
    if (t.location != managementLocation) {
        const IpAddress old = managementLocation.getAddress();
        managementLocation = t.location;
        if (model && old != t.location.getAddress())
            model->addressChanged(this, old);
    }
    addressTriple = t.addressTriple;
    confSnmpRO = t.snmpRO;
    confSnmpRW = t.snmpRW;
    if (t.ios) {
        isIOSSwitch = true;
        mainType = 1001;
        if (accessEntry)
            accessEntry->onSwitchChanged(this);
    } else {
        isIOSSwitch = false;
        configFileName = t.configFileName;
    }
    if (t.hasExtended) {
        extraText = t.extraText;
        iosVersion = t.iosVersion;
        setManagementIP(t.managementIpText, t.managementMask);
        description = t.description;
        flags.setFlags(t.flagWord);
        timeStamp = t.timeStamp;
    }
    if (t.hasSubType)
        subType = t.subType;
    for (auto& v : t.vlans) {
        const int number = v->vlanNumber;
        if (!vlans.count(number))
            vlans.emplace(number, v.release());
    }
    for (auto& p : t.ports) {
        if (ports.count(p->name))
            continue;
        SwitchPort* port = p.release();
        ports.emplace(port->name, port);
        if (model)
            model->portAdded(this, port);
    }
}

bool SwitchInfo::loadConfigFileParsed(QXFileSystem* fileSystem, bool fromConfig)
{
    const std::string path = getSavedFilePath(fileSystem, fromConfig ? ".config" : ".confDevInfo");
    std::string text;
    if (path.empty() || !platform::ReadFileText(path, text)) {
        QXLastError::SetQXError("cannot open the file of switch \"" + name + "\"");
        return false;
    }
    return readText(text, true);
}

bool SwitchInfo::loadDeviceInfo2(QXFileSystem* fileSystem, bool fromConfig)
{
    if (loaded)
        return true;
    loadConfigFileParsed(fileSystem, fromConfig);
    ConfDeviceInfo::loadDeviceInfo(fileSystem);
    return true;
}
