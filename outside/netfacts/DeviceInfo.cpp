/*
 * Holds the out-of-line members of the device record; the two SNMP communities are replaced
 * together, so passing an empty text clears one.
 */
#include "outside/netfacts/DeviceInfo.h"

namespace netfacts {

DeviceInfo::DeviceInfo(std::string name, int deviceType, int typeCode)
    : m_name(std::move(name)), m_deviceType(deviceType), m_typeCode(typeCode)
{
}

DeviceInfo::~DeviceInfo() = default;

void DeviceInfo::setSnmpCommunities(const std::string& ro, const std::string& rw)
{
    m_snmpRo = ro;
    m_snmpRw = rw;
}

} // namespace netfacts
