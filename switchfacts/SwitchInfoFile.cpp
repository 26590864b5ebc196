// The switch's text form: the ".confDevInfo" file (CR LF line ends), the
// generic switch's ".config" file and the transfer text (LF line ends).
//
// Texts are read completely into a scratch record before anything of the
// switch changes, so a garbled or truncated text leaves the switch as it was.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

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
    // Set when the text opens with a "#version" line that has a colon; takeParsed then takes over
    // the version as the switch's formatVersion. Otherwise the switch keeps the one it has.
    bool hasVersion = false;
    std::string version;
    // The general line's leading fields, each only when the line holds it.
    std::optional<std::string> name;
    std::optional<int> id;
    std::optional<IpLocation> location;
    std::optional<std::string> addressTriple;
    std::optional<std::string> snmpRO;
    std::optional<std::string> snmpRW;
    std::optional<bool> ios;
    std::optional<std::string> configFileName;
    // Covers the seven fields from extraText to timeStamp as one group: they are read together or
    // not at all, so plain members serve here instead of an optional for each.
    bool hasExtended = false;
    std::string extraText;
    std::string iosVersion;
    std::string managementIpText;
    std::string managementMask;
    std::string description;
    int flagWord = 0;
    std::string timeStamp;
    // Set for a non-IOS switch from layout 220 on, when the general line reaches that far.
    // Otherwise takeParsed leaves the switch's subType alone.
    bool hasSubType = false;
    int subType = 0;
    // The record owns what it has read until takeParsed releases it into the switch. If the read
    // fails, or a VLAN or port is already in the switch, the unique_ptr deletes the object.
    std::vector<std::unique_ptr<VlanInfo>> vlans;
    std::vector<std::unique_ptr<SwitchPort>> ports;
};

namespace {

// Stands for a comma inside a text field, so that the line can be split at plain commas before any
// field is unescaped.
const char* const kCommaCode = "$#%$";
// Ends the general, VLAN and port lines. splitFields gives no field after a trailing comma, so an
// empty last field would vanish without this run: a VLAN with an empty timeStamp would show 12
// fields and miss the test for 13. With the eight commas it shows 20.
const char* const kRecordEnd = ",,,,,,,,";
// Lines longer than this are refused as garbled; the writer never makes one.
constexpr std::size_t kMaxLine = 65535;

// A field as the writer escaped it, read back into out.
void unescapedInto(std::string_view text, std::string& out)
{
    // Without a "$" there can be no comma code, so the text is copied as it stands.
    if (text.find('$') == std::string_view::npos) {
        out.assign(text);
        return;
    }
    out.clear();
    // Copies up to each code, puts a comma in its place and goes on behind it. For "10$#%$20" the
    // code is found at 2, "10," is appended, at becomes 6 and the rest "20" follows. A "$" that
    // does not begin the whole code is kept.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t code = text.find(kCommaCode, at);
        if (code == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, code - at)).push_back(',');
        at = code + std::strlen(kCommaCode);
    }
}

std::string unescaped(std::string_view text)
{
    std::string out;
    unescapedInto(text, out);
    return out;
}

// The most port names the lists of one text may expand to, all VLANs
// together; more comes from a damaged or hostile text.
constexpr std::size_t kMaxNamesPerText = 64 * VlanInfo::MaxPortRange;

// Communities are stored enciphered; false, with the reason, without a key.
bool encipheredCommunity(const std::string& clear, std::string& cipher)
{
    if (QXDes::Encrypt(clear, cipher))
        return true;
    QXLastError::SetQXError("the SNMP communities cannot be enciphered: no usable key file " +
                            QXDes::GetKeyFilePath());
    return false;
}

// A text from an older writer is clear; cipher text that does not decipher
// was made with another installation's key and fails the read.
bool clearCommunity(const std::string& stored, std::string& clear, std::string& reason)
{
    if (QXDes::Decrypt(stored, clear))
        return true;
    // Taking undeciphered text as the clear community would store it enciphered a second time on
    // the next save, so the read stops here.
    if (QXDes::LooksEnciphered(stored)) {
        reason = "the SNMP communities do not decipher with this installation's key file " +
                 QXDes::GetKeyFilePath() + " (copy the key file of the installation that wrote them)";
        return false;
    }
    clear = stored;
    return true;
}

// Steps through a text line by line and keeps the reason of the first failure. It refers to the
// caller's string and hands out views into it, so that string must outlive the reader and stay
// unchanged.
class LineReader {
public:
    explicit LineReader(const std::string& text) : m_text(text) {}

    // The next line without its line end, a view into the text; false at
    // the end of the text or for an over-long line (the reason is kept).
    bool next(std::string_view& line, const char* what)
    {
        // A line end closes its line and opens no further one: "a\n" is one line, and the next
        // call fails. An empty line before the end is still a line, which the blank range and VLAN
        // lines of a port depend on.
        if (m_pos >= m_text.size())
            return fail(std::string("the text ends before ") + what);
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        line = std::string_view(m_text).substr(m_pos, end - m_pos);
        // For a last line without a line end this lies one past the size of the text, which the
        // test with >= at the top takes as the end.
        m_pos = end + 1;
        ++m_line;
        // Dropping the "\r" lets the same reader take the CR LF files and the LF transfer text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kMaxLine)
            return fail("line " + std::to_string(m_line) + " is too long");
        return true;
    }

    // A line of one count (blanks around it allowed).
    bool count(int& out, const char* what)
    {
        std::string_view line;
        if (!next(line, what))
            return false;
        const std::size_t first = line.find_first_not_of(" \t");
        std::string_view digits;
        if (first != std::string_view::npos)
            digits = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        // Nine digits at most keep the value within 999999999, which fits an int, so from_chars
        // cannot overflow. Signs are refused, so a count is never negative and can be used as a
        // loop limit.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return fail("line " + std::to_string(m_line) + " is no count of " + what);
        out = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return true;
    }

    // Returns false so that callers can write "return fail(...)". The first reason stays, as it is
    // the one closest to the cause when callers add their own.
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

// The comma-separated fields of a line, as views into it, split as
// StlHelper::splitString does (no field for an empty line, none after a
// trailing comma).
using Fields = std::vector<std::string_view>;

// For "a,,b," this gives "a", "" and "b". The fields point into the line's text and out is emptied
// first, which lets callers use one vector for many lines without allocating each time.
void splitFields(std::string_view line, Fields& out)
{
    out.clear();
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t pos = line.find(',', start);
        if (pos == std::string_view::npos)
            pos = line.size();
        out.push_back(line.substr(start, pos - start));
        start = pos + 1;
    }
}

// The number a field starts with, as parserTokenValue reads it.
int tokenValue(std::string_view token)
{
    // A view has no terminating zero, which strtoll needs, so up to 63 characters are copied
    // first. "12abc" gives 12, an empty field gives 0, and values beyond the int range are
    // clamped: 9999999999 becomes INT_MAX.
    char digits[64];
    const std::size_t n = std::min<std::size_t>(token.size(), 63);
    token.copy(digits, n);
    digits[n] = '\0';
    const long long v = std::strtoll(digits, nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Fields count from 1, as in the line; i must not be 0, since f[i - 1] would then lie outside the
// vector. A missing field reads as 0, just like an empty one, so callers that must tell them apart
// test f.size() first.
int number(const Fields& f, std::size_t i)
{
    return i <= f.size() ? tokenValue(f[i - 1]) : 0;
}

std::string field(const Fields& f, std::size_t i)
{
    return i <= f.size() ? std::string(f[i - 1]) : std::string();
}

// A text field as the writer escaped it, read back.
std::string textField(const Fields& f, std::size_t i)
{
    return i <= f.size() ? unescaped(f[i - 1]) : std::string();
}

// Writes into an existing string, which can reuse its storage; a missing field empties it.
void textField(const Fields& f, std::size_t i, std::string& out)
{
    if (i <= f.size())
        unescapedInto(f[i - 1], out);
    else
        out.clear();
}

// Turns "2.2" into 220 for the layout comparisons. The 1e-6 makes up for products that land just
// below the whole number: 0.29 * 100 gives 28.999999999999996, which the cast would cut to 28.
// Text without a leading number, negative values and values from 1000 up are unknown.
int versionNumber(const std::string& version, bool& known)
{
    char* end = nullptr;
    const double v = std::strtod(version.c_str(), &end);
    known = end != version.c_str() && v >= 0 && v < 1000;
    return known ? static_cast<int>(v * 100 + 1e-6) : 0;
}

// One port record; null for a line without fields (the record's later lines
// are not read then), and false for a truncated or garbled record.
bool readPort(LineReader& in, int version, std::unique_ptr<SwitchPort>& out, Fields& f)
{
    out.reset();
    std::string_view line;
    if (!in.next(line, "a port line"))
        return false;
    splitFields(line, f);
    if (f.empty())
        return true;
    // The line's speed replaces the default of the port's type.
    const bool extended = version >= 210 && f.size() > 13;
    auto port = std::make_unique<SwitchPort>(textField(f, 1), false);
    if (!extended)
        port->setDefaultSpeed(port->name);
    // A line of five fields or fewer gives the port's name alone; the other members keep what the
    // constructor set.
    if (f.size() > 5) {
        port->switchId = number(f, 2);
        textField(f, 3, port->mode);
        port->channelGroupMode = number(f, 4);
        textField(f, 5, port->trunkEncapsulation);
        port->auxFlag = number(f, 6) > 0;
    }
    if (extended) {
        textField(f, 7, port->speedText);
        port->duplex = number(f, 8);
        // Field 10 is passed over: the writer leaves it empty, with the ",," after the STP status.
        port->setStpStatus(textField(f, 9));
        textField(f, 11, port->switchName);
        port->flags.setFlags(number(f, 12));
        textField(f, 13, port->timeStamp);
        textField(f, 14, port->channelGroupName);
        // The test for extended guarantees 14 fields, so the fifteenth needs its own check.
        if (f.size() >= 15)
            port->setExcludeVlansString(textField(f, 15));
    }
    // In these older records a count and that many further lines stand before the VLAN ranges.
    // They must be stepped over, or the range count would be read from the wrong line.
    if (version < 210 && f.size() <= 6) {
        int skip = 0;
        if (!in.count(skip, "skipped lines"))
            return false;
        for (int i = 0; i < skip; ++i)
            if (!in.next(line, "the skipped lines"))
                return false;
    }
    int ranges = 0;
    if (!in.count(ranges, "VLAN ranges") || !in.next(line, "the VLAN ranges"))
        return false;
    // Refills f, so everything needed from the port line must have been read by now.
    splitFields(line, f);
    // Takes the pairs until the count or the line runs out. "1,10,20,30," after a count of 2 gives
    // 1-10 and 20-30; a last number without its partner is dropped.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(ranges) && 2 * i <= f.size(); ++i)
        port->vlanRanges.emplace_back(number(f, 2 * i - 1), number(f, 2 * i));
    // The count must be a valid number, but the fields of the next line decide which VLANs are
    // entered. That line must exist even when it is blank, so a text whose final blank line was
    // trimmed off is refused as truncated.
    int belonged = 0;
    if (!in.count(belonged, "VLANs") || !in.next(line, "the VLANs"))
        return false;
    splitFields(line, f);
    for (const std::string_view v : f)
        port->belongedVlans.insert(tokenValue(v));
    out = std::move(port);
    return true;
}

bool readVlans(LineReader& in, int version, ConfDevInfoText& t)
{
    int count = 0;
    if (!in.count(count, "VLANs"))
        return false;
    // Declared outside the loop because the limit holds for the whole text: many VLANs with modest
    // port lists are held to it as much as one with a huge list.
    std::size_t budget = kMaxNamesPerText;
    const std::string tooMany = "the VLANs name more than " + std::to_string(kMaxNamesPerText) + " member ports";
    Fields f, portFields;
    for (int n = 0; n < count; ++n) {
        std::string_view line;
        if (!in.next(line, "a VLAN line"))
            return false;
        // A short line fills only the fields it has; the others keep their
        // defaults ("unsetname", "unsettype", "unsetstatus").
        splitFields(line, f);
        auto vlan = std::make_unique<VlanInfo>(textField(f, 2));
        if (f.size() >= 2)
            vlan->name = textField(f, 2);
        vlan->vlanNumber = number(f, 1);
        if (f.size() >= 3)
            vlan->vlanType = textField(f, 3);
        vlan->mtu = number(f, 4);
        vlan->said = number(f, 5);
        if (f.size() >= 6)
            vlan->vlanStatus = textField(f, 6);
        // The same boundary as version >= 210 in readPort. All seven fields up to the timeStamp
        // must be there, otherwise the VLAN keeps its defaults for them.
        if (version > 209 && f.size() >= 13) {
            vlan->switchName = textField(f, 7);
            if (!vlan->parsePortsString(textField(f, 8), budget))
                return in.fail(budget == 0 ? tooMany
                                           : "VLAN " + std::to_string(vlan->vlanNumber) +
                                                 " names an impossible port range");
            vlan->description = textField(f, 9);
            vlan->vlanMode = textField(f, 10);
            vlan->parentVlan = number(f, 11);
            vlan->flags.setFlags(number(f, 12));
            vlan->timeStamp = textField(f, 13);
        }
        int members = 0;
        if (!in.count(members, "member ports"))
            return false;
        for (int i = 0; i < members; ++i) {
            // Before layout 220 the members stand here as whole port records. They are parsed to
            // move the reader past them and then dropped. From 220 on each member is one line with
            // its name.
            if (version < 220) {
                std::unique_ptr<SwitchPort> dropped;
                if (!readPort(in, version, dropped, portFields))
                    return false;
            } else {
                if (!in.next(line, "the member ports"))
                    return false;
                if (line.empty())
                    continue;
                // Tested before the subtraction: the budget is unsigned and would wrap round from
                // 0 to a huge number.
                if (budget == 0)
                    return in.fail(tooMany);
                --budget;
                vlan->memberNames.insert(unescaped(line));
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
    std::string_view line;
    if (!in.next(line, "the version line")) {
        reason = "the text is empty";
        return false;
    }
    // Without a version line the switch's own formatVersion decides how the text is read. The
    // first line is used up in either case, and the next one must be a heading.
    std::string version = ownVersion;
    if (line.starts_with("#version") && line.find(':') != std::string_view::npos) {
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
    // The floor comes from the caller: 110, layout 1.1, for files and 0 for transfer texts.
    if (v < versionFloor) {
        reason = "layout " + version + " is too old to be read";
        return false;
    }

    // Checks for the leading "#", not for the wording. This is enough to notice that the reader
    // has lost its place, for example after a wrong count.
    auto heading = [&](const char* what) {
        if (!in.next(line, what))
            return false;
        return line.starts_with('#') || in.fail(std::string("no heading where ") + what + " should be");
    };
    if (!heading("the general heading") || !in.next(line, "the general line")) {
        reason = in.reason();
        return false;
    }
    // A short general line fills only the fields it has.
    Fields f;
    splitFields(line, f);
    if (f.size() >= 1)
        t.name = textField(f, 1);
    if (f.size() >= 2)
        t.id = number(f, 2);
    if (f.size() >= 3)
        t.location = IpLocation(IpAddress(field(f, 3)), IpAddress(field(f, 4)));
    if (f.size() >= 5)
        t.addressTriple = textField(f, 5);
    for (auto [i, target] : {std::pair{std::size_t{6}, &t.snmpRO}, std::pair{std::size_t{7}, &t.snmpRW}}) {
        std::string clear;
        // A community the line does not reach stays without a value, so takeParsed keeps the
        // switch's own; a field that is present but empty replaces it.
        if (f.size() < i)
            continue;
        if (!clearCommunity(textField(f, i), clear, reason))
            return false;
        *target = clear;
    }
    if (f.size() >= 8)
        t.ios = number(f, 8) > 0;
    const bool ios = t.ios.value_or(false);
    // k is the number of leading fields. A switch that is not IOS has its configFileName as field
    // 9, which moves everything after it by one.
    std::size_t k = 8;
    if (!ios) {
        if (f.size() >= 9)
            t.configFileName = textField(f, 9);
        k = 9;
    }
    // The seven fields after the leading ones are 9 to 15 for an IOS switch and 10 to 16 for any
    // other.
    if (v >= 210 && f.size() >= k + 7) {
        t.hasExtended = true;
        t.extraText = textField(f, k + 1);
        t.iosVersion = textField(f, k + 2);
        t.managementIpText = textField(f, k + 3);
        t.managementMask = textField(f, k + 4);
        t.description = textField(f, k + 5);
        t.flagWord = number(f, k + 6);
        t.timeStamp = textField(f, k + 7);
        // Moves k so that k + 2 is the field after the timeStamp. For a switch that is not IOS, k
        // goes from 9 to 15, and the subType is field 17.
        k += 6;
    }
    if (v >= 220 && f.size() >= k + 2 && !ios) {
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
    // The count comes from the text and may be as high as 999999999, so the room set aside in
    // advance is capped. More ports than 4096 are still read; the vector then grows as usual.
    t.ports.reserve(static_cast<std::size_t>(std::min(count, 4096)));
    Fields portFields;
    for (int n = 0; n < count; ++n) {
        std::unique_ptr<SwitchPort> port;
        if (!readPort(in, v, port, portFields)) {
            reason = in.reason();
            return false;
        }
        // A blank port line yields no port but still uses up one of the count.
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

namespace {

// Appends to the text of one record, field by field.
class TextOut {
public:
    explicit TextOut(std::string& out) : m_out(out) {}
    // A text field: "," as "$#%$", line breaks as blanks (a line break
    // would end the record).
    TextOut& text(const std::string& field)
    {
        for (const char c : field) {
            if (c == ',')
                m_out += kCommaCode;
            else
                m_out += c == '\r' || c == '\n' ? ' ' : c;
        }
        return *this;
    }
    TextOut& raw(std::string_view part)
    {
        m_out += part;
        return *this;
    }
    TextOut& number(long long n)
    {
        // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no
        // terminating zero, so the end it returns marks the length.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        m_out.append(digits, end);
        return *this;
    }
    TextOut& comma()
    {
        m_out += ',';
        return *this;
    }

private:
    std::string& m_out;
};

} // namespace

// Builds the text in the order parseText reads it, always in layout 2.2, whatever formatVersion
// says. Each list is preceded by its count. Any change to the fields or their order must be made
// in parseText, readVlans and readPort as well. The communities are enciphered first, so a failure
// returns with out empty.
bool SwitchInfo::generateObjectString(bool transfer, std::string& out) const
{
    out.clear();
    std::string ro, rw;
    if (!encipheredCommunity(confSnmpRO, ro) || !encipheredCommunity(confSnmpRW, rw))
        return false;
    out.reserve(512 + 192 * ports.size() + 128 * vlans.size());
    TextOut s(out);
    s.raw("#version:2.2\n#switch general information:\n");
    s.text(name).comma().number(id).comma().raw(managementLocation.getAddress().textForm()).comma();
    s.raw(managementLocation.getMask().textForm()).comma().text(addressTriple).comma();
    s.raw(ro).comma().raw(rw).comma().number(isIOSSwitch ? 1 : 0).comma();
    // Written for a switch that is not IOS; parseText looks at the IOS field just before to know
    // whether to expect it.
    if (!isIOSSwitch)
        s.text(configFileName).comma();
    s.text(extraText).comma().text(iosVersion).comma().text(getManagementIpText()).comma();
    s.raw(getManagementIpMask()).comma().text(description).comma().number(transfer ? 0 : flags.getFlags()).comma();
    s.text(timeStamp).comma().number(subType).raw(kRecordEnd).raw("\n");

    s.raw("#switch vlan information:\n").number(static_cast<long long>(vlans.size())).raw("\n");
    for (const auto& [number, v] : vlans) {
        s.number(v->vlanNumber).comma().text(v->name).comma().text(v->vlanType).comma().number(v->mtu).comma();
        s.number(v->said).comma().text(v->vlanStatus).comma().text(v->switchName).comma();
        s.text(v->getPortsString()).comma().text(v->description).comma().text(v->vlanMode).comma();
        s.number(v->parentVlan).comma().number(transfer ? 0 : v->flags.getFlags()).comma().text(v->timeStamp);
        s.raw(kRecordEnd).raw("\n");
        // Written even when it is 0, since readVlans expects a member count after every VLAN line.
        s.number(static_cast<long long>(v->memberNames.size())).raw("\n");
        for (const auto& member : v->memberNames)
            s.text(member).raw("\n");
    }

    s.raw("#switch ports information:\n").number(static_cast<long long>(ports.size())).raw("\n");
    for (const auto& [n, p] : ports) {
        s.text(p->name).comma().number(p->switchId).comma().text(p->mode).comma().number(p->channelGroupMode).comma();
        s.text(p->trunkEncapsulation).comma().number(p->auxFlag ? 1 : 0).comma().text(p->speedText).comma();
        s.number(p->duplex).comma().text(p->getStpStatus()).raw(",,").text(p->switchName).comma();
        s.number(transfer ? 0 : p->flags.getFlags()).comma().text(p->timeStamp).comma();
        s.text(p->channelGroupName).comma().text(p->getExcludeVlansString()).raw(kRecordEnd).raw("\n");
        s.number(static_cast<long long>(p->vlanRanges.size())).raw("\n");
        // The comma after the last number adds no field when the line is split again.
        for (const auto& [from, to] : p->vlanRanges)
            s.number(from).comma().number(to).comma();
        s.raw("\n").number(static_cast<long long>(p->belongedVlans.size())).raw("\n");
        for (const int vlan : p->belongedVlans)
            s.number(vlan).comma();
        // Ends the list of VLANs. For a port without VLANs it leaves a blank line, which readPort
        // requires.
        s.raw("\n");
    }
    return true;
}

// The text is complete before the file is touched, so when the communities cannot be enciphered an
// existing file stays as it was. The change flags are written along and are not cleared here.
bool SwitchInfo::saveConfigFileParsed(QXFileSystem* fileSystem)
{
    const std::string path = getSavedFilePath(fileSystem, ".confDevInfo");
    if (path.empty()) {
        QXLastError::SetQXError("no file name for switch \"" + name + "\"");
        return false;
    }
    std::string text;
    if (!generateObjectString(false, text))
        return false;
    if (!platform::ReplaceFileText(path, withCrLf(text))) {
        QXLastError::SetQXError("cannot write " + path);
        return false;
    }
    return true;
}

// For a generic switch the ".config" file has the same content as ".confDevInfo", change flags
// included; loadConfigFileParsed reads it back when fromConfig is set. Other switches are left
// alone.
void SwitchInfo::saveNonCiscoToFile(QXFileSystem* fileSystem)
{
    if (!isGeneric)
        return;
    const std::string path = getSavedFilePath(fileSystem, ".config");
    std::string text;
    if (!path.empty() && generateObjectString(false, text))
        platform::ReplaceFileText(path, withCrLf(text));
}

bool SwitchInfo::Write(std::string& out)
{
    return generateObjectString(true, out);
}

bool SwitchInfo::Read(const std::string& text)
{
    return readText(text, false);
}

// Parses into a scratch record and hands it to takeParsed after the whole text has been read.
// After a file, modified is cleared last, because takeParsed may just have set it from the stored
// flag word; after a transfer text it stays as takeParsed left it.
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

// Merges the record into the switch: single values are replaced where the text holds them, while
// VLANs and ports are added to those already there. What is released from the record belongs to
// the switch from then on.
void SwitchInfo::takeParsed(ConfDevInfoText& t)
{
    if (t.hasVersion)
        formatVersion = t.version;
    // A switch in a model keeps the name and id the model knows it by.
    if (!model) {
        if (t.name)
            name = *t.name;
        if (t.id)
            id = *t.id;
    }
    if (t.location && *t.location != managementLocation) {
        const IpAddress old = managementLocation.getAddress();
        managementLocation = *t.location;
        // Called after the new location is in place and given the old address, so the model can
        // find its former entry. A change of the mask alone is not reported.
        if (model && old != t.location->getAddress())
            model->addressChanged(this, old);
    }
    if (t.addressTriple)
        addressTriple = *t.addressTriple;
    if (t.snmpRO)
        confSnmpRO = *t.snmpRO;
    if (t.snmpRW)
        confSnmpRW = *t.snmpRW;
    if (t.ios && *t.ios) {
        isIOSSwitch = true;
        mainType = 1001;
        // Comes after isIOSSwitch and mainType are set, so the entry sees the new values when it
        // looks at the switch.
        if (accessEntry)
            accessEntry->onSwitchChanged(this);
    } else if (t.ios) {
        isIOSSwitch = false;
        if (t.configFileName)
            configFileName = *t.configFileName;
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
    // The first VLAN with a number wins, whether it was in the switch before or stands earlier in
    // the text. A later one is not released and is deleted together with the record.
    for (auto& v : t.vlans) {
        const int number = v->vlanNumber;
        if (!vlans.count(number))
            vlans.emplace(number, v.release());
    }
    // Names decide in the same way: a port already in the table stays, so pointers to it remain
    // valid. The model is told once the new port can be found in the table.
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
    // A switch that is already loaded is not read again, so its file cannot overwrite values
    // changed since.
    if (loaded)
        return true;
    loadConfigFileParsed(fileSystem, fromConfig);
    // The qualified call is needed: SwitchInfo overrides loadDeviceInfo with a version that reads
    // nothing and returns true.
    ConfDeviceInfo::loadDeviceInfo(fileSystem);
    return true;
}
