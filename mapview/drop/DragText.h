#pragma once
// The drag text that the object browser (and two other writers) put on a
// drag: records joined by "@", each "source,id,index,name" with three
// decimal integers and a name that runs to the end of the record (commas
// included). The text is outside input: it is read within its own length,
// fields are range-checked, and an over-long text or name is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dragtext {

// Longest text and name taken (a host name field holds 255 characters).
constexpr std::size_t kMaxText = 64 * 1024;
constexpr std::size_t kMaxName = 255;

// The writers that add devices.
constexpr int kSourceObjectBrowser = 180;
constexpr int kSourceOther1 = 1025;
constexpr int kSourceOther2 = 6659;

struct DragRecord {
    int source = 0;
    std::int64_t id = 0;
    int index = 0;
    std::string name;
    // The low 32 bits of the id: the map component's identifier.
    std::uint32_t ComponentId() const { return static_cast<std::uint32_t>(id); }
    bool AddsDevice() const
    {
        return source == kSourceObjectBrowser || source == kSourceOther1 || source == kSourceOther2;
    }
};

// One record; nothing when a field is missing, not a number or out of
// range, or the name is too long.
std::optional<DragRecord> ParseRecord(std::string_view record);
// The records of a text, split at "@". parsed receives the records before
// the first one that does not parse; answers false when one did not (or the
// text is empty or too long).
bool ParseText(std::string_view text, std::vector<DragRecord>& parsed);

} // namespace dragtext
