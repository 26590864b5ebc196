// The text form of an access setting: a version line, one data line, the
// interface block and the device-mode block. Values are joined by commas and
// never escaped, so the writer refuses values that hold a comma or a line
// break rather than write a text that reads back wrong.
//
// Reading is done in two steps: the whole text is parsed and checked first,
// then applied, so a text that fails changes nothing.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXLastError.h"
#include "platform/core/FileText.h"
#include "switchfacts/DeviceSetting.h"

namespace {

const char* const kModesHeader = "device modes";


// The columns of a line, viewing it: every comma splits; empty columns are
// kept, a final comma gives an empty last column. The columns of a data line
// fit without an allocation.
class Columns {
public:
    // Each comma closes a column, and the push after the loop adds what follows the last comma. An
    // empty line therefore gives one empty column, and "a,,b," gives four: "a", "", "b" and "".
    explicit Columns(std::string_view line)
    {
        const char* start = line.data();
        const char* const end = start + line.size();
        for (const char* p = start; p != end; ++p) {
            if (*p == ',') {
                push(std::string_view(start, static_cast<std::size_t>(p - start)));
                start = p + 1;
            }
        }
        push(std::string_view(start, static_cast<std::size_t>(end - start)));
    }
    std::size_t size() const { return m_count - m_first; }
    // The index counts from the first column that was not dropped and must be below size(); it is
    // not checked. After the shift, 0 to 47 lie in the fixed array and 48 is the first item of
    // m_more.
    std::string_view operator[](std::size_t i) const
    {
        i += m_first;
        return i < kInline ? m_inline[i] : m_more[i - kInline];
    }
    // The columns from the second on.
    void dropFirst()
    {
        // Only the start index moves, so after one drop [0] is what [1] was before.
        if (size() > 0)
            ++m_first;
    }

private:
    // The data line generateString writes has 34 columns, counting three empty ones at its end, so
    // it stays within the array; longer lines spill into m_more.
    static constexpr std::size_t kInline = 48;
    void push(std::string_view column)
    {
        if (m_count < kInline)
            m_inline[m_count] = column;
        else
            m_more.push_back(column);
        ++m_count;
    }
    std::array<std::string_view, kInline> m_inline;
    std::vector<std::string_view> m_more;
    std::size_t m_count = 0;
    std::size_t m_first = 0;
};

Columns splitColumns(std::string_view line)
{
    return Columns(line);
}

// A whole decimal int (blanks around allowed); an empty text is 0.
bool parseInt(std::string_view text, int& out)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    if (b == e) {
        out = 0;
        return true;
    }
    // text[b] is not blank at this point, so the loop stops before it could pass b.
    while (blank(text[e - 1]))
        --e;
    // A '+', then what a signed decimal reads: a '-' and at least one digit.
    const char* p = text.data() + b;
    const char* const end = text.data() + e;
    // A '+' may stand before a '-', so "+-5" reads as -5, while "+" or "-" alone fails for want of
    // a digit.
    if (*p == '+')
        ++p;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    if (p == end)
        return false;
    unsigned long long magnitude = 0;
    for (; p != end; ++p) {
        // A character below '0' wraps to a large unsigned value, so one comparison rejects
        // whatever is not a digit.
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            return false;
        // Past 2^40 the number is out of range whatever follows.
        if (magnitude <= (1ull << 40))
            magnitude = magnitude * 10 + digit;
    }
    // The cap in the loop holds magnitude to about 1.1e13, well inside long long, so the sign can
    // be applied exactly and the int range decides: "2147483648" fails and "-2147483648" passes.
    // On failure out is not written.
    const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// "%d-%d-%d %d:%d:%d" and nothing after, as sscanf reads it: a number may
// follow blanks and carry a sign, the blank between date and time may be
// any run of white space or none.
bool parseTime(std::string_view text, SYSTEMTIME& out)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // from_chars skips no blanks and takes no '+', so both are passed over first. The value is
    // held to the int range before it is narrowed.
    const auto number = [&p, end, &blank](int& value) {
        while (p != end && blank(*p))
            ++p;
        const char* first = p;
        if (first != end && *first == '+')
            ++first;
        long long v = 0;
        const auto [stop, ec] = std::from_chars(first, end, v);
        if (ec != std::errc() || stop == first || v < INT32_MIN || v > INT32_MAX)
            return false;
        value = static_cast<int>(v);
        p = stop;
        return true;
    };
    // Steps over c when it is the next character; otherwise p stays where it is.
    const auto literal = [&p, end](char c) { return p != end && *p == c ? (++p, true) : false; };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Each number takes as many digits as follow and needs no leading zero: "2024-3-5 7:8:9" gives
    // year 2024, month 3, day 5, hour 7, minute 8, second 9.
    if (!number(y) || !literal('-') || !number(mo) || !literal('-') || !number(d))
        return false;
    while (p != end && blank(*p))
        ++p;
    if (!number(h) || !literal(':') || !number(mi) || !literal(':') || !number(s) || p != end)
        return false;
    // Zero passes for month and day, because generateString writes an all-zero SYSTEMTIME as
    // "0-0-0 0:0:0" and that must read back. The year is bounded by what the 16-bit field can
    // hold.
    if (y < 0 || y > 65535 || mo < 0 || mo > 12 || d < 0 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 61)
        return false;
    // Clears the fields the text does not carry, such as the milliseconds.
    out = SYSTEMTIME{};
    out.wYear = static_cast<std::uint16_t>(y);
    out.wMonth = static_cast<std::uint16_t>(mo);
    out.wDay = static_cast<std::uint16_t>(d);
    out.wHour = static_cast<std::uint16_t>(h);
    out.wMinute = static_cast<std::uint16_t>(mi);
    out.wSecond = static_cast<std::uint16_t>(s);
    return true;
}

bool fail(const std::string& reason)
{
    QXLastError::SetQXError(reason);
    return false;
}

// These characters separate columns and lines in the text form: a value holding one would shift
// the columns after it or break its line in two when read back.
bool unsafeValue(const std::string& v)
{
    for (const char c : v)
        if (c == ',' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

namespace {

// At most N items, without an allocation.
template <class T, std::size_t N>
class FewItems {
public:
    // An item past N is dropped without a sign, so N must cover the most that one parse adds:
    // parseLaterLayout adds up to 14 numbers and 9 texts, against a limit of 24 each. The braces
    // let trailing members be left out, as parseOldLayout does for its secrets.
    template <class... A>
    void emplace_back(A&&... args)
    {
        if (m_count < N)
            m_items[m_count++] = T{std::forward<A>(args)...};
    }
    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + m_count; }

private:
    std::array<T, N> m_items{};
    std::size_t m_count = 0;
};

} // namespace

// The lines of a text, read from a stream or viewed in memory. A line read
// from a stream is valid until the next one is read.
struct DeviceSetting::TextLines {
    explicit TextLines(std::istream& in) : stream(&in) {}
    explicit TextLines(std::string_view text) : rest(text) {}

    // The next line without its line end (nor a '\r' before it); ended: a
    // line end followed it.
    bool next(std::string_view& line, bool& ended)
    {
        // GetLineNoCr refills buffer, so the view handed out by the call before is no longer good.
        // A stream that reached its end while reading the line tells that no line end followed it.
        if (stream) {
            if (!platform::GetLineNoCr(*stream, buffer))
                return false;
            ended = !stream->eof();
            line = buffer;
            return true;
        }
        // The text "a\nb" gives "a" with ended true, then "b" with ended false, then no line. A
        // line end at the very end of the text does not produce an empty line after it.
        if (rest.empty())
            return false;
        const std::size_t end = rest.find('\n');
        ended = end != std::string_view::npos;
        line = rest.substr(0, end);
        rest.remove_prefix(ended ? end + 1 : rest.size());
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
    bool next(std::string_view& line)
    {
        bool ended = false;
        return next(line, ended);
    }
    // Whether a line stays valid after the next is read.
    bool keepsLines() const { return stream == nullptr; }

    // Null selects the memory form, which reads from rest; buffer is used only with a stream.
    std::istream* stream = nullptr;
    std::string buffer;
    std::string_view rest;
};

// What a text gives, checked and waiting to be applied. Its texts view the
// data line.
struct DeviceSetting::ParsedText {
    int version = 0;
    bool oldLayout = false;
    // When this is filled, texts, keywordString and passwordPrompts point into it, so a ParsedText
    // must stay in place, neither copied nor moved, between parseText and applyText.
    std::string dataLine;   // the data line, when the lines are not kept
    // The parsers only name the target fields, through member pointers; the assignments wait for
    // applyText, once the whole text has passed.
    FewItems<std::pair<int DeviceSetting::*, int>, 24> numbers;
    FewItems<std::pair<std::string DeviceSetting::*, std::string_view>, 24> texts;
    // The secrets read: the field, its clear text and the cipher text as read
    // (none for a clear text of an old file).
    struct SecretRead {
        std::string DeviceSetting::*field = nullptr;
        std::string clear;
        // Filled by parseLaterLayout only. For versions 100 and 101 it stays empty, and applyText
        // then hands no cipher text to keepCipher.
        std::optional<Secret> which;
        std::string cipher;
    };
    FewItems<SecretRead, SecretCount> secrets;
    // No value in one of these optionals means that the text had nothing to say, and applyText
    // leaves the setting's field alone.
    std::optional<std::string_view> keywordString;
    std::optional<std::string_view> passwordPrompts;
    std::optional<SYSTEMTIME> lastModified;
    std::optional<IpAddress> manageIp;
    std::vector<InterfaceSetting> interfaces;
    bool hasModes = false;
    bool modesEnabled = false;
    std::vector<DeviceMode> modes;
};

namespace {

// One interface line of a text of the given version; false when the line
// cannot be used.
bool parseInterfaceLine(std::string_view line, int version, InterfaceSetting& out)
{
    // From version 110 on the columns are name, flags, bandwidth, MIB index and live status, with
    // an address after them from 111: "Gi0/1,0,1000,3,1,aabb.ccdd.eeff". Below 110 there are no
    // flags and the bandwidth follows the name. out is written only after the number columns have
    // been read.
    if (line.empty() || line.find(',') == std::string::npos)
        return false;
    const Columns cols = splitColumns(line);
    InterfaceSetting s{std::string(cols[0])};
    std::size_t i = 1;
    // Reads the next column as a number and moves on. Running out of columns fails the line, while
    // an empty column gives 0.
    auto next = [&](int& field) {
        if (i >= cols.size())
            return false;
        return parseInt(cols[i++], field);
    };
    int flags = 0;
    if (version >= 110 && !next(flags))
        return false;
    if (!next(s.bandwidth) || !next(s.mibIndex) || !next(s.liveStatus))
        return false;
    s.userModifiedFlags = static_cast<std::uint8_t>(flags);
    if (version >= 111 && i < cols.size()) {
        // At most 31 characters count, and the address ends at its first blank, so a remark after
        // it is ignored.
        std::string_view mac = cols[i].substr(0, 31);
        mac = mac.substr(0, mac.find(' '));
        s.macAddress = mac.empty() ? MacAddress() : MacAddress(std::string(mac));
    }
    out = std::move(s);
    return true;
}

// The interface blocks: a count line, then that many lines; texts below
// version 110 carry a second block.
// The current version always writes the interface count, the device-mode
// header and a line end after every line; a text of it that lacks one of
// them was cut short (a file written in place by a killed writer) and is
// refused. Older versions may end after any block.
bool cutShort(int version) { return version >= DeviceSetting::CurrentVersion; }

// A line, noting whether it ended with a line end.
} // namespace

bool DeviceSetting::parseInterfaceBlocks(TextLines& in, int version, std::vector<InterfaceSetting>& out)
{
    const int blocks = version < 110 ? 2 : 1;
    for (int b = 0; b < blocks; ++b) {
        std::string_view line;
        bool ended = true;
        if (!in.next(line, ended))
            return cutShort(version) ? fail("the setting text ends before its interface list") : true;
        // No memory is reserved from the count, so one that is too large merely runs until the
        // lines end. Zero or a negative count reads no interface lines.
        int count = 0;
        if (!parseInt(line, count))
            return fail("the interface count \"" + std::string(line.substr(0, 40)) + "\" is not a number");
        for (int n = 0; n < count; ++n) {
            if (!in.next(line, ended))
                return cutShort(version) ? fail("the setting text ends inside its interface list") : true;
            // A line that does not parse is left out but still uses up one of the count, so the
            // block that follows is found at the right line.
            InterfaceSetting s;
            if (parseInterfaceLine(line, version, s))
                out.push_back(std::move(s));
        }
        // ended speaks of the last line read, which is the count line itself when the list is
        // empty.
        if (!ended && cutShort(version))
            return fail("the setting text ends inside its interface list");
    }
    return true;
}

// The device-mode block. False only when the header is there but unreadable,
// or the text was cut short.
bool DeviceSetting::parseModes(TextLines& in, int version, bool& hasModes, bool& enabled,
                               std::vector<DeviceMode>& modes)
{
    std::string_view line;
    bool ended = true;
    // An older text without the header passes with hasModes still false, which makes applyText
    // leave both the modes and loginScriptEnabled alone.
    if (!in.next(line, ended) || line.find(kModesHeader) == std::string_view::npos)
        return cutShort(version) ? fail("the setting text ends before its device modes") : true;
    const Columns header = splitColumns(line);
    int count = 0, flag = 0;
    // The header "device modes,2,1" announces two modes with the login script enabled. The third
    // column is read from version 117 on; below that the script counts as off.
    if (header.size() < 2 || !parseInt(header[1], count) || (version >= 117 && header.size() > 2 && !parseInt(header[2], flag)))
        return fail("the device-mode header \"" + std::string(line.substr(0, 40)) + "\" is not readable");
    hasModes = true;
    enabled = version >= 117 && flag == 1;
    if (count <= 0)
        return ended || !cutShort(version) ? true : fail("the setting text ends inside its device modes");
    int lines = 0;
    // The count does not end this loop: it goes on to the end of the text or to a line with fewer
    // than three columns. A line whose mode numbers do not read is counted in lines but gives no
    // mode, so it does not make the text look cut short.
    while (in.next(line, ended)) {
        const Columns cols = splitColumns(line);
        if (cols.size() < 3)
            break;
        ++lines;
        DeviceMode mode;
        if (!parseInt(cols[0], mode.modeNumber) || !parseInt(cols[1], mode.previousMode))
            continue;
        mode.expectedPrompt = cols[2];
        // Script items come in threes after the prompt. "1,0,#,exp,send,1," has seven columns: the
        // step at 3 takes "exp", "send" and "1", and at 6 too few are left, so the empty column
        // from the final comma is passed over.
        for (std::size_t i = 3; i + 3 <= cols.size(); i += 3) {
            ExpectItem item;
            item.expect = cols[i];
            item.send = cols[i + 1];
            int opt = 0;
            item.optional = parseInt(cols[i + 2], opt) && opt == 1;
            mode.script.add(std::move(item));
        }
        modes.push_back(std::move(mode));
    }
    // When next fails it does not touch ended, so the flag still describes the last line that was
    // read.
    if (cutShort(version) && (lines < count || !ended))
        return fail("the setting text ends inside its device modes");
    return true;
}

// The text goes to the stream even when the result is false, so a caller must test the result
// before using what was written, as writeFile does.
bool DeviceSetting::generateString(std::ostream& out, bool withoutCredentials) const
{
    std::string text;
    const bool complete = generateString(text, withoutCredentials);
    out << text;
    return complete;
}

namespace {

void appendNumber(std::string& out, long long n)
{
    // A long long needs at most 20 characters with its sign, so to_chars has room for each value.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

} // namespace

// Notes trouble in complete and carries on, so out is filled even when the result is false, and
// with several troubles the last error names the last one found. The order of the columns is a
// contract: parseLaterLayout reads them by index, and hostNameOfText and eraseUsernamePW count on
// the same places.
bool DeviceSetting::generateString(std::string& out, bool withoutCredentials) const
{
    bool complete = true;
    const std::string* const texts[] = {&liveHostName, &vendor, &model, &keyword, &userName, &loginPrompt,
                                        &passwordPrompt, &enablePasswordPrompt, &privilegePrompt,
                                        &nonPrivilegePrompt, &proxy, &hostName};
    for (const std::string* t : texts) {
        if (unsafeValue(*t)) {
            complete = false;
            QXLastError::SetQXError("the setting of \"" + hostName + "\" holds a comma or a line break in \"" + *t +
                                    "\"; it cannot be written as text");
        }
    }
    // The keyword and the password prompt are the first halves of texts
    // joined with "&&&", which the reader splits at the first "&&&".
    for (const std::string* t : {&keyword, &passwordPrompt}) {
        // A keyword "a&" with port 161 would be written as "a&&&&161"; the first "&&&" splits that
        // into "a" and "&161", which is not a number.
        if (t->find("&&&") != std::string::npos || (!t->empty() && t->back() == '&')) {
            complete = false;
            QXLastError::SetQXError("the setting of \"" + hostName + "\" holds \"" + *t +
                                    "\", which ends in \"&\" or holds \"&&&\"; it cannot be written as text");
        }
    }
    // Written straight into out: the version line, the data line, the
    // interfaces and the device modes.
    out.reserve(out.size() + 512 + 48 * interfaceSettings.size() + 64 * deviceModes.size());
    out += "version,";
    appendNumber(out, CurrentVersion);
    out += '\n';
    // Marks where the data line begins, so that its length can be measured later even if the
    // caller's string already held text.
    const std::size_t dataStart = out.size();
    auto number = [&out](long long n) {
        appendNumber(out, n);
        out += ',';
    };
    auto text = [&out](const std::string& t) {
        out += t;
        out += ',';
    };
    std::string cipher;
    auto secret = [&](Secret which) {
        if (!encipher(which, cipher)) {
            complete = false;
            QXLastError::SetQXError("a secret could not be enciphered (no key)");
        }
        text(cipher);
    };
    // These become columns 0 to 6, in the order parseLaterLayout takes them.
    for (const long long n : {static_cast<long long>(userSetBits), static_cast<long long>(accessMethod),
                              static_cast<long long>(accessAbility), static_cast<long long>(liveStatus),
                              static_cast<long long>(telnetProxyId), static_cast<long long>(snmpVersion),
                              static_cast<long long>(applianceWord)})
        number(n);
    text(liveHostName);
    text(vendor);
    text(model);
    // getKeywordString()
    out += keyword;
    // Column 10 holds the keyword and the SNMP port together, as in "core&&&161"; number adds the
    // comma that closes it.
    out += "&&&";
    number(snmpPort);
    // Three bare commas stand for columns 11 to 13, so the columns after them keep their indexes.
    // The two SNMP secrets are written in either case.
    if (withoutCredentials) {
        out += ",,,";
    } else {
        text(userName);
        secret(SecretPassword);
        secret(SecretEnablePassword);
    }
    secret(SecretSnmpRO);
    secret(SecretSnmpRW);
    text(loginPrompt);
    // getPassWordsPrompt()
    out += passwordPrompt;
    out += "&&&";
    text(enablePasswordPrompt);
    text(privilegePrompt);
    text(nonPrivilegePrompt);
    text(manageIp.textForm());
    number(telnetPort);
    // Each part brings the separator that follows it, the last one the comma that closes column
    // 22. The parts are not padded with zeros, which parseTime does not ask for.
    for (const auto [part, after] : {std::pair{lastModified.wYear, '-'}, std::pair{lastModified.wMonth, '-'},
                                     std::pair{lastModified.wDay, ' '}, std::pair{lastModified.wHour, ':'},
                                     std::pair{lastModified.wMinute, ':'}, std::pair{lastModified.wSecond, ','}}) {
        appendNumber(out, part);
        out += after;
    }
    for (const int n : {smartTelnetMethod, backTelnetMethod, monitorMethod, sshPort})
        number(n);
    text(proxy);
    text(hostName);
    number(type);
    number(cmdbServerId);
    // Together with the comma number has just added, these leave columns 31 to 33 empty at the end
    // of the line; parseLaterLayout reads none of them.
    out += ",,";
    // parseText refuses a data line longer than this, so the same span is measured here: the line
    // without its line end.
    if (out.size() - dataStart > MaxLineLength) {
        complete = false;
        QXLastError::SetQXError("the setting of \"" + hostName + "\" is too long to be read back as text");
    }
    out += '\n';
    appendInterfaceInfo(out);
    appendDeviceModes(out);
    return complete;
}

std::string DeviceSetting::getInterfaceInfo() const
{
    std::string out;
    appendInterfaceInfo(out);
    return out;
}

void DeviceSetting::appendInterfaceInfo(std::string& out) const
{
    // The count line is written for an empty list too, since a text of the current version that
    // lacks it is refused as cut short.
    appendNumber(out, static_cast<long long>(interfaceSettings.size()));
    out += '\n';
    // The map key is written as the name, and the columns follow in the order parseInterfaceLine
    // reads them.
    for (const auto& [ifName, s] : interfaceSettings) {
        out += ifName;
        for (const long long n : {static_cast<long long>(s->userModifiedFlags), static_cast<long long>(s->bandwidth),
                                  static_cast<long long>(s->mibIndex), static_cast<long long>(s->liveStatus)}) {
            out += ',';
            appendNumber(out, n);
        }
        out += ',';
        out += s->macAddress.TextForm(4);
        out += '\n';
    }
}

std::string DeviceSetting::getDeviceModeString() const
{
    std::string out;
    appendDeviceModes(out);
    return out;
}

void DeviceSetting::appendDeviceModes(std::string& out) const
{
    // The header is written even when there are no modes: "device modes,0,0" is what shows the
    // reader that the text did not end early.
    out += kModesHeader;
    out += ',';
    appendNumber(out, static_cast<long long>(deviceModes.size()));
    out += loginScriptEnabled ? ",1\n" : ",0\n";
    for (const auto& [number, m] : deviceModes) {
        appendNumber(out, m->modeNumber);
        out += ',';
        appendNumber(out, m->previousMode);
        out += ',';
        out += m->expectedPrompt;
        out += ',';
        // The comma that closes each item leaves an empty column at the end of the line, which
        // parseModes passes over because it takes whole groups of three.
        for (const ExpectItem& item : m->script.items()) {
            out += item.expect;
            out += ',';
            out += item.send;
            out += item.optional ? ",1," : ",0,";
        }
        out += '\n';
    }
}

// Works by fixed column indexes, with the version deciding how many columns must be there and
// which are read. A field that the version does not have gets no entry in parsed and so keeps its
// value in the setting.
bool DeviceSetting::parseLaterLayout(std::string_view line, int version, ParsedText& parsed) const
{
    const Columns cols = splitColumns(line);
    // For 200 and 201 this is one more than the highest index read, column 28 for hostName and
    // column 30 for cmdbServerId. A version that meets none of the tests keeps 0 and relies on col
    // for what is missing.
    std::size_t needed = 0;
    if (version >= 201)
        needed = 31;
    else if (version >= 200)
        needed = 29;
    else if (version >= 115)
        needed = 25;
    else if (version == 110)
        needed = 22;
    if (cols.size() < needed)
        return fail("the data line of version " + std::to_string(version) + " has " + std::to_string(cols.size()) +
                    " columns, " + std::to_string(needed) + " needed");
    // A column past the end reads as empty, so a missing number becomes 0 and a missing text
    // empties its field. A version 115 line with 25 columns, 0 to 24, thus gets 0 for
    // monitorMethod from column 25.
    auto col = [&cols](std::size_t i) { return i < cols.size() ? cols[i] : std::string_view(); };
    auto number = [&](std::size_t i, int DeviceSetting::*field) {
        int value = 0;
        if (!parseInt(col(i), value))
            return fail("column " + std::to_string(i) + " of the data line is not a number");
        parsed.numbers.emplace_back(field, value);
        return true;
    };
    auto text = [&](std::size_t i, std::string DeviceSetting::*field) { parsed.texts.emplace_back(field, col(i)); };
    // Both forms are carried on, the clear text for the field and the cipher text for keepCipher.
    // One secret that does not decipher fails the whole text.
    auto secret = [&](std::size_t i, std::string DeviceSetting::*field, Secret which) {
        std::string clear, cipher(col(i));
        if (!QXDes::Decrypt(cipher, clear))
            return fail("column " + std::to_string(i) + " of the data line cannot be deciphered");
        parsed.secrets.emplace_back(field, std::move(clear), which, std::move(cipher));
        return true;
    };
    if (!number(0, &DeviceSetting::userSetBits) || !number(1, &DeviceSetting::accessMethod) ||
        !number(2, &DeviceSetting::accessAbility) || !number(3, &DeviceSetting::liveStatus) ||
        !number(4, &DeviceSetting::telnetProxyId) || !number(5, &DeviceSetting::snmpVersion) ||
        !number(6, &DeviceSetting::applianceWord))
        return false;
    text(7, &DeviceSetting::liveHostName);
    text(8, &DeviceSetting::vendor);
    text(9, &DeviceSetting::model);
    {
        const std::string_view kw = col(10);
        // The port is only checked here, while the text can still be refused: in "core&&&161" the
        // part from at + 3 is "161". The column is stored unsplit, and applyText passes it to
        // applyKeywordString.
        const auto at = kw.find("&&&");
        int port = 0;
        if (at != std::string_view::npos && !parseInt(kw.substr(at + 3), port))
            return fail("the SNMP port in column 10 is not a number");
        parsed.keywordString.emplace(kw);
    }
    text(11, &DeviceSetting::userName);
    if (!secret(12, &DeviceSetting::password, SecretPassword) ||
        !secret(13, &DeviceSetting::enablePassword, SecretEnablePassword) ||
        !secret(14, &DeviceSetting::snmpRO, SecretSnmpRO) || !secret(15, &DeviceSetting::snmpRW, SecretSnmpRW))
        return false;
    text(16, &DeviceSetting::loginPrompt);
    parsed.passwordPrompts.emplace(col(17));
    text(18, &DeviceSetting::privilegePrompt);
    text(19, &DeviceSetting::nonPrivilegePrompt);
    if (version >= 116 && !number(21, &DeviceSetting::telnetPort))
        return false;
    {
        // An empty time is accepted and leaves lastModified as it was; a column that is filled but
        // is not a time fails the text.
        const std::string_view t = col(22);
        SYSTEMTIME when{};
        if (!t.empty() && !parseTime(t, when))
            return fail("column 22 of the data line is not a time");
        if (!t.empty())
            parsed.lastModified = when;
    }
    if (version >= 115 && (!number(23, &DeviceSetting::smartTelnetMethod) ||
                           !number(24, &DeviceSetting::backTelnetMethod) || !number(25, &DeviceSetting::monitorMethod)))
        return false;
    if (version >= 116 && !number(26, &DeviceSetting::sshPort))
        return false;
    if (version >= 120)
        text(27, &DeviceSetting::proxy);
    if (version >= 200)
        text(28, &DeviceSetting::hostName);
    if (version >= 201 && (!number(29, &DeviceSetting::type) || !number(30, &DeviceSetting::cmdbServerId)))
        return false;
    // An address is checked only when the column holds something; an empty one goes on to
    // IpAddress as an empty text and still replaces manageIp.
    const std::string ip(col(20));
    if (!ip.empty() && !IpAddress::isValidIpAddress(ip))
        return fail("column 20 of the data line is not an address");
    parsed.manageIp = IpAddress(ip);
    return true;
}

// Reads versions 100 and 101, which put the columns in another order than the later layout and
// have no column for many of its fields; those fields keep their values.
bool DeviceSetting::parseOldLayout(std::string_view line, int version, ParsedText& parsed) const
{
    if (line.find(',') == std::string_view::npos)
        return fail("the data line holds no columns");
    Columns cols = splitColumns(line);
    // Some lines carry a leading column that opens with a digit from 1 to 9. Dropping it lets the
    // indexes below fit lines with and without it. eraseUsernamePW applies the same rule to the
    // raw line, so the two must change together.
    if (!line.empty() && line[0] >= '1' && line[0] <= '9')
        cols.dropFirst();
    // Columns 0 to 16 are required, counted after the drop; the last of them is the date.
    if (cols.size() < 17)
        return fail("the data line of version " + std::to_string(version) + " has " + std::to_string(cols.size()) +
                    " columns, 17 needed");
    auto number = [&](std::size_t i, int DeviceSetting::*field) {
        int value = 0;
        if (!parseInt(cols[i], value))
            return fail("column " + std::to_string(i) + " of the data line is not a number");
        parsed.numbers.emplace_back(field, value);
        return true;
    };
    auto text = [&](std::size_t i, std::string DeviceSetting::*field) { parsed.texts.emplace_back(field, cols[i]); };
    // Files of version 100 hold the secrets in clear.
    auto secret = [&](std::size_t i, std::string DeviceSetting::*field) {
        // The column itself is the result for version 100; from 101 on Decrypt writes the clear
        // text over it.
        std::string clear(cols[i]);
        if (version >= 101 && !QXDes::Decrypt(std::string(cols[i]), clear))
            return fail("column " + std::to_string(i) + " of the data line cannot be deciphered");
        parsed.secrets.emplace_back(field, std::move(clear));
        return true;
    };
    text(1, &DeviceSetting::liveHostName);
    text(4, &DeviceSetting::vendor);
    text(5, &DeviceSetting::model);
    if (!number(7, &DeviceSetting::accessMethod))
        return false;
    text(8, &DeviceSetting::userName);
    if (!secret(9, &DeviceSetting::password) || !secret(10, &DeviceSetting::enablePassword) ||
        !secret(11, &DeviceSetting::snmpRO) || !secret(12, &DeviceSetting::snmpRW) ||
        !number(13, &DeviceSetting::snmpVersion) || !number(14, &DeviceSetting::liveStatus))
        return false;
    // A date that does not parse is passed over and leaves lastModified alone, whereas
    // parseLaterLayout fails on a bad time.
    CAdoDate date;
    if (CAdoDate::Parse(std::string(cols[16]), date)) {
        SYSTEMTIME when{};
        when.wYear = static_cast<std::uint16_t>(date.year);
        when.wMonth = static_cast<std::uint16_t>(date.month);
        when.wDay = static_cast<std::uint16_t>(date.day);
        when.wHour = static_cast<std::uint16_t>(date.hour);
        when.wMinute = static_cast<std::uint16_t>(date.minute);
        when.wSecond = static_cast<std::uint16_t>(date.second);
        parsed.lastModified = when;
    }
    // From here on every column is optional: reading stops at the first one missing.
    if (cols.size() <= 17)
        return true;
    int address = 0;
    // The address is a signed 32-bit decimal. parseInt stops at 2147483647, so an address in the
    // upper half has to come as a negative number: -1062731519 becomes 0xC0A80101 through the
    // cast.
    if (!parseInt(cols[17], address))
        return fail("column 17 of the data line is not a number");
    parsed.manageIp = IpAddress(static_cast<std::uint32_t>(address));
    std::string DeviceSetting::*const prompts[] = {&DeviceSetting::privilegePrompt, &DeviceSetting::nonPrivilegePrompt,
                                                   &DeviceSetting::loginPrompt, &DeviceSetting::passwordPrompt};
    // Columns 18 to 21 go to prompts[0] to prompts[3]. A line that ends among them is accepted
    // with the prompts it has.
    for (std::size_t i = 18; i < 22; ++i) {
        if (cols.size() <= i)
            return true;
        text(i, prompts[i - 18]);
    }
    // Two cases enter this branch, and the size tells them apart: a line that ends before column
    // 22 gives true, while a column that is there but is not a number gives false. The next test
    // works the same way.
    if (cols.size() <= 22 || !number(22, &DeviceSetting::telnetProxyId))
        return cols.size() <= 22;
    if (cols.size() <= 23 || !number(23, &DeviceSetting::applianceWord))
        return cols.size() <= 23;
    if (cols.size() > 26)
        text(25, &DeviceSetting::keyword);
    return true;
}

// Takes the lines in a fixed order, version line, data line, interfaces, modes, because TextLines
// cannot go back. All results go to parsed and the setting itself is not written, so the caller
// can drop a failed parse without undoing anything.
bool DeviceSetting::parseText(TextLines& in, ParsedText& parsed) const
{
    std::string_view line;
    if (!in.next(line))
        return fail("the setting text is empty");
    // This value also stands when the version line has no comma.
    int version = curVersion;
    if (line.starts_with("version")) {
        if (line.size() > MaxLineLength)
            return fail("the version line is longer than " + std::to_string(MaxLineLength) + " characters");
        const auto comma = line.find(',');
        if (comma != std::string_view::npos) {
            const std::string_view v = line.substr(comma + 1);
            if (v == "1.01")
                version = 101;
            else if (v == "110")
                version = 110;
            else if (v == "120")
                version = 120;
            else if (v == "200")
                version = 200;
            else if (v != "201")   // a 201 text keeps the version the setting has
                return fail("unknown setting version \"" + std::string(v.substr(0, 40)) + "\"");
        }
        if (!in.next(line))
            return fail("the setting text has no data line");
    } else {
        // Without a version line, the line already read is the data line, so no further one is
        // fetched.
        version = 100;
    }
    if (line.size() > MaxLineLength)
        return fail("the data line is longer than " + std::to_string(MaxLineLength) + " characters");
    // The parsed texts view the data line: it is kept while later lines are read.
    if (!in.keepsLines()) {
        // line is pointed at the copy before columns are cut from it; otherwise the stored views
        // would look into the stream buffer, which the first interface line overwrites.
        parsed.dataLine.assign(line);
        line = parsed.dataLine;
    }
    parsed.version = version;
    // Chooses the parser here, and in applyText decides whether the setting counts as changed
    // after the load.
    parsed.oldLayout = version <= 101;
    const bool ok = parsed.oldLayout ? parseOldLayout(line, version, parsed) : parseLaterLayout(line, version, parsed);
    if (!ok || !parseInterfaceBlocks(in, version, parsed.interfaces))
        return false;
    // Texts below version 111 have no mode block, so they are complete after the interfaces.
    if (version >= 111 && !parseModes(in, version, parsed.hasModes, parsed.modesEnabled, parsed.modes))
        return false;
    return true;
}

// Run this only after parseText has returned true: the values are assigned without another check
// and there is no way back. Fields that got no entry in parsed keep what they had, and interfaces
// and modes are added to those already there.
void DeviceSetting::applyText(ParsedText& parsed)
{
    curVersion = parsed.version;
    // No field is named twice, so the kinds may go in any order.
    for (const auto& [field, value] : parsed.numbers)
        this->*field = value;
    for (const auto& [field, value] : parsed.texts)
        (this->*field).assign(value);
    for (ParsedText::SecretRead& secret : parsed.secrets)
        this->*secret.field = std::move(secret.clear);
    if (parsed.keywordString)
        applyKeywordString(std::string(*parsed.keywordString));
    if (parsed.passwordPrompts)
        applyPasswordPrompts(std::string(*parsed.passwordPrompts));
    if (parsed.lastModified)
        lastModified = *parsed.lastModified;
    if (parsed.manageIp)
        manageIp = *parsed.manageIp;
    // Must come after the loop that assigns the clear texts, because keepCipher takes the clear
    // text from the field itself and pairs it with the cipher text.
    for (ParsedText::SecretRead& secret : parsed.secrets)
        if (secret.which)
            keepCipher(*secret.which, std::move(secret.cipher));
    for (InterfaceSetting& s : parsed.interfaces) {
        // Finds the interface or makes an empty slot for a new name. One that the setting already
        // has is left as it is, and of two lines with the same name the first counts. The key is
        // taken from s before s is moved into the slot.
        auto& slot = interfaceSettings[s.name];
        if (!slot)
            slot = std::make_unique<InterfaceSetting>(std::move(s));
    }
    if (parsed.hasModes) {
        loginScriptEnabled = parsed.modesEnabled;
        for (DeviceMode& m : parsed.modes) {
            // The rule is the same as for interfaces: a mode number that is already present keeps
            // its mode.
            auto& slot = deviceModes[m.modeNumber];
            if (!slot)
                slot = std::make_unique<DeviceMode>(std::move(m));
        }
    }
    // An old layout is stored again in the current one.
    changed = parsed.oldLayout;
}

bool DeviceSetting::loadFromString(std::istream& in, bool keepCredentials)
{
    TextLines lines(in);
    return loadText(lines, keepCredentials);
}

bool DeviceSetting::loadFromString(std::string_view text, bool keepCredentials)
{
    TextLines lines(text);
    return loadText(lines, keepCredentials);
}

bool DeviceSetting::loadText(TextLines& in, bool keepCredentials)
{
    ParsedText parsed;
    if (!parseText(in, parsed))
        return false;
    // One non-empty value is enough to keep all three. With userName "admin" and both passwords
    // empty, the passwords in the text are dropped and the two fields stay empty. The SNMP secrets
    // come from the text in either case.
    const bool keep = keepCredentials && (!userName.empty() || !password.empty() || !enablePassword.empty());
    std::string keptUser, keptPassword, keptEnable;
    if (keep) {
        keptUser = userName;
        keptPassword = password;
        keptEnable = enablePassword;
    }
    applyText(parsed);
    // By now applyText has paired the text's passwords with their cipher texts. Where a restored
    // password differs, encipher sees that the clear texts do not match and enciphers afresh.
    if (keep) {
        userName = std::move(keptUser);
        password = std::move(keptPassword);
        enablePassword = std::move(keptEnable);
    }
    return true;
}

// Gets the host name without deciphering secrets or checking the other columns, for the two
// versions whose column 28 holds it. The version line has to match exactly and be closed by a line
// end; the data line may be the last of the text.
bool DeviceSetting::hostNameOfText(std::string_view text, std::string& name)
{
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return false;
    std::string_view version = text.substr(0, end);
    if (!version.empty() && version.back() == '\r')
        version.remove_suffix(1);
    if (version != "version,200" && version != "version,201")
        return false;
    std::string_view data = text.substr(end + 1);
    data = data.substr(0, data.find('\n'));
    if (!data.empty() && data.back() == '\r')
        data.remove_suffix(1);
    if (data.size() > MaxLineLength)
        return false;
    // The 29th column, found without splitting the line.
    std::size_t start = 0;
    // Passes 28 commas, one after each of columns 0 to 27, so that start ends at column 28. A line
    // with fewer commas gives false and leaves name alone.
    for (int column = 0; column < 28; ++column) {
        const std::size_t comma = data.find(',', start);
        if (comma == std::string_view::npos)
            return false;
        start = comma + 1;
    }
    // When no comma follows, find gives npos and the length is larger than what is left; substr
    // then cuts it at the end of the line.
    name.assign(data.substr(start, data.find(',', start) - start));
    return true;
}

// curVersion must be set before the call, since it picks the number of blocks and the columns of a
// line. The result of the parse is not looked at, so interfaces read before a failure are still
// added, whereas loadText adds none.
void DeviceSetting::loadInterfaceInfo(std::istream& in)
{
    std::vector<InterfaceSetting> read;
    TextLines lines(in);
    parseInterfaceBlocks(lines, curVersion, read);
    for (InterfaceSetting& s : read) {
        auto& slot = interfaceSettings[s.name];
        if (!slot)
            slot = std::make_unique<InterfaceSetting>(std::move(s));
    }
}

// Adds interfaces by the same rules as the stream form, but the lines view text directly.
void DeviceSetting::loadInterfaceInfo(const std::string& text)
{
    std::vector<InterfaceSetting> read;
    TextLines lines{std::string_view(text)};
    parseInterfaceBlocks(lines, curVersion, read);
    for (InterfaceSetting& s : read) {
        auto& slot = interfaceSettings[s.name];
        if (!slot)
            slot = std::make_unique<InterfaceSetting>(std::move(s));
    }
}

// Adds but does not replace: for a name the setting already has, the line has no effect. A line
// that does not parse is ignored without setting an error.
void DeviceSetting::setInterfaceInfo(const std::string& line)
{
    InterfaceSetting s;
    if (!parseInterfaceLine(line, curVersion, s))
        return;
    auto& slot = interfaceSettings[s.name];
    if (!slot)
        slot = std::make_unique<InterfaceSetting>(std::move(s));
}

void DeviceSetting::loadDeviceMode(std::istream& in)
{
    TextLines lines(in);
    loadDeviceModeLines(lines);
}

void DeviceSetting::loadDeviceMode(std::string_view text)
{
    TextLines lines(text);
    loadDeviceModeLines(lines);
}

// Serves both loadDeviceMode forms and takes all or nothing, where loadInterfaceInfo keeps a
// partial list: after a failed parse, or without a header, neither the modes nor the flag change.
// As there, curVersion decides how the text is read.
void DeviceSetting::loadDeviceModeLines(TextLines& lines)
{
    bool hasModes = false, enabled = false;
    std::vector<DeviceMode> modes;
    if (!parseModes(lines, curVersion, hasModes, enabled, modes) || !hasModes)
        return;
    // The flag is replaced by the one in the text, while the modes are added to those already
    // there.
    loginScriptEnabled = enabled;
    for (DeviceMode& m : modes) {
        auto& slot = deviceModes[m.modeNumber];
        if (!slot)
            slot = std::make_unique<DeviceMode>(std::move(m));
    }
}

const std::string& DeviceSetting::secretText(Secret which) const
{
    switch (which) {
    case SecretPassword: return password;
    case SecretEnablePassword: return enablePassword;
    case SecretSnmpRO: return snmpRO;
    // SecretSnmpRW has no case of its own and is answered here.
    default: return snmpRW;
    }
}

// A cipher text may be used again only while its clear text and the key are unchanged, so both are
// recorded beside it, the key by its generation number. The field must already hold the matching
// clear text when this is called, since it is read from there.
void DeviceSetting::keepCipher(Secret which, std::string cipher)
{
    KeptCipher& kept = keptCiphers[which];
    kept.clear = secretText(which);
    kept.cipher = std::move(cipher);
    kept.keyGeneration = QXDes::KeyGeneration();
}

// Gives the cipher text of a secret and stores a newly made one for the next call. The pointer
// leads into keptCiphers, so a later keepCipher for the same secret changes what it shows. Null
// means that Encrypt failed, and the slot is then left as it was.
const std::string* DeviceSetting::keptCipherText(Secret which)
{
    const std::string& clear = secretText(which);
    KeptCipher& kept = keptCiphers[which];
    const unsigned long long generation = QXDes::KeyGeneration();
    // The last test lets an empty secret match only an empty cipher text, and a filled secret only
    // a filled one.
    if (kept.keyGeneration == generation && kept.clear == clear && clear.empty() == kept.cipher.empty())
        return &kept.cipher;
    std::string cipher;
    if (!QXDes::Encrypt(clear, cipher))
        return nullptr;
    keepCipher(which, std::move(cipher));
    return &kept.cipher;
}

// Being const, it cannot store what it makes: after a miss each call enciphers again, where
// keptCipherText would fill the slot.
bool DeviceSetting::encipher(Secret which, std::string& cipher) const
{
    const std::string& clear = secretText(which);
    const KeptCipher& kept = keptCiphers[which];
    // Reuse means that a secret which was read and not changed is written back with the cipher
    // text it came with. An empty secret skips the slot and goes to Encrypt.
    if (!clear.empty() && !kept.cipher.empty() && kept.clear == clear &&
        kept.keyGeneration == QXDes::KeyGeneration()) {
        cipher = kept.cipher;
        return true;
    }
    return QXDes::Encrypt(clear, cipher);
}
