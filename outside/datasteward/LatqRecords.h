/*
 * Defines flat records and, for each, a compile-time table saying where every field lies, so that
 * generic code can walk a record without knowing its type. A LatqLayout specialisation supplies
 * LatqField entries, and the Get and Set functions use an entry's offset and width to reach the
 * bytes of a record passed as an untyped pointer. Entry and record must therefore belong together,
 * since nothing checks that they match. Text written through SetTextField or CopyText always ends
 * in a NUL.
 */
#pragma once
// The live-access records: fixed-width character fields (NUL-terminated
// inside their width) and 32-bit integers, in record order. Each record's
// layout (LatqLayout) lists its fields in that order with their column name
// in the server tables, so that texts and tables are written from one list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace datasteward {

// The character widths are multiples of four, so with 4-byte integers no padding falls between the
// fields: Name starts at 4, Type at 36 and IPAddress at 40. Keep the record a plain struct,
// because offsetof and the byte copies below depend on it.
struct LATQ_TelnetProxy {         // a jump box
    std::int32_t ID;
    char Name[32];
    std::int32_t Type;            // 100 marks a jump box
    char IPAddress[16];
    std::int32_t Port;
    std::int32_t Number5;
    char UserName[64];
    char Password[64];
    char Text8[64];
    char Text9[64];
    char Text10[64];
    char Text11[64];
    std::int32_t Number12;
    char Text13[64];
    char Text14[64];
    char Text15[64];
    char Text16[64];
};

struct LATQ_Appliance {           // a proxy server
    std::int32_t ID;
    char Name[32];
    char Description[32];
    char User[16];
    std::int32_t Number;
    std::int32_t Home;
    std::int32_t Flag;
    std::int32_t Modified;
};

struct LATQ_CMDBServer {
    std::int32_t ID;
    char Name[32];
    char Address[16];
    std::int32_t Number3;
    std::int32_t Number4;
    std::int32_t DeviceCount;
};

struct LATQ_TelnetInfo {          // a possible telnet login
    std::int32_t ID;
    char Name[32];
    std::int32_t Group;
    char UserName[32];
    char Password[32];
    std::int32_t Number;
};

struct LATQ_EnablePasswd {
    std::int32_t ID;
    char Text1[32];
    char Text2[32];
    std::int32_t Number;
};

struct LATQ_SnmpRoInfo {
    std::int32_t ID;
    char Community[32];
    std::int32_t Number;
};

// Describes one field. The flag text decides which accessor pair fits: GetTextField and
// SetTextField when true, GetIntField and SetIntField when false.
struct LatqField {
    const char* column;
    bool text;
    std::size_t offset;
    std::size_t width;            // bytes of a text field, NUL included
    bool secret;                  // enciphered in the tables
};

// Declared without a body, so using the layout of a record that has no specialisation fails to
// compile.
template <class R>
struct LatqLayout;

// The member name itself becomes the column name through #f, so renaming a member also renames its
// column. Offset and width come from the compiler and follow a changed array size on their own.
#define DS_INT(R, f) LatqField{#f, false, offsetof(R, f), sizeof(std::int32_t), false}
#define DS_TEXT(R, f) LatqField{#f, true, offsetof(R, f), sizeof(R::f), false}
// For example, Community in LATQ_SnmpRoInfo follows the 4-byte ID and gives column "Community",
// text true, offset 4, width 32, secret true.
#define DS_SECRET(R, f) LatqField{#f, true, offsetof(R, f), sizeof(R::f), true}

template <>
struct LatqLayout<LATQ_TelnetProxy> {
    static constexpr const char* key = "JumpBox:";
    static constexpr const char* table = "latq_telnetproxy";
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_TelnetProxy, ID),       DS_TEXT(LATQ_TelnetProxy, Name),     DS_INT(LATQ_TelnetProxy, Type),
        DS_TEXT(LATQ_TelnetProxy, IPAddress), DS_INT(LATQ_TelnetProxy, Port),    DS_INT(LATQ_TelnetProxy, Number5),
        DS_SECRET(LATQ_TelnetProxy, UserName), DS_SECRET(LATQ_TelnetProxy, Password),
        DS_TEXT(LATQ_TelnetProxy, Text8),   DS_TEXT(LATQ_TelnetProxy, Text9),    DS_TEXT(LATQ_TelnetProxy, Text10),
        DS_TEXT(LATQ_TelnetProxy, Text11),  DS_INT(LATQ_TelnetProxy, Number12),  DS_TEXT(LATQ_TelnetProxy, Text13),
        DS_TEXT(LATQ_TelnetProxy, Text14),  DS_TEXT(LATQ_TelnetProxy, Text15),   DS_TEXT(LATQ_TelnetProxy, Text16)};
    // Equals the number of entries in fields, as in the other layouts here. It is written by hand,
    // so adding a field does not change it.
    static constexpr std::size_t minimum = 17;
};

template <>
struct LatqLayout<LATQ_Appliance> {
    static constexpr const char* key = "ProxyServer:";
    static constexpr const char* table = "latq_appliance";
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_Appliance, ID),     DS_TEXT(LATQ_Appliance, Name), DS_TEXT(LATQ_Appliance, Description),
        DS_TEXT(LATQ_Appliance, User),  DS_INT(LATQ_Appliance, Number), DS_INT(LATQ_Appliance, Home),
        DS_INT(LATQ_Appliance, Flag),   DS_INT(LATQ_Appliance, Modified)};
    static constexpr std::size_t minimum = 8;
};

template <>
struct LatqLayout<LATQ_CMDBServer> {
    static constexpr const char* key = "CMDBServer:";
    static constexpr const char* table = "latq_cmdbserver";
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_CMDBServer, ID),      DS_TEXT(LATQ_CMDBServer, Name),    DS_TEXT(LATQ_CMDBServer, Address),
        DS_INT(LATQ_CMDBServer, Number3), DS_INT(LATQ_CMDBServer, Number4), DS_INT(LATQ_CMDBServer, DeviceCount)};
    static constexpr std::size_t minimum = 6;
};

template <>
struct LatqLayout<LATQ_TelnetInfo> {
    static constexpr const char* key = "TelnetInfo:";
    static constexpr const char* table = "latq_telnetinfo";
    // Only Password is marked secret here, whereas the jump box layout marks UserName as well.
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_TelnetInfo, ID),         DS_TEXT(LATQ_TelnetInfo, Name),       DS_INT(LATQ_TelnetInfo, Group),
        DS_TEXT(LATQ_TelnetInfo, UserName),  DS_SECRET(LATQ_TelnetInfo, Password), DS_INT(LATQ_TelnetInfo, Number)};
    static constexpr std::size_t minimum = 6;
};

template <>
struct LatqLayout<LATQ_EnablePasswd> {
    static constexpr const char* key = "EnablePW:";
    static constexpr const char* table = "latq_enablepasswd";
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_EnablePasswd, ID), DS_SECRET(LATQ_EnablePasswd, Text1), DS_SECRET(LATQ_EnablePasswd, Text2),
        DS_INT(LATQ_EnablePasswd, Number)};
    static constexpr std::size_t minimum = 4;
};

template <>
struct LatqLayout<LATQ_SnmpRoInfo> {
    static constexpr const char* key = "SNMPRO:";
    static constexpr const char* table = "latq_snmproinfo";
    static constexpr LatqField fields[] = {
        DS_INT(LATQ_SnmpRoInfo, ID), DS_SECRET(LATQ_SnmpRoInfo, Community), DS_INT(LATQ_SnmpRoInfo, Number)};
    static constexpr std::size_t minimum = 3;
};

#undef DS_INT
#undef DS_TEXT
#undef DS_SECRET

// Field access by layout entry.
inline std::int32_t GetIntField(const void* record, const LatqField& f)
{
    std::int32_t v;
    // Copying the bytes avoids reading through a cast pointer, which would bring in alignment and
    // aliasing rules. The entry must be an integer one, as its width is not looked at.
    std::memcpy(&v, static_cast<const char*>(record) + f.offset, sizeof v);
    return v;
}
inline void SetIntField(void* record, const LatqField& f, std::int32_t v)
{
    std::memcpy(static_cast<char*>(record) + f.offset, &v, sizeof v);
}
// The text up to its NUL, never past the width.
inline std::string GetTextField(const void* record, const LatqField& f)
{
    const char* p = static_cast<const char*>(record) + f.offset;
    // The bound matters for a field filled without a NUL: the result is then the full width rather
    // than a run into the next field.
    return std::string(p, strnlen(p, f.width));
}
// Copies at most width - 1 bytes and always terminates; returns false when
// the text was cut.
inline bool SetTextField(void* record, const LatqField& f, const std::string& text)
{
    char* p = static_cast<char*>(record) + f.offset;
    // One byte stays free for the NUL. With width 32, a text of 31 bytes is copied whole, while
    // one of 32 is cut to 31 and the result is false.
    const std::size_t n = text.size() < f.width ? text.size() : f.width - 1;
    // Zeroing the whole field supplies the NUL and removes the tail of a longer earlier text.
    std::memset(p, 0, f.width);
    std::memcpy(p, text.data(), n);
    return n == text.size();
}
// A text field by name, for callers that set one field.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text)
{
    // The same cut as in SetTextField, but without telling the caller. N is deduced from the
    // array, so a plain char pointer does not compile here.
    const std::size_t n = text.size() < N ? text.size() : N - 1;
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

} // namespace datasteward
