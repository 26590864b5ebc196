#pragma once
// A 48-bit MAC address. Reads the common texts: "0011.2233.4455",
// "00:11:22:33:44:55", "00-11-22-33-44-55" (one or two hex digits a group)
// and "001122334455"; hex digits in either case.
#include <array>
#include <cstdint>
#include <string>

class MacAddress {
public:
    // Text forms for TextForm.
    enum Form {
        DottedForm = 0, // "0011.2233.4455"
        ColonForm = 1,  // "00:11:22:33:44:55"
        DashForm = 2,   // "00-11-22-33-44-55"
        UpperDashForm = 3, // "00-11-22-33-44-55" in capitals
        PlainForm = 4,  // "001122334455" in capitals: what stored files and CSV columns carry
    };

    MacAddress() = default; // zero
    explicit MacAddress(const std::array<std::uint8_t, 6>& bytes) : m_bytes(bytes) {}
    // An unreadable text gives the zero address; use Parse to tell.
    explicit MacAddress(const std::string& text);

    // False leaves `out` unchanged.
    static bool Parse(const std::string& text, MacAddress& out);

    // Unknown forms write PlainForm.
    std::string TextForm(int form) const;
    bool IsZero() const;
    const std::array<std::uint8_t, 6>& Bytes() const { return m_bytes; }

    bool operator==(const MacAddress& o) const { return m_bytes == o.m_bytes; }
    bool operator!=(const MacAddress& o) const { return m_bytes != o.m_bytes; }
    bool operator<(const MacAddress& o) const { return m_bytes < o.m_bytes; }

private:
    std::array<std::uint8_t, 6> m_bytes{};
};
