/*
 * Turns live-access records into comma-separated lines and back. For the LATQ types a LatqLayout
 * supplies the key that opens the line and the ordered field table; both directions walk that same
 * table, so changing its order changes the line format. The two server list rows have no key and a
 * fixed form of a name and two numbers. The public overloads select the template by record type.
 */
#include "syncagent/LiveSettingSyncTool.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "outside/basekit/StlHelper.h"

using datasteward::LatqField;
using datasteward::LatqLayout;

namespace {

template <class R>
std::string generate(const R* record, bool withCredentials = true)
{
    if (!record)
        return std::string();
    std::string line = LatqLayout<R>::key;
    std::size_t index = 0;
    for (const LatqField& f : LatqLayout<R>::fields) {
        // The first field goes out unsigned, so -1 becomes 4294967295, which parseNumber turns
        // back into -1.
        if (index == 0)
            line += std::to_string(static_cast<std::uint32_t>(datasteward::GetIntField(record, f)));
        else if (!f.text)
            line += std::to_string(datasteward::GetIntField(record, f));
        else if (withCredentials || (index != 6 && index != 7))
            line += datasteward::GetTextField(record, f);
        // Written for a withheld field too: without credentials, text fields 6 and 7 go out empty
        // and those after them keep their positions.
        line += ',';
        ++index;
    }
    return line;
}

template <class R>
void serialize(const std::string& line, R* record)
{
    using L = LatqLayout<R>;
    // The key must match before its length is cut off below; a line of another type changes
    // nothing.
    if (!record || !LiveSettingSyncTool::hasKey(line, L::key))
        return;
    const std::vector<std::string> parts =
        StlHelper::splitString(std::string_view(line).substr(std::char_traits<char>::length(L::key)), ",");
    // Checked before a field is set, so a line that is too short leaves the record as it was
    // rather than half filled.
    if (parts.size() < L::minimum)
        return;
    std::size_t index = 0;
    for (const LatqField& f : L::fields) {
        if (f.text)
            datasteward::SetTextField(record, f, parts[index]);
        else
            datasteward::SetIntField(record, f, LiveSettingSyncTool::parseNumber(parts[index]));
        ++index;
    }
}

template <class Row>
std::string generateRow(const Row* row)
{
    if (!row)
        return std::string();
    // Name LAB with 2 and 5 gives "LAB,2,5,", closing comma included, as in the keyed lines.
    return row->name + "," + std::to_string(row->first) + "," + std::to_string(row->second) + ",";
}

template <class Row>
void serializeRow(const std::string& line, Row* row)
{
    if (!row)
        return;
    const std::vector<std::string> parts = StlHelper::splitString(line, ",");
    if (parts.size() < 3)
        return;
    row->name = parts[0];
    row->first = LiveSettingSyncTool::parseNumber(parts[1]);
    row->second = LiveSettingSyncTool::parseNumber(parts[2]);
}

} // namespace

int LiveSettingSyncTool::parseNumber(const std::string& text)
{
    // strtoll sets errno on overflow but does not reset it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The range spans signed and unsigned 32-bit values. "abc" and "4294967296" both give 0, so a
    // caller cannot tell them from a real zero, while "12x" gives 12 because trailing text is
    // ignored.
    if (end == text.c_str() || errno == ERANGE || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX))
        return 0;
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// The only overload that can hold back credentials; the others take generate's default and write
// every field.
std::string LiveSettingSyncTool::generateString(const LATQ_TelnetProxy* r, bool withCredentials)
{
    return generate(r, withCredentials);
}
std::string LiveSettingSyncTool::generateString(const LATQ_Appliance* r) { return generate(r); }
std::string LiveSettingSyncTool::generateString(const LATQ_CMDBServer* r) { return generate(r); }
std::string LiveSettingSyncTool::generateString(const LATQ_TelnetInfo* r) { return generate(r); }
std::string LiveSettingSyncTool::generateString(const LATQ_EnablePasswd* r) { return generate(r); }
std::string LiveSettingSyncTool::generateString(const LATQ_SnmpRoInfo* r) { return generate(r); }
std::string LiveSettingSyncTool::generateString(const DeviceItemFromServer* r) { return generateRow(r); }
std::string LiveSettingSyncTool::generateString(const DeviceSettingGroupFromServer* r) { return generateRow(r); }

// Nothing is returned by these overloads, so a rejected line shows only as an unchanged record.
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_TelnetProxy* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_Appliance* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_CMDBServer* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_TelnetInfo* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_EnablePasswd* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, LATQ_SnmpRoInfo* r) { serialize(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, DeviceItemFromServer* r) { serializeRow(l, r); }
void LiveSettingSyncTool::serializeString(const std::string& l, DeviceSettingGroupFromServer* r) { serializeRow(l, r); }
