#pragma once
// One SNMP session to one agent (Net-SNMP's single-session API): gets of
// named object identifiers and walks below one. Blocking, with the time
// limit of its property; run it on a worker thread. A session is used by
// one thread at a time; sessions on other threads are independent.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "outside/netsense/SnmpProperty.h"

class CSnmpSession {
public:
    CSnmpSession(std::string address, SnmpProperty property);
    ~CSnmpSession();
    CSnmpSession(const CSnmpSession&) = delete;
    CSnmpSession& operator=(const CSnmpSession&) = delete;

    // Dotted numeric identifiers ("1.3.6.1.2.1.1.5.0"). Values as text
    // (strings as they are, numbers in decimal, addresses dotted). False
    // with the reason when the agent does not answer in time or refuses;
    // an identifier the agent does not have is left out of values.
    bool Get(const std::vector<std::string>& oids, std::map<std::string, std::string>& values);
    // Every (identifier, value) below root, in the agent's order, at most
    // maxRows of them.
    bool Walk(const std::string& root, std::vector<std::pair<std::string, std::string>>& rows,
              std::size_t maxRows = 20000);

    const std::string& GetLastError() const { return m_error; }

private:
    bool Open();

    std::string m_address;
    SnmpProperty m_property;
    void* m_session = nullptr;
    std::string m_error;
};
