/*
 * Reads values from an SNMP agent through net-snmp's single-session interface, either a set of
 * identifiers at once (Get) or a whole subtree step by step (Walk). Both open the session on first
 * use, turn the dotted text into numeric identifiers with ParseOid, send through Exchange, and
 * convert the answer back with OidText and ValueText. The session handle is kept between calls and
 * closed by the destructor. Each Get or Walk clears the error text at its start, so it describes
 * the latest call.
 */
#include "outside/netsense/CSnmpSession.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <log4cpp/Category.hh>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("netsense.snmp");
}

void InitOnce()
{
    // The library's settings are global to the process, so they are made once, however many
    // sessions are opened and from whichever thread.
    static std::once_flag once;
    std::call_once(once, []() {
        // No MIB files are read: identifiers are numeric, and the agent's
        // values are printed from their types.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
        netsnmp_set_mib_directory("");
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        // No MIB modules either (an unset MIBS names the library's default list).
        ::setenv("MIBS", "", 0);
        // Comes last because the library acts on the options and the environment during
        // initialisation. The 0 passed to setenv keeps a MIBS value that is already set.
        init_snmp("ferranox");
    });
}

std::string OidText(const oid* name, size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        if (i)
            text += '.';
        text += std::to_string(name[i]);
    }
    return text;
}

std::string ValueText(const netsnmp_variable_list* v)
{
    switch (v->type) {
    case ASN_OCTET_STR: return std::string(reinterpret_cast<const char*>(v->val.string), v->val_len);
    case ASN_INTEGER: return std::to_string(*v->val.integer);
    // These types are unsigned 32-bit numbers held in a signed long. The mask keeps the low 32
    // bits, so a stored -1 prints as 4294967295.
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER: return std::to_string(static_cast<unsigned long>(*v->val.integer) & 0xFFFFFFFFul);
    case ASN_COUNTER64: {
        // The library delivers the counter in two 32-bit halves: high 1 and low 5 give 4294967301.
        const unsigned long long c = (static_cast<unsigned long long>(v->val.counter64->high) << 32) |
                                     v->val.counter64->low;
        return std::to_string(c);
    }
    case ASN_IPADDRESS:
        if (v->val_len == 4) {
            const unsigned char* b = v->val.string;
            return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
                   std::to_string(b[3]);
        }
        return {};
    // val_len counts bytes, while OidText wants the number of identifier parts.
    case ASN_OBJECT_ID: return OidText(v->val.objid, v->val_len / sizeof(oid));
    default: return {};
    }
}

bool ParseOid(const std::string& text, oid* out, size_t& length)
{
    // length comes in as the capacity of out and goes back as the number of parts written.
    size_t max = length;
    length = 0;
    size_t i = 0;
    // A leading dot is optional: ".1.3" and "1.3" give the same identifier.
    if (!text.empty() && text[0] == '.')
        ++i;
    while (i < text.size()) {
        if (length == max)
            return false;
        size_t next = 0;
        unsigned long v = 0;
        try {
            // stoul throws when no number starts here, as at the second dot of "1..3", or when the
            // number is too large; both refuse the text.
            v = std::stoul(text.substr(i), &next);
        } catch (...) {
            return false;
        }
        if (next == 0)
            return false;
        out[length++] = v;
        i += next;
        if (i < text.size()) {
            if (text[i] != '.')
                return false;
            ++i;
        }
    }
    // Empty text and a lone dot hold no parts and are refused.
    return length > 0;
}

} // namespace

CSnmpSession::CSnmpSession(std::string address, SnmpProperty property)
    : m_address(std::move(address)), m_property(std::move(property))
{
}

CSnmpSession::~CSnmpSession()
{
    if (m_session)
        snmp_sess_close(m_session);
}

bool CSnmpSession::Open()
{
    // Get and Walk call this each time; an open session is reused.
    if (m_session)
        return true;
    InitOnce();
    netsnmp_session s;
    snmp_sess_init(&s);
    // A named local, so that the buffer peername points to lives until snmp_sess_open has
    // returned.
    const std::string peer = "udp:" + m_address + ":" + std::to_string(m_property.port);
    s.peername = const_cast<char*>(peer.c_str());
    // Version 0 selects SNMPv1, any other value v2c.
    s.version = m_property.version == 0 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
    s.community = reinterpret_cast<u_char*>(const_cast<char*>(m_property.readCommunity.c_str()));
    s.community_len = m_property.readCommunity.size();
    // The library counts in microseconds: 2000 ms becomes 2000000.
    s.timeout = static_cast<long>(m_property.timeoutMs) * 1000;
    s.retries = m_property.retries;
    m_session = snmp_sess_open(&s);
    if (!m_session) {
        m_error = "The SNMP session to " + m_address + " cannot be opened.";
        Log().warn("%s", m_error.c_str());
        return false;
    }
    return true;
}

namespace {

// One request; false with the reason in error. The response is freed by the caller.
bool Exchange(void* session, netsnmp_pdu* request, netsnmp_pdu*& response, const std::string& address,
              std::string& error)
{
    response = nullptr;
    // The library takes over the request here, whatever the outcome, so the callers free only the
    // response.
    const int status = snmp_sess_synch_response(session, request, &response);
    if (status == STAT_TIMEOUT) {
        error = "The SNMP agent at " + address + " did not answer in time.";
        return false;
    }
    if (status != STAT_SUCCESS || !response) {
        error = "The SNMP request to " + address + " failed.";
        return false;
    }
    // An SNMPv1 agent reports a missing object, or the end of its tree, as "no such name". That is
    // let through, so that Walk can end normally on it.
    if (response->errstat != SNMP_ERR_NOERROR && response->errstat != SNMP_ERR_NOSUCHNAME) {
        error = std::string("The SNMP agent at ") + address + " refused the request: " +
                snmp_errstring(static_cast<int>(response->errstat));
        return false;
    }
    return true;
}

} // namespace

bool CSnmpSession::Get(const std::vector<std::string>& oids, std::map<std::string, std::string>& values)
{
    m_error.clear();
    if (!Open())
        return false;
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    for (const std::string& text : oids) {
        oid name[MAX_OID_LEN];
        size_t length = MAX_OID_LEN;
        if (!ParseOid(text, name, length)) {
            // The request has not been sent yet, so it must be freed here.
            snmp_free_pdu(pdu);
            m_error = "'" + text + "' is not an object identifier.";
            return false;
        }
        snmp_add_null_var(pdu, name, length);
    }
    netsnmp_pdu* response = nullptr;
    const bool ok = Exchange(m_session, pdu, response, m_address, m_error);
    if (ok) {
        for (netsnmp_variable_list* v = response->variables; v; v = v->next_variable) {
            // Objects the agent lacks get no entry in values, so the caller tells them by their
            // absence. The map is not cleared first; earlier entries stay unless the same
            // identifier is answered again.
            if (v->type == SNMP_NOSUCHOBJECT || v->type == SNMP_NOSUCHINSTANCE || v->type == SNMP_ENDOFMIBVIEW ||
                v->type == ASN_NULL)
                continue;
            // Keys are written without a leading dot, even when the request had one.
            values[OidText(v->name, v->name_length)] = ValueText(v);
        }
    } else {
        Log().info("%s", m_error.c_str());
    }
    // A refused request also comes back with a response, so it is freed on failure too.
    if (response)
        snmp_free_pdu(response);
    return ok;
}

bool CSnmpSession::Walk(const std::string& root, std::vector<std::pair<std::string, std::string>>& rows,
                        std::size_t maxRows)
{
    m_error.clear();
    if (!Open())
        return false;
    oid rootName[MAX_OID_LEN];
    size_t rootLength = MAX_OID_LEN;
    if (!ParseOid(root, rootName, rootLength)) {
        m_error = "'" + root + "' is not an object identifier.";
        return false;
    }
    oid name[MAX_OID_LEN];
    std::memcpy(name, rootName, rootLength * sizeof(oid));
    size_t length = rootLength;
    // Rows already in the vector count towards maxRows. Reaching the limit ends the walk with
    // success, and rows read before a failed request stay in the vector.
    while (rows.size() < maxRows) {
        netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GETNEXT);
        snmp_add_null_var(pdu, name, length);
        netsnmp_pdu* response = nullptr;
        if (!Exchange(m_session, pdu, response, m_address, m_error)) {
            if (response)
                snmp_free_pdu(response);
            Log().info("%s", m_error.c_str());
            return false;
        }
        const netsnmp_variable_list* v = response->variables;
        const bool inside = v && v->type != SNMP_ENDOFMIBVIEW && v->type != SNMP_NOSUCHOBJECT &&
                            v->type != SNMP_NOSUCHINSTANCE && response->errstat == SNMP_ERR_NOERROR &&
                            v->name_length > rootLength &&
                            std::memcmp(v->name, rootName, rootLength * sizeof(oid)) == 0 &&
                            snmp_oid_compare(v->name, v->name_length, name, length) > 0;
        if (inside) {
            rows.emplace_back(OidText(v->name, v->name_length), ValueText(v));
            // Copied because v points into the response, which is freed below; the next request
            // continues from this name.
            std::memcpy(name, v->name, v->name_length * sizeof(oid));
            length = v->name_length;
        }
        snmp_free_pdu(response);
        if (!inside)
            break;
    }
    return true;
}
