/*
 * Keeps the end systems in memory as a copy of three database tables, one for the servers and one
 * each for their interfaces and routes. Lookups and duplicate checks use the memory list alone, so
 * Load has to run before stored servers can be found, changed or deleted. A save passes through
 * normalising, checking and one transaction that rewrites the server's rows; a delete is also one
 * transaction. The list is touched only once the transaction has succeeded, which keeps both sides
 * equal after a refusal.
 */
#include "outside/worksetstore/CEndSystemStore.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXDes.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netaddrlib/IpMask.h"
#include "outside/worksetstore/StoreTransaction.h"

#include <algorithm>
#include <cctype>

namespace {

// Interfaces and routes are keyed by server and position, and no foreign key ties them to
// end_system, so Write and Delete clear them explicitly. Only the name is required in end_system,
// which lets Save insert a row with nothing else and fill it afterwards.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS end_system (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
    " sub_type INTEGER, snmp_ro TEXT, manage_ip TEXT);"
    "CREATE TABLE IF NOT EXISTS end_system_interface (server_id INTEGER NOT NULL, position INTEGER NOT NULL,"
    " name TEXT, address TEXT, mask TEXT, mac TEXT, PRIMARY KEY (server_id, position));"
    "CREATE TABLE IF NOT EXISTS end_system_route (server_id INTEGER NOT NULL, position INTEGER NOT NULL,"
    " destination TEXT, mask TEXT, gateway TEXT, PRIMARY KEY (server_id, position));";

// Separators are not accepted: "00AABBCCDDEE" passes, while "00:AA:BB:CC:DD:EE" has 17 characters
// and fails. The unsigned char parameter matters because isxdigit is undefined for negative
// values.
bool IsMac(const std::string& mac)
{
    return mac.size() == 12 && std::all_of(mac.begin(), mac.end(), [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

CEndSystemStore::CEndSystemStore(CAdoSqlEx* db) : m_db(db) {}

bool CEndSystemStore::CreateTables(CAdoSqlEx* db)
{
    return db && db->ExecuteScript(kSchema);
}

bool CEndSystemStore::IsValidName(const std::string& name)
{
    // all_of is true for an empty range, so the empty name has to be refused separately.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '.' || c == '-' || c == '_';
    });
}

bool CEndSystemStore::Load()
{
    // The list is emptied first, so a failed load leaves no servers rather than the old ones.
    m_servers.clear();
    if (!m_db)
        return false;
    auto rows = m_db->DoQuery("SELECT id, name, sub_type, snmp_ro, manage_ip FROM end_system ORDER BY id");
    auto interfaces = m_db->DoQuery("SELECT server_id, name, address, mask, mac FROM end_system_interface"
                                    " ORDER BY server_id, position");
    auto routes = m_db->DoQuery("SELECT server_id, destination, mask, gateway FROM end_system_route"
                                " ORDER BY server_id, position");
    // All three results are needed before a row is used; otherwise servers could appear without
    // their interfaces or routes.
    if (!rows || !interfaces || !routes)
        return false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        EndSystem s;
        s.id = rows->GetFieldInt("id");
        s.name = rows->GetFieldString("name");
        s.subType = rows->GetFieldInt("sub_type", kMainType);
        s.snmpRo = QXDes::SimpleDecrypt(rows->GetFieldString("snmp_ro"));
        s.manageIp = rows->GetFieldString("manage_ip");
        m_servers.push_back(std::move(s));
    }
    // The returned pointer goes into m_servers, which is complete by now and does not grow in the
    // loops below. An interface or route row whose server_id matches no server is skipped.
    auto serverOf = [this](int id) -> EndSystem* {
        for (EndSystem& s : m_servers)
            if (s.id == id)
                return &s;
        return nullptr;
    };
    // The query sorts by position within a server, so appending restores the order in which the
    // interfaces were saved.
    for (; !interfaces->IsEOF(); interfaces->MoveNext())
        if (EndSystem* s = serverOf(interfaces->GetFieldInt("server_id")))
            s->interfaces.push_back({interfaces->GetFieldString("name"), interfaces->GetFieldString("address"),
                                     interfaces->GetFieldString("mask"), interfaces->GetFieldString("mac")});
    for (; !routes->IsEOF(); routes->MoveNext())
        if (EndSystem* s = serverOf(routes->GetFieldInt("server_id")))
            s->routes.push_back({routes->GetFieldString("destination"), routes->GetFieldString("mask"),
                                 routes->GetFieldString("gateway")});
    return true;
}

// The pointer refers to an element of m_servers, so do not keep it across Load, Save, Delete or
// Clear.
const EndSystem* CEndSystemStore::Find(const std::string& name) const
{
    for (const EndSystem& s : m_servers)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Stops at the first problem, so the error text names one fault only. The sub type and the
// community are not examined here.
bool CEndSystemStore::Check(const EndSystem& server, std::string& error)
{
    if (!IsValidName(server.name)) {
        error = "The name \"" + server.name + "\" is not a valid device name.";
        return false;
    }
    for (const EndSystemInterface& i : server.interfaces) {
        if (!IpAddress::isValidIpAddress(i.address) || !IpMask::isValidMaskText(i.mask)) {
            error = "The interface \"" + i.name + "\" needs a valid IP address and mask.";
            return false;
        }
        // An empty MAC means none is known and is accepted.
        if (!i.mac.empty() && !IsMac(i.mac)) {
            error = "The MAC address \"" + i.mac + "\" is not 12 hexadecimal digits.";
            return false;
        }
    }
    for (const EndSystemRoute& r : server.routes)
        if (!IpAddress::isValidIpAddress(r.destination) || !IpMask::isValidMaskText(r.mask) ||
            !IpAddress::isValidIpAddress(r.gateway)) {
            error = "The static route to \"" + r.destination + "\" needs a valid destination, mask and gateway.";
            return false;
        }
    if (!server.manageIp.empty() && !IpAddress::isValidIpAddress(server.manageIp)) {
        error = "The management address \"" + server.manageIp + "\" is not a valid IP address.";
        return false;
    }
    return true;
}

// Must run inside a transaction, since it deletes the old interfaces and routes before inserting
// the new ones. The end_system row has to exist already: an update that hits no row counts as
// failure.
bool CEndSystemStore::Write(const EndSystem& s)
{
    std::string community;
    // Enciphering comes before the first statement, so a failure here has changed no row.
    if (!QXDes::Encrypt(s.snmpRo, community))
        return false;
    // The update must hit a row, but the deletes may report 0, as a new server has no interfaces
    // or routes yet.
    if (m_db->Execute("UPDATE end_system SET name = ?, sub_type = ?, snmp_ro = ?, manage_ip = ? WHERE id = ?",
                      {s.name, s.subType, community, s.manageIp, s.id}) <= 0 ||
        m_db->Execute("DELETE FROM end_system_interface WHERE server_id = ?", {s.id}) < 0 ||
        m_db->Execute("DELETE FROM end_system_route WHERE server_id = ?", {s.id}) < 0)
        return false;
    int position = 0;
    for (const EndSystemInterface& i : s.interfaces)
        if (m_db->Execute("INSERT INTO end_system_interface (server_id, position, name, address, mask, mac)"
                          " VALUES (?, ?, ?, ?, ?, ?)",
                          {s.id, position++, i.name, i.address, i.mask, i.mac}) <= 0)
            return false;
    // Routes have their own table and key, so numbering starts again: two interfaces and two
    // routes are stored as 0, 1 and 0, 1.
    position = 0;
    for (const EndSystemRoute& r : s.routes)
        if (m_db->Execute("INSERT INTO end_system_route (server_id, position, destination, mask, gateway)"
                          " VALUES (?, ?, ?, ?, ?)",
                          {s.id, position++, r.destination, r.mask, r.gateway}) <= 0)
            return false;
    return true;
}

int CEndSystemStore::Save(const EndSystem& given, std::string& error)
{
    // A copy is edited so that the upper-case MACs and the new id reach both the database and the
    // list, while the caller's object stays as it was.
    EndSystem server = given;
    for (EndSystemInterface& i : server.interfaces)
        std::transform(i.mac.begin(), i.mac.end(), i.mac.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!Check(server, error))
        return -1;
    const bool added = server.id == 0;
    // Known ids are those in the list, not those in the database.
    if (!added && std::none_of(m_servers.begin(), m_servers.end(), [&](const EndSystem& s) { return s.id == server.id; })) {
        error = "The host does not exist in the workspace.";
        return -1;
    }
    // Comparing ids lets a server keep its own name: saving id 5 under its present name finds id 5
    // and passes. A new server still has id 0 here, so a stored server of that name blocks it.
    if (const EndSystem* other = Find(server.name); other && other->id != server.id) {
        error = "An end system named \"" + server.name + "\" exists already.";
        return -1;
    }
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            if (added) {
                if (m_db->Execute("INSERT INTO end_system (name) VALUES (?)", {server.name}) <= 0)
                    return false;
                // The id must be set before Write, which uses it to find the row just inserted and
                // to key the interfaces and routes.
                server.id = static_cast<int>(m_db->GetLastInsertId());
            }
            return Write(server);
        },
        error);
    if (!ok)
        return -1;
    // Adding may move the vector's storage, which invalidates pointers obtained from Find.
    if (added)
        m_servers.push_back(server);
    else
        for (EndSystem& s : m_servers)
            if (s.id == server.id)
                s = server;
    return server.id;
}

bool CEndSystemStore::Delete(const std::string& name, std::string& error)
{
    const EndSystem* server = Find(name);
    if (!server) {
        error = "The host does not exist in the workspace.";
        return false;
    }
    // The id is copied because erasing from the list below invalidates the server pointer.
    const int id = server->id;
    const bool ok = worksetstore::RunInTransaction(
        m_db,
        [&] {
            // A server without interfaces or routes is normal, so 0 deleted rows is accepted for
            // those; the server's own row must really go, or the whole delete fails.
            return m_db->Execute("DELETE FROM end_system_interface WHERE server_id = ?", {id}) >= 0 &&
                   m_db->Execute("DELETE FROM end_system_route WHERE server_id = ?", {id}) >= 0 &&
                   m_db->Execute("DELETE FROM end_system WHERE id = ?", {id}) > 0;
        },
        error);
    if (ok)
        std::erase_if(m_servers, [&](const EndSystem& s) { return s.id == id; });
    return ok;
}
