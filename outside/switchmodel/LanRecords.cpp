/*
 * Fills the records from lists of fields in the order their Fields methods give, refusing a wrong
 * count or an empty LAN name.
 */
#include "outside/switchmodel/LanRecords.h"

#include <cstdlib>

namespace {

// The whole text must be a number, so "12x" fails. Empty text needs its own test, since strtol
// stops at the terminator there too.
bool number(const std::string& text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool CLanSwitchRecord::SetFields(const std::vector<std::string>& f)
{
    if (f.size() != 3 || f[0].empty() || f[1].empty())
        return false;
    lan = f[0];
    switchName = f[1];
    manageIp = f[2];
    return true;
}

bool CIp2MacRecord::SetFields(const std::vector<std::string>& f)
{
    if (f.size() != 5 || f[0].empty())
        return false;
    lan = f[0];
    ip = f[1];
    mac = f[2];
    deviceName = f[3];
    portName = f[4];
    return true;
}

bool CL2ConnRecord::SetFields(const std::vector<std::string>& f)
{
    // The count is tested first, which keeps the later index reads in range.
    if (f.size() != 7 || f[0].empty() || !number(f[3], typeA) || !number(f[6], typeB))
        return false;
    lan = f[0];
    deviceA = f[1];
    portA = f[2];
    deviceB = f[4];
    portB = f[5];
    return true;
}
