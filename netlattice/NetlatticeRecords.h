/*
 * Fixed-size records that are laid directly over rows of the tables, plus the helpers that move
 * text in and out of their char fields. A row is fetched as raw bytes and cast to the matching
 * struct, so there is no parsing step and each member is read at its offset. Text goes in through
 * SetText and comes out through GetText as a std::string copy, while integers are used in place.
 * The static_asserts at the end check the layout at build time, so an edit that moves a checked
 * member stops the build.
 */
#pragma once
// The records of the store's tables as they lie in the table database. The
// layouts are a format shared with every program that opens these tables:
// offsets and widths must not change. A text field of width N holds at most
// N-1 characters and a NUL; SetText cuts and pads.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/LocalTime.h"

// N is deduced from the array, so the limit follows the field's declared width: "abcdef" put into
// a char[4] is stored as "abc" and a NUL. The text must not point into the same field, because the
// field is zeroed before the copy.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text)
{
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    // Zeroing the whole field supplies the NUL and also clears the tail of a longer earlier text,
    // which would otherwise stay in the stored row.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

template <std::size_t N>
std::string GetText(const char (&field)[N])
{
    // The length search stops at N, so a field filled to the last byte without a NUL gives N
    // characters and the read stays inside the field.
    return std::string(field, strnlen(field, N));
}

// Table 201 of database 2: one row per router, firewall and layer-2 switch.
struct LATQ_Router {
    int32_t ID;
    // Explicit padding: int32_t and char members need no gap here, so without it Hostname would
    // start at offset 4 and not at 8.
    char pad0[4];
    char Hostname[64];
    char Alias[32];
    char Description[32];
    char FileName[64];
    int32_t Type;                // 2 router, 2002 firewall, 2060 layer-2 switch
    char Vendor[32];
    char Model[32];
    char ExtText8[8];
    int32_t AccessMethod;
    int32_t LiveAccessible;
    int32_t LiveStatus;
    char pad1[4];
    // Sixteen bytes fit the longest dotted address exactly: 15 characters and the NUL.
    char ManageIPAddress[16];
    char ManageIPMask[16];
    char UserName[32];
    char Password[40];
    char EnablePassword[40];
    char LoginPrompt[16];
    char PasswordPrompt[16];
    // Only three characters fit here and in the next field; SetText drops the rest.
    char PrivilegePrompt[4];
    char NonPrivilegePrompt[4];
    int32_t TelnetProxyID;
    char SnmpROString[16];
    char SnmpRWString[16];
    int32_t ExtNumber;
    char pad2[4];
    int32_t ApplianceID;
    char ExtText20[20];
    int32_t Source;              // 1 from the network model, 2 added by hand; 4 hidden
    // Must take 16 bytes, since 548 + 16 = 564 is the offset asserted for Modified.
    platform::SYSTEMTIME TimeStamp;
    int32_t Modified;
    char ExtText16[16];
    char Keyword[16];
    // Fills the row from offset 600 to its full 840 bytes.
    char pad3[240];
};

// Key and Command together select a row; the lookups compare both without regard to case and take
// the first match.
struct SYSTEM_CommandPattern {
    int32_t ID;
    char Key[32];
    char Command[32];
    char RegExp[128];
    char SampleFile[36];
};

struct SYSTEM_TelnetInfo {
    int32_t ID;
    char Name[32];
    int32_t Group;
    char UserName[32];
    char Password[32];
    int32_t Flag;                // 1 in rows the store adds
};

struct SYSTEM_SnmpCommunity {
    int32_t ID;
    char ReadCommunity[16];
    char WriteCommunity[16];
    char pad[4];
};

struct SYSTEM_EnablePasswd {
    int32_t ID;
    char Password[68];
};

struct SYSTEM_Account {
    int32_t ID;
    char UserName[16];
    char Password[72];
};

struct SYSTEM_Appliance {
    int32_t ID;
    char Name[32];
    char Description[32];
    char UserName[16];
    int32_t Number;
    int32_t Home;
    int32_t Flag;                // 1 for the home row
    int32_t Changed;
};

struct SYSTEM_TelnetProxy {
    int32_t ID;
    char Name[32];
    int32_t Kind;                // 100 jump box
    char rest[132];
};

// The number is stored without the common prefix, so "9" stands for "1.3.6.1.4.1.9". It is also
// matched as the beginning of a longer identifier to find the vendor.
struct SYSTEM_VendorOID {
    int32_t ID;
    char Vendor[64];
    char EnterpriseNumber[20];   // below "1.3.6.1.4.1."
};

// Unlike the vendor number, ObjectID must equal the whole remainder of an identifier to name a
// model.
struct SYSTEM_ModelOID {
    int32_t ID;
    char Model[64];
    char ObjectID[20];           // below "1.3.6.1.4.1."
};

// In both formulas a "$" marks an identifier written without the common prefix; the prefix is put
// in when the formula is read, so the 127 characters available here hold the short form.
struct SYSTEM_DeviceSpec {
    int32_t ID;
    char Vendor[64];
    char Model[64];
    int32_t TypeKey;
    char CpuFormula[128];
    char MemoryFormula[128];
    char ShowRunCommand[20];
};

// The sizes matter as much as the offsets: a record of another size would no longer match the rows
// it is cast onto.
static_assert(sizeof(LATQ_Router) == 840);
static_assert(offsetof(LATQ_Router, Hostname) == 8 && offsetof(LATQ_Router, Alias) == 72);
static_assert(offsetof(LATQ_Router, Description) == 104 && offsetof(LATQ_Router, FileName) == 136);
static_assert(offsetof(LATQ_Router, Type) == 200 && offsetof(LATQ_Router, Vendor) == 204);
static_assert(offsetof(LATQ_Router, Model) == 236 && offsetof(LATQ_Router, ExtText8) == 268);
static_assert(offsetof(LATQ_Router, AccessMethod) == 276 && offsetof(LATQ_Router, LiveAccessible) == 280);
static_assert(offsetof(LATQ_Router, LiveStatus) == 284 && offsetof(LATQ_Router, ManageIPAddress) == 292);
static_assert(offsetof(LATQ_Router, ManageIPMask) == 308 && offsetof(LATQ_Router, UserName) == 324);
static_assert(offsetof(LATQ_Router, Password) == 356 && offsetof(LATQ_Router, EnablePassword) == 396);
static_assert(offsetof(LATQ_Router, LoginPrompt) == 436 && offsetof(LATQ_Router, PasswordPrompt) == 452);
static_assert(offsetof(LATQ_Router, PrivilegePrompt) == 468 && offsetof(LATQ_Router, NonPrivilegePrompt) == 472);
static_assert(offsetof(LATQ_Router, TelnetProxyID) == 476 && offsetof(LATQ_Router, SnmpROString) == 480);
static_assert(offsetof(LATQ_Router, SnmpRWString) == 496 && offsetof(LATQ_Router, ExtNumber) == 512);
static_assert(offsetof(LATQ_Router, ApplianceID) == 520 && offsetof(LATQ_Router, ExtText20) == 524);
static_assert(offsetof(LATQ_Router, Source) == 544 && offsetof(LATQ_Router, TimeStamp) == 548);
static_assert(offsetof(LATQ_Router, Modified) == 564 && offsetof(LATQ_Router, ExtText16) == 568);
static_assert(offsetof(LATQ_Router, Keyword) == 584);
static_assert(sizeof(SYSTEM_CommandPattern) == 232 && offsetof(SYSTEM_CommandPattern, RegExp) == 68 &&
              offsetof(SYSTEM_CommandPattern, SampleFile) == 196);
static_assert(sizeof(SYSTEM_TelnetInfo) == 108 && offsetof(SYSTEM_TelnetInfo, Group) == 36 &&
              offsetof(SYSTEM_TelnetInfo, Password) == 72 && offsetof(SYSTEM_TelnetInfo, Flag) == 104);
static_assert(sizeof(SYSTEM_SnmpCommunity) == 40 && offsetof(SYSTEM_SnmpCommunity, WriteCommunity) == 20);
static_assert(sizeof(SYSTEM_EnablePasswd) == 72);
static_assert(sizeof(SYSTEM_Account) == 92 && offsetof(SYSTEM_Account, Password) == 20);
static_assert(sizeof(SYSTEM_Appliance) == 100 && offsetof(SYSTEM_Appliance, UserName) == 68 &&
              offsetof(SYSTEM_Appliance, Number) == 84 && offsetof(SYSTEM_Appliance, Flag) == 92 &&
              offsetof(SYSTEM_Appliance, Changed) == 96);
static_assert(sizeof(SYSTEM_TelnetProxy) == 172 && offsetof(SYSTEM_TelnetProxy, Kind) == 36);
static_assert(sizeof(SYSTEM_VendorOID) == 88 && offsetof(SYSTEM_VendorOID, EnterpriseNumber) == 68);
static_assert(sizeof(SYSTEM_ModelOID) == 88 && offsetof(SYSTEM_ModelOID, ObjectID) == 68);
static_assert(sizeof(SYSTEM_DeviceSpec) == 412 && offsetof(SYSTEM_DeviceSpec, TypeKey) == 132 &&
              offsetof(SYSTEM_DeviceSpec, CpuFormula) == 136 && offsetof(SYSTEM_DeviceSpec, MemoryFormula) == 264 &&
              offsetof(SYSTEM_DeviceSpec, ShowRunCommand) == 392);
