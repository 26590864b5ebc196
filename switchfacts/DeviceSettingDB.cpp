// The access setting's rows in the workspace database: devicesetting and
// interfacesetting. Names only ever reach a statement as bound values.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoRowReader.h"
#include "outside/basekit/CAdoRowWriter.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXLastError.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/DeviceSettingWriter.h"

namespace {

// Records the reason as the last error and returns false, so a failing method can end with "return
// fail(...)". writeAll later reads that same text back through QXLastError.
bool fail(const std::string& reason)
{
    QXLastError::SetQXError(reason);
    return false;
}

// A database that is passed in takes precedence; null means the one of the current baseline. The
// result can still be null, when there is no current baseline or it has no database, so callers
// test it before use.
CAdoSqlEx* orWorkspaceDB(CAdoSqlEx* db)
{
    if (db)
        return GetValidAdoDB(db);
    QXBaselineInfo* info = GetCurrBaselineInfo();
    return info ? info->GetAdoDB() : nullptr;
}

// The local time to the second, made once a second for the rows written
// in it.
void nowText(std::string& out)
{
    // Both values belong to one thread, so no lock is needed. The start value of -1 differs from
    // the present time, so the first call in a thread makes the text.
    thread_local std::time_t second = -1;
    thread_local std::string text;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != second) {
        const SYSTEMTIME t = platform::GetLocalTime();
        char made[64];
        // The parts are not padded with zeros: 5 March 2024, 09:07:02 becomes "2024-3-5 9:7:2".
        // Such texts therefore do not sort in time order as strings.
        std::snprintf(made, sizeof made, "%u-%u-%u %u:%u:%u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                      t.wSecond);
        text = made;
        second = now;
    }
    // Copies the text into the caller's string, which stays valid and unchanged when a later call
    // remakes the cached one.
    out.assign(text);
}

SYSTEMTIME fromDate(const CAdoDate& d)
{
    // Zeroed first, so that the members not set below hold 0 and not leftover memory.
    SYSTEMTIME t{};
    t.wYear = static_cast<std::uint16_t>(d.year);
    t.wMonth = static_cast<std::uint16_t>(d.month);
    t.wDay = static_cast<std::uint16_t>(d.day);
    t.wHour = static_cast<std::uint16_t>(d.hour);
    t.wMinute = static_cast<std::uint16_t>(d.minute);
    t.wSecond = static_cast<std::uint16_t>(d.second);
    return t;
}

// The stored date of a row, when the column holds one.
bool rowDate(const CAdoRecordSet& rs, const char* column, SYSTEMTIME& out)
{
    CAdoDate d;
    // An empty column counts as no date, not as an error. out is left untouched whenever false is
    // returned, so the caller's earlier date survives.
    if (rs.GetFieldString(column).empty() || !rs.TryGetFieldDate(column, d))
        return false;
    out = fromDate(d);
    return true;
}

bool rowDate(const CAdoRowReader& row, const char* column, SYSTEMTIME& out)
{
    const CAdoValue v = row.GetFieldValue(column);
    CAdoDate d;
    // A value that is not text, such as a number or a null, is treated as no date before any
    // parsing is tried.
    if (v.GetType() != CAdoValue::Type::Text || v.GetText().empty() || !CAdoDate::Parse(v.GetText(), d))
        return false;
    out = fromDate(d);
    return true;
}

// A text column into its field, reusing the field's buffer where the row can.
void readText(const CAdoRecordSet& rs, const char* column, std::string& out)
{
    out = rs.GetFieldString(column);
}

void readText(const CAdoRowReader& row, const char* column, std::string& out)
{
    row.GetFieldString(column, out);
}

// Runs head + "?,?,..." + tail for the names, many at a time, and passes
// each row to take. False on a database error.
bool rowsOfNames(CAdoSqlEx* db, const char* head, const char* tail, const std::vector<std::string>& names,
                 const std::function<void(const CAdoRowReader&)>& take)
{
    // Bounds the number of bound values in one statement. 1200 names run as three statements of
    // 500, 500 and 200; an empty list runs none and counts as success.
    constexpr std::size_t kAtOnce = 500;
    for (std::size_t from = 0; from < names.size(); from += kAtOnce) {
        const std::size_t count = std::min(kAtOnce, names.size() - from);
        std::string sql = head;
        // The first mark goes without a comma, so three names give "?,?,?". There must be exactly
        // as many marks as values in params below.
        for (std::size_t i = 0; i < count; ++i)
            sql += i ? ",?" : "?";
        sql += tail;
        const std::vector<CAdoValue> params(names.begin() + static_cast<std::ptrdiff_t>(from),
                                            names.begin() + static_cast<std::ptrdiff_t>(from + count));
        // take has no way to stop the reading; the callback returns true after each row. When a
        // later batch fails, rows of the earlier batches have already been passed on.
        if (!db->ForEachRow(sql, params, [&take](const CAdoRowReader& row) {
                take(row);
                return true;
            }))
            return false;
    }
    return true;
}

} // namespace

bool DeviceSetting::saveToDB(CAdoSqlEx* db, bool force, bool withSubtype, DeviceSettingWriter* writer)
{
    return writeAll(db, force, withSubtype, RowWrite::Save, writer);
}

// Returns 1 when written, 0 when the tables already hold a row for this name, and -1 on other
// failures. With checked set a plain insert is used; without it, the insert itself finds out
// whether the row is there, and writeRow reports that through present.
int DeviceSetting::saveNewToDB(CAdoSqlEx* db, bool withSubtype, bool checked, DeviceSettingWriter* writer)
{
    bool present = false;
    if (writeAll(db, true, withSubtype, checked ? RowWrite::Insert : RowWrite::InsertUnlessPresent, writer, &present))
        return 1;
    return present ? 0 : -1;
}

bool DeviceSetting::writeAll(CAdoSqlEx* db, bool force, bool withSubtype, RowWrite how, DeviceSettingWriter* writer,
                             bool* present)
{
    db = orWorkspaceDB(db);
    if (!db || !m_owner)
        return fail("the workspace database is not open");
    // A caller that saves many settings can pass one writer to share between them; otherwise a
    // local one serves this call.
    DeviceSettingWriter own;
    DeviceSettingWriter& w = writer ? *writer : own;
    // One row alone is written atomically by its one statement.
    if (interfaceSettings.empty())
        return writeRow(db, force, withSubtype, how, w, present);
    // The row and the interfaces go in together or not at all; a failure
    // leaves the change marks as they were, so the next save tries again.
    const bool wasChanged = changed;
    // The marks are kept by position in the map's order. The restoring loop below walks the same
    // map, so no interface may be added or removed in between.
    std::vector<bool> wasModified;
    wasModified.reserve(interfaceSettings.size());
    for (const auto& [n, s] : interfaceSettings)
        wasModified.push_back(s->ifModified);
    // A savepoint, unlike a plain BEGIN, can also be set inside a transaction that the caller has
    // already opened.
    if (db->Execute("SAVEPOINT devsetting_save") < 0)
        return fail("cannot write the setting of \"" + hostName + "\": " + db->GetLastError());
    const bool row = writeRow(db, force, withSubtype, how, w, present);
    const std::string rowError = row ? std::string() : QXLastError::GetQXError()->GetStr();
    bool interfaces = row;
    // Skipped entirely when the row failed, and stopped at the first interface that fails. Both
    // kinds of insert count as new here, so the interfaces try an insert before an update.
    for (auto it = interfaceSettings.begin(); interfaces && it != interfaceSettings.end(); ++it)
        interfaces = writeInterface(db, it->second.get(), force, how != RowWrite::Save, w);
    if (row && interfaces) {
        // If the release itself fails, nothing is final yet, so control falls through to the
        // rollback below with that error set.
        if (db->Execute("RELEASE devsetting_save") >= 0)
            return true;
        QXLastError::SetQXError("cannot write the setting of \"" + hostName + "\": " + db->GetLastError());
    }
    // Copied before the rollback statements run, so that whatever they do to the last error cannot
    // hide the real cause.
    const std::string reason = QXLastError::GetQXError()->GetStr();
    // ROLLBACK TO undoes the writes but leaves the savepoint standing; the RELEASE after it
    // removes the savepoint, so the name is free for the next save.
    db->Execute("ROLLBACK TO devsetting_save");
    db->Execute("RELEASE devsetting_save");
    // writeRow and writeInterface clear the marks as soon as their own statement succeeds. Once
    // those rows are rolled back the marks must return, or the next unforced save would skip them.
    changed = wasChanged;
    std::size_t i = 0;
    for (const auto& [n, s] : interfaceSettings)
        s->ifModified = wasModified[i++];
    return fail(rowError.empty() ? reason : rowError);
}

// Writes the device row without its interfaces. Unlike saveToDB it does not fall back to the
// workspace database when db is null.
bool DeviceSetting::saveDevSettingToDB(CAdoSqlEx* db, bool force, bool withSubtype)
{
    DeviceSettingWriter writer;
    return writeRow(db, force, withSubtype, RowWrite::Save, writer);
}

bool DeviceSetting::writeRow(CAdoSqlEx* db, bool force, bool withSubtype, RowWrite how, DeviceSettingWriter& writer,
                             bool* present)
{
    if (!m_owner || !GetValidAdoDB(db))
        return fail("the workspace database is not open");
    // An unchanged setting is a success without any statement, unless force is set.
    if (!changed && !force)
        return true;
    // Each secret is enciphered only when its kept cipher text no longer holds.
    const std::string* secrets[SecretCount];
    // All four are fetched before any column is set, so a missing key ends the save with nothing
    // written. The pointers are used further down, so the kept cipher texts must not be remade
    // before the row is written.
    for (int i = 0; i < SecretCount; ++i) {
        secrets[i] = keptCipherText(static_cast<Secret>(i));
        if (!secrets[i])
            return fail("cannot encipher the secrets of \"" + hostName + "\" (no key)");
    }
    // The texts made for the row live in the writer until it is written:
    // the row writer views them.
    std::string& prompts = writer.prompts;
    // Two prompts share one column: "Password:" and "Enable:" are stored as "Password:&&&Enable:".
    // loadSettingFields hands the joined text to applyPasswordPrompts.
    prompts.assign(passwordPrompt).append("&&&").append(enablePasswordPrompt);
    std::string& keywords = writer.keywords;
    // The SNMP port travels in the keyword column: keyword "core" with port 161 is stored as
    // "core&&&161". Both parts are written even when the keyword is empty.
    keywords.assign(keyword).append("&&&").append(std::to_string(snmpPort));
    std::string& modes = writer.modes;
    // appendDeviceModes adds to the string, and a shared writer still holds the modes of the
    // previous device, so it must be emptied first.
    modes.clear();
    appendDeviceModes(modes);
    std::string& now = writer.now;
    nowText(now);
    using C = DeviceSettingWriter;
    // The same withSubtype must decide both the choice of row writer here and the setting of the
    // SubType column below.
    CAdoRowWriter& w = writer.settings(withSubtype);
    w.Set(C::DeviceName, std::string_view(hostName));
    w.Set(C::CurVersion, curVersion);
    w.Set(C::UserModifiedFlag, userSetBits);
    w.Set(C::AccessMethod, accessMethod);
    w.Set(C::AccessAbility, accessAbility);
    w.Set(C::LiveStatus, liveStatus);
    w.Set(C::TelnetProxyId, telnetProxyId);
    w.Set(C::SnmpVersion, snmpVersion);
    w.Set(C::ApplianceId, applianceWord);
    w.Set(C::SmartTelnetMethod, smartTelnetMethod);
    w.Set(C::BackTelnetMethod, backTelnetMethod);
    w.Set(C::MonitorMethod, monitorMethod);
    w.Set(C::TelnetPort, telnetPort);
    w.Set(C::SshPort, sshPort);
    // The address is stored as a signed number, so 0xC0A80101 goes in as -1062731519. Loading
    // narrows it to 32 unsigned bits, which gives the same address back.
    w.Set(C::ManageIp, static_cast<int>(manageIp.value()));
    w.Set(C::LiveHostName, std::string_view(liveHostName));
    w.Set(C::Vendor, std::string_view(vendor));
    w.Set(C::Model, std::string_view(model));
    w.Set(C::UserName, std::string_view(userName));
    // The indexes follow the Secret order: user password, enable password, read community, write
    // community. The column list in loadSettingFields must keep the same order, or secrets would
    // change places on loading.
    w.Set(C::UserPassword, std::string_view(*secrets[0]));
    w.Set(C::EnablePassword, std::string_view(*secrets[1]));
    w.Set(C::LoginPrompt, std::string_view(loginPrompt));
    w.Set(C::PasswordPrompt, std::string_view(prompts));
    w.Set(C::NonPrivilegePrompt, std::string_view(nonPrivilegePrompt));
    w.Set(C::PrivilegePrompt, std::string_view(privilegePrompt));
    w.Set(C::SnmpRO, std::string_view(*secrets[2]));
    w.Set(C::SnmpRW, std::string_view(*secrets[3]));
    w.Set(C::Keyword, std::string_view(keywords));
    w.Set(C::Proxy, std::string_view(proxy));
    w.Set(C::DeviceMode, std::string_view(modes));
    w.Set(C::LastTimestamp, std::string_view(now));
    if (withSubtype)
        w.Set(C::SubType, type);
    if (how != RowWrite::Save) {
        // The result has three cases: 0 means a row of this name is there already, a negative
        // number is a database error, and a positive one means the row went in.
        const int inserted = w.Insert(db, how == RowWrite::InsertUnlessPresent);
        if (inserted == 0) {
            // Set in this case alone, so that saveNewToDB can tell an existing row from a real
            // failure although both return false.
            if (present)
                *present = true;
            return fail("the tables hold a setting of \"" + hostName + "\" already");
        }
        if (inserted < 0)
            return fail("cannot write the setting of \"" + hostName + "\": " + w.GetLastError());
    } else if (!w.Save(db)) {
        return fail("cannot write the setting of \"" + hostName + "\": " + w.GetLastError());
    }
    // Cleared after the statement has succeeded, so a failed write is tried again by the next
    // save. Inside writeAll the mark may still be put back.
    changed = false;
    return true;
}

// Interfaces are written one by one without a savepoint, as updates or inserts through Save, and
// the first failure ends the loop.
bool DeviceSetting::saveAllInterfaceToDB(CAdoSqlEx* db, bool force, DeviceSettingWriter* writer)
{
    db = orWorkspaceDB(db);
    if (!db)
        return fail("the workspace database is not open");
    DeviceSettingWriter own;
    DeviceSettingWriter& w = writer ? *writer : own;
    for (const auto& [n, s] : interfaceSettings)
        if (!writeInterface(db, s.get(), force, false, w))
            return false;
    return true;
}

bool DeviceSetting::saveIfSettingToDB(CAdoSqlEx* db, InterfaceSetting* setting, bool force)
{
    DeviceSettingWriter writer;
    return writeInterface(db, setting, force, false, writer);
}

// Shared by the single and the whole save. asNew says that the device is being stored for the
// first time, so an insert is tried first. Clears ifModified on success; the caller restores it if
// it rolls back.
bool DeviceSetting::writeInterface(CAdoSqlEx* db, InterfaceSetting* setting, bool force, bool asNew,
                                   DeviceSettingWriter& writer)
{
    if (!GetValidAdoDB(db) || !setting)
        return fail("no database or no interface to write");
    if (!setting->ifModified && !force)
        return true;
    // The texts live in the writer because the row writer keeps views of them until the statement
    // has run.
    std::string& mac = writer.mac;
    mac = setting->macAddress.TextForm(4);
    std::string& now = writer.now;
    nowText(now);
    using C = DeviceSettingWriter;
    CAdoRowWriter& w = writer.interfaces();
    w.Set(C::IfDeviceName, std::string_view(hostName));
    w.Set(C::IfInterfaceName, std::string_view(setting->name));
    w.Set(C::IfUserModifiedFlag, static_cast<int>(setting->userModifiedFlags));
    w.Set(C::IfLiveStatus, setting->liveStatus);
    w.Set(C::IfMibIndex, setting->mibIndex);
    w.Set(C::IfBandwidth, setting->bandwidth);
    w.Set(C::IfMacAddress, std::string_view(mac));
    w.Set(C::IfLastTimestamp, std::string_view(now));
    // A new device's interface may still have a row of an earlier device
    // of its name: that row is updated instead.
    const int inserted = asNew ? w.Insert(db, true) : 0;
    if (inserted < 0 || (inserted == 0 && !w.Save(db)))
        return fail("cannot write interface \"" + setting->name + "\" of \"" + hostName + "\": " + w.GetLastError());
    setting->ifModified = false;
    return true;
}

bool DeviceSetting::saveIfSettingToDB(CAdoSqlEx* db, const char* ifName, bool force)
{
    if (!GetValidAdoDB(db) || !ifName)
        return false;
    if (InterfaceSetting* s = findInterface(ifName))
        saveIfSettingToDB(db, s, force);
    return true;
}

// The database comes first; when there is none, or it gives no usable setting, the result is that
// of load.
bool DeviceSetting::loadFromDB(CAdoSqlEx* db)
{
    db = orWorkspaceDB(db);
    if (db) {
        // Interfaces are read before the device row, so a date in the device row has the last word
        // on lastModified.
        loadIfSettings(db);
        if (loadDevSettingFromDB(db)) {
            // A zero management address marks a stored setting that was never completed, so the
            // rest is filled in from the device's information.
            if (manageIp.isZero()) {
                // Complete from the device, without replacing a community that
                // the user set.
                const std::string ro = snmpRO, rw = snmpRW;
                const auto bits = static_cast<std::uint32_t>(userSetBits);
                initialByDevInfo();
                if ((bits & UserSetSnmpRO) && !ro.empty())
                    snmpRO = ro;
                if ((bits & UserSetSnmpRW) && !rw.empty())
                    snmpRW = rw;
            }
            return true;
        }
    }
    return load(nullptr, false, false);
}

bool DeviceSetting::loadDevSettingFromDB(CAdoSqlEx* db)
{
    if (!m_owner || !GetValidAdoDB(db))
        return fail("the workspace database is not open");
    // A setting already read from the store is not read again, so later edits in memory are not
    // overwritten by a second call.
    if (loadedFromStore)
        return true;
    // The row is read as the query gives it, without a copy.
    bool found = false, applied = false;
    // found and applied separate the outcomes: a failed query, no row, and a row that could not be
    // applied. The callback returns true even when applying fails, so read speaks for the database
    // alone.
    const bool read = db->ForEachRow("SELECT * FROM devicesetting WHERE devicename=? LIMIT 1", {m_owner->name},
                                     [&](const CAdoRowReader& row) {
                                         found = true;
                                         applied = loadSettingFields(row);
                                         return true;
                                     });
    if (!read)
        return fail("cannot read the setting of \"" + m_owner->name + "\": " + db->GetLastError());
    if (!found)
        return fail("the database holds no setting of \"" + m_owner->name + "\"");
    // loadSettingFields has already set the error naming the column that failed, so it is not
    // replaced here.
    if (!applied)
        return false;
    loadedFromStore = true;
    return true;
}

// Applies the row the record set stands on, without moving it. Neither this nor
// loadDevSettingFromRow sets loadedFromStore, so a later loadDevSettingFromDB still queries.
bool DeviceSetting::loadDevSettingFromRecord(CAdoRecordSet& rs)
{
    if (rs.IsEOF())
        return fail("no row to read the setting from");
    return loadSettingFields(rs);
}

bool DeviceSetting::loadDevSettingFromRow(const CAdoRowReader& row)
{
    return loadSettingFields(row);
}

// One body for both row kinds; the readText and rowDate overloads hide their differences. A column
// added here needs its counterpart in writeRow.
template <class Row>
bool DeviceSetting::loadSettingFields(const Row& rs)
{
    // The secrets first: a row whose secrets cannot be deciphered is not applied.
    std::string clear[SecretCount], cipher[SecretCount];
    const char* columns[SecretCount] = {"userpassword", "enablepassword", "snmpro", "snmprw"};
    // Everything goes into local strings first, so a failure at the fourth secret leaves the
    // setting exactly as it was, including the first three.
    for (int i = 0; i < SecretCount; ++i) {
        readText(rs, columns[i], cipher[i]);
        if (!QXDes::Decrypt(cipher[i], clear[i]))
            return fail("the " + std::string(columns[i]) + " of \"" + rs.GetFieldString("devicename") +
                        "\" cannot be deciphered");
    }
    // The rest in the table's column order, which the row reader finds fastest.
    readText(rs, "devicename", hostName);
    // A version of 0, which is also the default for a column without a value, is taken as the
    // current version.
    const int version = rs.GetFieldInt("curversion", 0);
    curVersion = version == 0 ? CurrentVersion : version;
    userSetBits = rs.GetFieldInt("usermodifiedflag");
    accessMethod = rs.GetFieldInt("accessmethod");
    accessAbility = rs.GetFieldInt("accessability");
    liveStatus = rs.GetFieldInt("livestatuas");
    telnetProxyId = rs.GetFieldInt("telnetproxyid");
    snmpVersion = rs.GetFieldInt("snmpversion");
    // Read as 64 bits and then narrowed, so the word may be stored signed or unsigned: 4294967295
    // and -1 both give -1.
    applianceWord = static_cast<std::int32_t>(rs.GetFieldInt64("appliceid"));
    smartTelnetMethod = rs.GetFieldInt("smarttelnetmethod");
    backTelnetMethod = rs.GetFieldInt("backtelnetmethod");
    monitorMethod = rs.GetFieldInt("monitormethod");
    telnetPort = rs.GetFieldInt("telnetport");
    sshPort = rs.GetFieldInt("sshport");
    manageIp = IpAddress(static_cast<std::uint32_t>(rs.GetFieldInt64("manageip")));
    readText(rs, "livehostname", liveHostName);
    readText(rs, "vendor", vendor);
    readText(rs, "model", model);
    readText(rs, "username", userName);
    // The clear texts were checked above and are not needed again, so they are moved instead of
    // copied.
    password = std::move(clear[0]);
    enablePassword = std::move(clear[1]);
    readText(rs, "loginprompt", loginPrompt);
    applyPasswordPrompts(rs.GetFieldString("passwordprompt"));
    readText(rs, "nonprivilegeprompt", nonPrivilegePrompt);
    readText(rs, "privilegeprompt", privilegePrompt);
    snmpRO = std::move(clear[2]);
    snmpRW = std::move(clear[3]);
    applyKeywordString(rs.GetFieldString("keyword"));
    readText(rs, "proxy", proxy);
    loadDeviceMode(std::string_view(rs.GetFieldString("devicemode")));
    SYSTEMTIME when{};
    // Without a readable date the earlier lastModified stays.
    if (rowDate(rs, "lasttimestamp", when))
        lastModified = when;
    // Done after the clear fields are filled, so each cipher text is kept beside the value it
    // stands for. writeRow can then store an unchanged secret without enciphering it anew.
    for (int i = 0; i < SecretCount; ++i)
        keepCipher(static_cast<Secret>(i), std::move(cipher[i]));
    return true;
}

// Merges the stored rows into interfaceSettings: interfaces without a row stay as they are. No
// rows at all is a success.
bool DeviceSetting::loadIfSettings(CAdoSqlEx* db)
{
    if (!m_owner || !GetValidAdoDB(db))
        return fail("the workspace database is not open");
    const bool read = db->ForEachRow("SELECT * FROM interfacesetting WHERE devicename=?", {hostName},
                                     [this](const CAdoRowReader& row) {
                                         applyInterfaceRow(row);
                                         return true;
                                     });
    if (!read)
        return fail("cannot read the interfaces of \"" + hostName + "\": " + db->GetLastError());
    return true;
}

void DeviceSetting::applyInterfaceRow(const CAdoRecordSet& rs)
{
    applyInterfaceFields(rs);
}

void DeviceSetting::applyInterfaceRow(const CAdoRowReader& row)
{
    applyInterfaceFields(row);
}

template <class Row>
void DeviceSetting::applyInterfaceFields(const Row& rs)
{
    // The name is the key of the interface, so a row without one cannot be placed and is skipped.
    const std::string ifName = rs.GetFieldString("interfacename");
    if (ifName.empty())
        return;
    bool isNew = false;
    // An interface already known is updated in place, so pointers to it held elsewhere see the new
    // values.
    InterfaceSetting& s = interfaceFor(ifName, isNew);
    // Going through signed char accepts both forms of a flag byte: 200 and -56 each end as 200.
    s.userModifiedFlags = static_cast<std::uint8_t>(static_cast<signed char>(rs.GetFieldInt("usermodifiedflag")));
    s.liveStatus = rs.GetFieldInt("livestatus");
    s.mibIndex = rs.GetFieldInt("mibindex");
    s.bandwidth = rs.GetFieldInt("bandwidth");
    const std::string mac = rs.GetFieldString("macaddress");
    s.macAddress = mac.empty() ? MacAddress() : MacAddress(mac);
    // The interface now matches its row, so the next unforced save skips it.
    s.ifModified = false;
    SYSTEMTIME when{};
    // The date goes to the device setting, not the interface; with several dated rows the last one
    // read stays.
    if (rowDate(rs, "lasttimestamp", when))
        lastModified = when;
}

// Loads the interfaces of many settings with few statements instead of one per device. The
// pointers must not be null.
bool DeviceSetting::loadIfSettingsOf(CAdoSqlEx* db, const std::vector<DeviceSetting*>& settings)
{
    if (!GetValidAdoDB(db))
        return fail("the workspace database is not open");
    std::unordered_map<std::string, std::vector<DeviceSetting*>> byName;
    std::vector<std::string> names;
    for (DeviceSetting* s : settings) {
        std::vector<DeviceSetting*>& same = byName[s->hostName];
        // A name is queried once however many settings share it: for hosts A, B, A the list is A,
        // B, and each row of A goes to both settings. Repeats in the list could bring the same row
        // again in another batch.
        if (same.empty())
            names.push_back(s->hostName);
        same.push_back(s);
    }
    const bool read = rowsOfNames(db, "SELECT * FROM interfacesetting WHERE devicename IN (",
                                  ") ORDER BY devicename, interfacename", names, [&byName](const CAdoRowReader& rs) {
                                      const auto it = byName.find(rs.GetFieldString("devicename"));
                                      // The name from the row must equal a key exactly; a row that
                                      // does not is passed over.
                                      if (it != byName.end())
                                          for (DeviceSetting* s : it->second)
                                              s->applyInterfaceRow(rs);
                                  });
    // fail returns false, so this yields the result of the read and sets the error when it failed.
    return read || fail("cannot read the interfaces of the settings: " + db->GetLastError());
}

// False covers a missing row as well as an unusable database or a failed query, and no error text
// is set here.
bool DeviceSetting::isExistDeviceSettingInDB(CAdoSqlEx* db, const std::string& deviceName)
{
    if (!GetValidAdoDB(db) || deviceName.empty())
        return false;
    auto rs = db->DoQuery("SELECT 1 FROM devicesetting WHERE devicename=? LIMIT 1", {deviceName});
    return rs && !rs->IsEOF();
}

// Adds the names found to stored without emptying it first, so a caller can gather several lists
// in one set. After a failure it may already hold names from earlier batches.
bool DeviceSetting::storedNames(CAdoSqlEx* db, const std::vector<std::string>& names,
                                std::unordered_set<std::string>& stored)
{
    if (!GetValidAdoDB(db))
        return fail("the workspace database is not open");
    const bool read = rowsOfNames(db, "SELECT devicename FROM devicesetting WHERE devicename IN (", ")", names,
                                  [&stored](const CAdoRowReader& rs) { stored.insert(rs.GetFieldString("devicename")); });
    if (!read)
        return fail("cannot read which settings are stored: " + db->GetLastError());
    return true;
}

// Gives the stored subtype without loading the setting. The result is -1 when the database is
// unusable, the name is empty, the query fails, no row exists or the column holds no number.
int DeviceSetting::getTypeFromDB(CAdoSqlEx* db, const std::string& deviceName)
{
    if (!GetValidAdoDB(db) || deviceName.empty())
        return -1;
    auto rs = db->DoQuery("SELECT subtype FROM devicesetting WHERE devicename=? LIMIT 1", {deviceName});
    int value = -1;
    if (!rs || rs->IsEOF() || !rs->TryGetFieldInt("subtype", value))
        return -1;
    return value;
}
