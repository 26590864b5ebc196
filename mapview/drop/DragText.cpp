/*
 * Turns drag text into records. ParseText cuts the text at "@" and hands each piece to
 * ParseRecord, which splits off three fields at commas and has ReadNumber convert them. Nothing is
 * kept between calls; the first piece that fails ends the parse.
 */
#include "mapview/drop/DragText.h"

#include <charconv>
#include <limits>

namespace dragtext {

namespace {

// A whole field as a decimal number of the type (an optional sign, digits,
// nothing else).
template <typename T>
bool ReadNumber(std::string_view field, T& out)
{
    if (field.empty())
        return false;
    std::string_view digits = field;
    // from_chars takes a leading minus but no plus, so one plus is removed first; "++5" is
    // refused.
    if (digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+')
        return false;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first non-digit, so "12x" is caught only by comparing the
    // end pointer.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    // For an int field, 2147483648 parses as 64 bits but is refused here instead of wrapping in
    // the cast.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(value);
    return true;
}

} // namespace

std::optional<DragRecord> ParseRecord(std::string_view record)
{
    std::string_view fields[3];
    std::string_view rest = record;
    for (auto& field : fields) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        field = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
    }
    DragRecord out;
    if (!ReadNumber(fields[0], out.source) || !ReadNumber(fields[1], out.id) || !ReadNumber(fields[2], out.index))
        return std::nullopt;
    // A name with a NUL would be cut wherever it is used as a C string.
    if (rest.size() > kMaxName || rest.find('\0') != std::string_view::npos)
        return std::nullopt;
    out.name.assign(rest);
    return out;
}

bool ParseText(std::string_view text, std::vector<DragRecord>& parsed)
{
    parsed.clear();
    if (text.empty() || text.size() > kMaxText)
        return false;
    std::size_t start = 0;
    // With "<=", a trailing "@" yields one more, empty piece, which has no comma and makes the
    // answer false.
    while (start <= text.size()) {
        std::size_t at = text.find('@', start);
        if (at == std::string_view::npos)
            at = text.size();
        std::optional<DragRecord> r = ParseRecord(text.substr(start, at - start));
        if (!r)
            return false;
        parsed.push_back(std::move(*r));
        start = at + 1;
    }
    return true;
}

} // namespace dragtext
