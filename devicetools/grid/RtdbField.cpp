/*
 * Moves single values between a fixed-layout record and the text of a grid cell. FromDef maps a
 * table-store definition to a type number, and Format, ValueType and Store branch on that number.
 * Store checks the text before writing and passes integers and reals on to StoreNumber and
 * StoreReal. Record pointers mean the start of the record, to which the field's offset is added,
 * so the caller must supply a record of the layout the field was made from.
 */
#include "devicetools/grid/RtdbField.h"

#include "outside/tablestore/RtdbSchema.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Copies bytes because nothing here ensures that the offset is aligned for T, and reading through
// a cast pointer would then be undefined.
template <typename T>
T Read(const char* record, int offset)
{
    T v{};
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

template <typename T>
void Write(char* record, int offset, T v)
{
    std::memcpy(record + offset, &v, sizeof v);
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Printf(const char* pattern, long long v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// The lowest and highest value of an integer field.
void Range(int type, int size, long long& lo, long long& hi)
{
    switch (type) {
    case 3: lo = std::numeric_limits<std::int16_t>::min(); hi = std::numeric_limits<std::int16_t>::max(); return;
    case 4: lo = 0; hi = std::numeric_limits<std::uint16_t>::max(); return;
    case 5: lo = std::numeric_limits<std::int32_t>::min(); hi = std::numeric_limits<std::int32_t>::max(); return;
    case 6: lo = 0; hi = std::numeric_limits<std::uint32_t>::max(); return;
    case 9:
        lo = size >= 8 ? std::numeric_limits<long long>::min() : std::numeric_limits<std::int32_t>::min();
        hi = size >= 8 ? std::numeric_limits<long long>::max() : std::numeric_limits<std::int32_t>::max();
        return;
    case 10:
        lo = 0;
        // Values travel as long long, so an 8-byte unsigned field accepts only numbers up to the
        // signed 64-bit maximum.
        hi = size >= 8 ? std::numeric_limits<long long>::max() : std::numeric_limits<std::uint32_t>::max();
        return;
    // A range of 0 to 0 still admits 0, which is why StoreNumber tests IsInteger as well.
    default: lo = hi = 0; return;
    }
}

} // namespace

RtdbField RtdbField::FromDef(const RtdbFieldDef& def)
{
    RtdbField f;
    f.size = def.width;
    f.offset = def.offset;
    f.name = def.name;
    f.secret = def.secret;
    switch (def.kind) {
    case RtdbFieldDef::Kind::Int:
        // Integers are taken as signed. A width of 1 becomes a character rather than a number, and
        // a width other than 1, 2 or 8 is handled as 32 bits.
        f.type = def.width == 1 ? 1 : def.width == 2 ? 3 : def.width == 8 ? 9 : 5;
        break;
    case RtdbFieldDef::Kind::Text: f.type = 13; break;
    case RtdbFieldDef::Kind::Time: f.type = 14; break;
    case RtdbFieldDef::Kind::Bytes: f.type = 0; break;
    }
    return f;
}

int RtdbField::ValueType() const
{
    switch (type) {
    case 3: case 4: case 5: case 6: case 9: case 10: return 1;
    case 11: case 12: return 2;
    default: return 0;
    }
}

std::string RtdbField::Format(const char* record) const
{
    char buf[128];
    switch (type) {
    case 1: case 2: {
        // A zero byte shows as an empty cell.
        const char c = record[offset];
        return c ? std::string(1, c) : std::string();
    }
    case 3: return Printf("%lld", Read<std::int16_t>(record, offset));
    case 4: return Printf("%lld", Read<std::uint16_t>(record, offset));
    case 5: return Printf("%lld", Read<std::int32_t>(record, offset));
    case 6: return Printf("%lld", Read<std::uint32_t>(record, offset));
    case 9: case 10:
        // Shown signed, as the field's size gives it.
        return size >= 8 ? Printf("%lld", Read<std::int64_t>(record, offset))
                         : Printf("%lld", Read<std::int32_t>(record, offset));
    case 11: std::snprintf(buf, sizeof buf, "%f", Read<float>(record, offset)); return buf;
    case 12: std::snprintf(buf, sizeof buf, "%f", Read<double>(record, offset)); return buf;
    // strnlen stops at the field's end, so a text that fills the field without a terminator does
    // not run into what follows.
    case 13: case 15: return std::string(record + offset, strnlen(record + offset, size));
    case 14: {
        // Words 0, 1, 3, 4, 5 and 6 are year, month, day, hour, minute and second; words 2 and 7
        // are not shown. Nothing is padded, so the result looks like "2024-3-5 7:8:9", the form
        // Store expects back.
        std::uint16_t w[8];
        std::memcpy(w, record + offset, sizeof w);
        std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d", w[0], w[1], w[3], w[4], w[5], w[6]);
        return buf;
    }
    default: return {};
    }
}

bool RtdbField::StoreNumber(char* record, long long value) const
{
    long long lo = 0, hi = 0;
    Range(type, size, lo, hi);
    // Tested before the write, so a value out of range leaves the record untouched. For type 3,
    // 32767 passes and 32768 fails.
    if (!IsInteger() || value < lo || value > hi)
        return false;
    switch (type) {
    case 3: Write(record, offset, static_cast<std::int16_t>(value)); break;
    case 4: Write(record, offset, static_cast<std::uint16_t>(value)); break;
    case 5: Write(record, offset, static_cast<std::int32_t>(value)); break;
    case 6: Write(record, offset, static_cast<std::uint32_t>(value)); break;
    // Only types 9 and 10 get here, and the field's size chooses between eight and four bytes.
    default:
        if (size >= 8)
            Write(record, offset, static_cast<std::int64_t>(value));
        else
            Write(record, offset, static_cast<std::int32_t>(value));
    }
    return true;
}

bool RtdbField::StoreReal(char* record, double value) const
{
    if (type == 11)
        Write(record, offset, static_cast<float>(value));
    else if (type == 12)
        Write(record, offset, value);
    else
        return false;
    return true;
}

// On Refused neither the record nor stored is changed; otherwise stored is the text the cell
// should now show.
RtdbField::Check RtdbField::Store(char* record, const std::string& text, std::string& stored) const
{
    switch (type) {
    case 1: case 2:
        if (text.size() != 1)
            return Check::Refused;
        record[offset] = text[0];
        stored = text;
        return Check::Stored;
    case 13: case 15: {
        // One byte is kept for the terminator: with size 8, "ABCDEFGH" is cut to "ABCDEFG", while
        // seven characters fit. In fields larger than 600 the text is still cut to 599 bytes.
        const int limit = std::min(size, 600);
        std::string value = text;
        Check result = Check::Stored;
        if (static_cast<int>(value.size()) >= limit) {
            value.resize(std::max(0, limit - 1));
            result = Check::Cut;
        }
        // Clearing the whole field first removes the tail of a longer old text and leaves zeros
        // after the new one.
        std::memset(record + offset, 0, size);
        std::memcpy(record + offset, value.data(), value.size());
        stored = value;
        return result;
    }
    case 3: case 4: case 5: case 6: case 9: case 10: {
        const std::string t = Trim(text);
        if (t.empty())
            return Check::Refused;
        // strtoll reports overflow through errno and does not reset it on success, so an old error
        // would otherwise refuse a good number.
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(t.c_str(), &end, 10);
        // Printing the number again must give the text: "12a" and "012" fail.
        if (errno || *end || Printf("%lld", v) != t || !StoreNumber(record, v))
            return Check::Refused;
        stored = t;
        return Check::Stored;
    }
    case 11: case 12: {
        const std::string t = Trim(text);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(t.c_str(), &end);
        // An empty text needs its own test, because strtod then stops at the terminator and *end
        // is zero as after a full parse.
        if (t.empty() || errno || *end)
            return Check::Refused;
        StoreReal(record, v);
        // Reals need not print back as typed, so the text is read again from the record: "1.5"
        // becomes "1.500000", and "16777217" in a float field becomes "16777216.000000".
        stored = Format(record);
        return Check::Stored;
    }
    case 14: {
        int y, mo, d, h, mi, s;
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
            return Check::Refused;
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d", y, mo, d, h, mi, s);
        // sscanf ignores trailing text and accepts leading zeros and extra blanks; the comparison
        // refuses them, so "2024-03-05 7:8:9" fails and "2024-3-5 7:8:9" passes.
        if (text != buf || y < 0 || y > 65535 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 ||
            mi < 0 || mi > 59 || s < 0 || s > 59)
            return Check::Refused;
        std::uint16_t w[8];
        // The old words are loaded first so that words 2 and 7, which the text does not carry,
        // keep their values.
        std::memcpy(w, record + offset, sizeof w);
        w[0] = static_cast<std::uint16_t>(y);
        w[1] = static_cast<std::uint16_t>(mo);
        w[3] = static_cast<std::uint16_t>(d);
        w[4] = static_cast<std::uint16_t>(h);
        w[5] = static_cast<std::uint16_t>(mi);
        w[6] = static_cast<std::uint16_t>(s);
        std::memcpy(record + offset, w, sizeof w);
        stored = text;
        return Check::Stored;
    }
    default: return Check::Refused;
    }
}
