/*
 * Translates the sync library's records to and from fixed-size rows of the object store's system
 * tables. The public overloads only choose a row type and table number; shared templates find the
 * table, check its record size and convert with ToRow or FromRow. Records laid out like their rows
 * are copied as bytes, while jump boxes and SNMP communities are converted field by field. A table
 * that is missing or of another record size yields an empty list, identifier 0 or false. Telnet
 * proxy rows of other kinds are left alone by both reading and clearing.
 */
#include "app/NetlatticeClientTables.h"

#include <cstddef>
#include <cstring>

#include <log4cpp/Category.hh>

#include "netlattice/Netlattice.h"
#include "netlattice/NetlatticeRecords.h"

using namespace datasteward;

namespace {

constexpr unsigned kTelnetInfo = 102;
constexpr unsigned kSnmpCommunity = 103;
constexpr unsigned kEnablePasswd = 104;
constexpr unsigned kAppliance = 109;
constexpr unsigned kTelnetProxy = 110;
// The Kind value that marks a proxy row as a jump box: ToRow writes it and Read filters on it.
constexpr int kJumpBox = 100;

// A text field copied into a narrower or wider one: cut, NUL-terminated.
template <std::size_t N, std::size_t M>
void CopyField(char (&to)[N], const char (&from)[M])
{
    // strnlen stops at M, so a source that fills its array without a terminator is not read past
    // its end.
    SetText(to, std::string_view(from, strnlen(from, M)));
}

// Writes text into a fixed slot of a raw row. A slot of 16 bytes keeps at most 15 characters;
// zeroing it first supplies the terminator and clears the rest. The width must be at least 1, or
// width - 1 wraps round.
void PutText(char* at, std::size_t width, const char* text, std::size_t textWidth)
{
    const std::size_t n = std::min(strnlen(text, textWidth), width - 1);
    std::memset(at, 0, width);
    std::memcpy(at, text, n);
}

// The reverse of PutText: the slot's width bounds the read and the target's width bounds the copy,
// less one byte for the terminator.
void GetText(char* to, std::size_t toWidth, const char* at, std::size_t width)
{
    const std::size_t n = std::min(strnlen(at, width), toWidth - 1);
    std::memset(to, 0, toWidth);
    std::memcpy(to, at, n);
}

// Copied bytewise, so the offset needs no int alignment and no int pointer is formed into the raw
// row.
void PutInt(char* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }
std::int32_t GetInt(const char* at)
{
    std::int32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The jump box's fields in the telnet proxy row, after ID, name and kind.
namespace proxy {
// Each offset is the one before plus that field's width: 40 + 16 = 56, 56 + 4 = 60, 60 + 4 = 64,
// 64 + 32 = 96, 96 + 40 = 136, 136 + 4 = 140. The last text ends at 172, which the row must be
// able to hold. The widths are repeated as literals in ToRow and FromRow, so all three places
// change together.
constexpr std::size_t kAddress = 40, kPort = 56, kNumber5 = 60, kUser = 64, kPassword = 96, kNumber12 = 136,
                      kText8 = 140;
}

void ToRow(const LATQ_TelnetProxy& r, SYSTEM_TelnetProxy& row)
{
    char* raw = reinterpret_cast<char*>(&row);
    // UpdateRow passes the stored row itself, so on an update, too, bytes that no field below
    // covers become zero.
    std::memset(raw, 0, sizeof row);
    row.ID = r.ID;
    CopyField(row.Name, r.Name);
    // The record's own Type is not consulted; a fixed kind ensures that Read finds the row again.
    row.Kind = kJumpBox;
    PutText(raw + proxy::kAddress, 16, r.IPAddress, sizeof r.IPAddress);
    PutInt(raw + proxy::kPort, r.Port);
    PutInt(raw + proxy::kNumber5, r.Number5);
    PutText(raw + proxy::kUser, 32, r.UserName, sizeof r.UserName);
    PutText(raw + proxy::kPassword, 40, r.Password, sizeof r.Password);
    PutInt(raw + proxy::kNumber12, r.Number12);
    PutText(raw + proxy::kText8, 32, r.Text8, sizeof r.Text8);
}

// Proxy servers, logins and enable passwords lie in the store's rows with the
// sync records' own layout: the same fields at the same offsets.
static_assert(sizeof(LATQ_Appliance) == sizeof(SYSTEM_Appliance) &&
              offsetof(LATQ_Appliance, User) == offsetof(SYSTEM_Appliance, UserName) &&
              offsetof(LATQ_Appliance, Modified) == offsetof(SYSTEM_Appliance, Changed));
// The byte copies below are right only while both layouts agree, so a field moved on one side
// stops the build here.
static_assert(sizeof(LATQ_TelnetInfo) == sizeof(SYSTEM_TelnetInfo) &&
              offsetof(LATQ_TelnetInfo, Password) == offsetof(SYSTEM_TelnetInfo, Password) &&
              offsetof(LATQ_TelnetInfo, Number) == offsetof(SYSTEM_TelnetInfo, Flag));
// The enable password row's one wide field holds the record's two passwords
// and its number (the store's definition names them).
static_assert(sizeof(LATQ_EnablePasswd) == sizeof(SYSTEM_EnablePasswd));

// The general case, a byte copy. The non-template overloads for jump boxes and SNMP communities
// win over it, provided they are declared before InsertRow and UpdateRow.
template <class R, class Row>
void ToRow(const R& r, Row& row)
{
    static_assert(sizeof(R) == sizeof(Row));
    std::memcpy(&row, &r, sizeof row);
}

template <class R, class Row>
R FromRow(const Row& row)
{
    static_assert(sizeof(R) == sizeof(Row));
    R r{};
    std::memcpy(&r, &row, sizeof r);
    return r;
}

// A specialisation rather than an overload, because ReadRows names the result type explicitly. It
// reads the offsets that ToRow writes; record fields without a place in the row keep their initial
// value.
template <>
LATQ_TelnetProxy FromRow<LATQ_TelnetProxy>(const SYSTEM_TelnetProxy& row)
{
    const char* raw = reinterpret_cast<const char*>(&row);
    LATQ_TelnetProxy r{};
    r.ID = row.ID;
    CopyField(r.Name, row.Name);
    r.Type = row.Kind;
    GetText(r.IPAddress, sizeof r.IPAddress, raw + proxy::kAddress, 16);
    r.Port = GetInt(raw + proxy::kPort);
    r.Number5 = GetInt(raw + proxy::kNumber5);
    GetText(r.UserName, sizeof r.UserName, raw + proxy::kUser, 32);
    GetText(r.Password, sizeof r.Password, raw + proxy::kPassword, 40);
    r.Number12 = GetInt(raw + proxy::kNumber12);
    GetText(r.Text8, sizeof r.Text8, raw + proxy::kText8, 32);
    return r;
}

// A possible read community is a row's read community; its write community
// stays empty, the record's number is not kept.
void ToRow(const LATQ_SnmpRoInfo& r, SYSTEM_SnmpCommunity& row)
{
    std::memset(&row, 0, sizeof row);
    row.ID = r.ID;
    CopyField(row.ReadCommunity, r.Community);
}

template <>
LATQ_SnmpRoInfo FromRow<LATQ_SnmpRoInfo>(const SYSTEM_SnmpCommunity& row)
{
    LATQ_SnmpRoInfo r{};
    r.ID = row.ID;
    CopyField(r.Community, row.ReadCommunity);
    return r;
}

// Callers cast raw row pointers to Row, so a table whose record size differs is refused just like
// a missing one.
template <class Row>
bool Table(Netlattice& store, unsigned id, CRtTable& table)
{
    CRtDataBase db;
    return store.FindTable(id, db, table) && table.GetRecordSize() == static_cast<int>(sizeof(Row));
}

template <class Row, class R, class Keep>
void ReadRows(Netlattice& store, unsigned id, std::vector<R>& out, Keep keep)
{
    // Cleared before the lookup, so a missing table gives an empty result and not the caller's old
    // content.
    out.clear();
    CRtTable table;
    if (!Table<Row>(store, id, table))
        return;
    for (int i = 0; i < table.GetRecordCount(); ++i) {
        const Row* row = reinterpret_cast<const Row*>(table.GetAt(i));
        if (row && keep(*row))
            out.push_back(FromRow<R>(*row));
    }
}

template <class Row, class R>
int InsertRow(Netlattice& store, unsigned id, const R& record)
{
    CRtTable table;
    if (!Table<Row>(store, id, table))
        return 0;
    // Left uninitialised because each ToRow fills the whole row, by a full copy or by zeroing it
    // first.
    Row row;
    ToRow(record, row);
    const int given = table.Insert(&row, 0);   // writes its identifier into the row
    // Folds negative results into 0, leaving callers a single failure value.
    return given > 0 ? given : 0;
}

template <class Row, class R>
bool UpdateRow(Netlattice& store, unsigned id, const R& record)
{
    CRtTable table;
    if (!Table<Row>(store, id, table))
        return false;
    // Points into the table, so the conversion overwrites the stored row in place. An unknown
    // identifier changes nothing and returns false.
    Row* stored = reinterpret_cast<Row*>(table.FindIDExclusive(record.ID));
    if (!stored)
        return false;
    ToRow(record, *stored);
    // The row was written through a pointer, behind the table's back, so the change has to be
    // reported explicitly.
    table.SetModified();
    return true;
}


} // namespace

void NetlatticeClientTables::Read(std::vector<LATQ_TelnetProxy>& out) const
{
    ReadRows<SYSTEM_TelnetProxy>(m_store, kTelnetProxy, out,
                                 [](const SYSTEM_TelnetProxy& row) { return row.Kind == kJumpBox; });
}

void NetlatticeClientTables::Read(std::vector<LATQ_Appliance>& out) const
{
    ReadRows<SYSTEM_Appliance>(m_store, kAppliance, out, [](const SYSTEM_Appliance&) { return true; });
}

void NetlatticeClientTables::Read(std::vector<LATQ_TelnetInfo>& out) const
{
    ReadRows<SYSTEM_TelnetInfo>(m_store, kTelnetInfo, out, [](const SYSTEM_TelnetInfo&) { return true; });
}

void NetlatticeClientTables::Read(std::vector<LATQ_EnablePasswd>& out) const
{
    ReadRows<SYSTEM_EnablePasswd>(m_store, kEnablePasswd, out, [](const SYSTEM_EnablePasswd&) { return true; });
}

void NetlatticeClientTables::Read(std::vector<LATQ_SnmpRoInfo>& out) const
{
    // A row may carry no read community; it would come out as a blank entry, so it is skipped.
    ReadRows<SYSTEM_SnmpCommunity>(m_store, kSnmpCommunity, out,
                                   [](const SYSTEM_SnmpCommunity& row) { return row.ReadCommunity[0] != 0; });
}

// With room for 15 characters and a terminator, length 15 passes and length 16 returns 0 with a
// warning. Without this test CopyField would shorten the text and store a different community.
int NetlatticeClientTables::Insert(const LATQ_SnmpRoInfo& r)
{
    // A community the row cannot hold whole is refused, not cut.
    if (strnlen(r.Community, sizeof r.Community) >= sizeof(SYSTEM_SnmpCommunity::ReadCommunity)) {
        log4cpp::Category::getInstance("netlattice")
            .warn("An SNMP read community of more than %zu characters is not kept in the store",
                  sizeof(SYSTEM_SnmpCommunity::ReadCommunity) - 1);
        return 0;
    }
    return InsertRow<SYSTEM_SnmpCommunity>(m_store, kSnmpCommunity, r);
}

// The new identifier is written into a temporary row, not into the const record, so the caller
// needs the returned value for a later Update.
int NetlatticeClientTables::Insert(const LATQ_TelnetProxy& r) { return InsertRow<SYSTEM_TelnetProxy>(m_store, kTelnetProxy, r); }
int NetlatticeClientTables::Insert(const LATQ_Appliance& r) { return InsertRow<SYSTEM_Appliance>(m_store, kAppliance, r); }
int NetlatticeClientTables::Insert(const LATQ_TelnetInfo& r) { return InsertRow<SYSTEM_TelnetInfo>(m_store, kTelnetInfo, r); }
int NetlatticeClientTables::Insert(const LATQ_EnablePasswd& r) { return InsertRow<SYSTEM_EnablePasswd>(m_store, kEnablePasswd, r); }
// Update matches on the record's ID and replaces the row's whole content, so the record must be
// complete and not just hold the changed fields.
bool NetlatticeClientTables::Update(const LATQ_TelnetProxy& r) { return UpdateRow<SYSTEM_TelnetProxy>(m_store, kTelnetProxy, r); }
bool NetlatticeClientTables::Update(const LATQ_Appliance& r) { return UpdateRow<SYSTEM_Appliance>(m_store, kAppliance, r); }
bool NetlatticeClientTables::Update(const LATQ_TelnetInfo& r) { return UpdateRow<SYSTEM_TelnetInfo>(m_store, kTelnetInfo, r); }
bool NetlatticeClientTables::Update(const LATQ_EnablePasswd& r) { return UpdateRow<SYSTEM_EnablePasswd>(m_store, kEnablePasswd, r); }

// Jump boxes share their table with other kinds and are therefore deleted one by one. Their
// identifiers are collected first, so no deletion disturbs a running index.
void NetlatticeClientTables::Clear()
{
    std::vector<LATQ_TelnetProxy> boxes;
    Read(boxes);
    CRtTable table;
    if (Table<SYSTEM_TelnetProxy>(m_store, kTelnetProxy, table))
        for (const LATQ_TelnetProxy& b : boxes)
            table.Delete(b.ID);
    // These tables are emptied entirely, including community rows that Read skips for lack of a
    // read community. No row is interpreted, so the record size is not checked.
    for (unsigned id : {kAppliance, kTelnetInfo, kEnablePasswd, kSnmpCommunity}) {
        CRtDataBase db;
        if (m_store.FindTable(id, db, table))
            table.DeleteAllRecord();
    }
}
