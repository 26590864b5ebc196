/*
 * Converts 64-bit identifiers to and from decimal and hex text and generates new ones. Both
 * TryParse functions go through parseWith, which treats overflow and trailing characters as
 * failure; Parse and ParseHex turn a failure into the unset identifier. GenerateGuid joins a
 * process-wide host id, held in an atomic, with a time-based sequence guarded by a mutex.
 */
#include "outside/basekit/QXGuid2.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <sodium.h>

namespace {

std::atomic<int> g_hostId{0};

constexpr int kHostShift = 55;
// The low 55 bits hold the sequence. A host id of at most 255 fills bits 55 to 62, so the sign bit
// stays clear and the identifier stays positive.
constexpr std::int64_t kLowMask = (std::int64_t{1} << kHostShift) - 1;

bool parseWith(const std::string& text, int base, std::int64_t& out)
{
    if (text.empty() || text.size() > 32)
        return false;
    const char* p = text.c_str();
    if (*p == ' ' || *p == '\t' || *p == '+')
        return false;
    errno = 0;
    char* end = nullptr;
    if (base == 16) {
        // strtoull would accept a minus sign and negate the value, so "-1" would read as the
        // largest number.
        if (*p == '-')
            return false;
        const unsigned long long u = std::strtoull(p, &end, 16);
        if (errno == ERANGE || end == p || *end != '\0')
            return false;
        // The full 64-bit range is allowed, so "ffffffffffffffff" gives -1 and the output of
        // ToStringHex reads back unchanged.
        out = static_cast<std::int64_t>(u);
        return true;
    }
    const long long v = std::strtoll(p, &end, 10);
    if (errno == ERANGE || end == p || *end != '\0')
        return false;
    out = v;
    return true;
}

} // namespace

std::string QXGuid2::ToString(int) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, m_value);
    return buf;
}

std::string QXGuid2::ToStringHex() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, static_cast<std::uint64_t>(m_value));
    return buf;
}

bool QXGuid2::TryParse(const std::string& text, QXGuid2& out, int)
{
    std::int64_t v = 0;
    if (!parseWith(text, 10, v))
        return false;
    out = QXGuid2(v);
    return true;
}

bool QXGuid2::TryParseHex(const std::string& text, QXGuid2& out)
{
    std::string t = text;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        t = t.substr(2);
    // Counted after the prefix is gone: "0x" plus sixteen digits passes, while seventeen digits
    // fail even when leading zeros keep the value in range.
    if (t.size() > 16)
        return false;
    std::int64_t v = 0;
    if (!parseWith(t, 16, v))
        return false;
    out = QXGuid2(v);
    return true;
}

QXGuid2 QXGuid2::Parse(const std::string& text, int intType)
{
    QXGuid2 g;
    return TryParse(text, g, intType) ? g : QXGuid2();
}

QXGuid2 QXGuid2::ParseHex(const std::string& text)
{
    QXGuid2 g;
    return TryParseHex(text, g) ? g : QXGuid2();
}

int QXGuid2::GetHostID()
{
    return g_hostId.load();
}

bool QXGuid2::SetHostID(int hostId)
{
    if (hostId < 1 || hostId > 255)
        return false;
    g_hostId.store(hostId);
    return true;
}

QXGuid2 QXGuid2::GenerateGuid()
{
    if (g_hostId.load() <= 0) {
        int expected = 0;
        const int picked = static_cast<int>(randombytes_uniform(255)) + 1;
        // The pick is stored only while the id is still 0, so threads arriving together all use
        // the first one stored.
        g_hostId.compare_exchange_strong(expected, picked);
    }
    // Below the host id: milliseconds since 2020 shifted by 12 bits, so up to
    // 4096 identifiers per millisecond keep time order; a counter carries on
    // when they run out or the clock steps back.
    static std::mutex lock;
    static std::int64_t last = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() - 1577836800000LL;
    std::int64_t low = ((ms > 0 ? ms : 0) << 12) & kLowMask;
    {
        std::lock_guard<std::mutex> g(lock);
        // At 1000 ms the sequence starts at 1000 << 12 = 4096000; a second call in the same
        // millisecond gets 4096001.
        if (low <= last)
            low = last + 1;
        last = low & kLowMask;
        low = last;
    }
    if (low == 0)
        low = 1;
    return QXGuid2((static_cast<std::int64_t>(g_hostId.load()) << kHostShift) | low);
}
