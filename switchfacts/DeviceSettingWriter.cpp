/*
 * Creates, on first request, the row writers of the two setting tables and keeps them for the life
 * of the object. Each writer is built on a layout of table name, column names and key positions,
 * and the layouts are function-local statics shared by all DeviceSettingWriter objects. A caller
 * asks settings or interfaces for a writer and gets the same one back on later calls.
 */
#include "switchfacts/DeviceSettingWriter.h"

#include <string>
#include <vector>

#include "outside/basekit/CAdoRowWriter.h"

namespace {

const std::vector<std::string>& settingColumns()
{
    // The order must follow SettingColumn, whose values serve as positions in this list. SubType
    // has to stay last, because the shorter layout is cut at it.
    static const std::vector<std::string> columns = {
        "devicename",   "curversion",        "usermodifiedflag", "accessmethod",  "accessability",
        "livestatuas",  "telnetproxyid",     "snmpversion",      "appliceid",     "smarttelnetmethod",
        "backtelnetmethod", "monitormethod", "telnetport",       "sshport",       "manageip",
        "livehostname", "vendor",            "model",            "username",      "userpassword",
        "enablepassword", "loginprompt",     "passwordprompt",   "nonprivilegeprompt", "privilegeprompt",
        "snmpro",       "snmprw",            "keyword",          "proxy",         "devicemode",
        "lasttimestamp", "subtype"};
    return columns;
}

const CAdoRowWriter::Layout& settingLayout(bool withSubtype)
{
    static const CAdoRowWriter::Layout with("devicesetting", settingColumns(), {DeviceSettingWriter::DeviceName});
    // SubType is 31, so this copy takes the first 31 of the 32 names and leaves out subtype alone.
    static const CAdoRowWriter::Layout without(
        "devicesetting",
        std::vector<std::string>(settingColumns().begin(), settingColumns().begin() + DeviceSettingWriter::SubType),
        {DeviceSettingWriter::DeviceName});
    return withSubtype ? with : without;
}

const CAdoRowWriter::Layout& interfaceLayout()
{
    static const CAdoRowWriter::Layout layout(
        "interfacesetting",
        {"devicename", "interfacename", "usermodifiedflag", "livestatus", "mibindex", "bandwidth", "macaddress",
         "lasttimestamp"},
        {DeviceSettingWriter::IfDeviceName, DeviceSettingWriter::IfInterfaceName});
    return layout;
}

} // namespace

DeviceSettingWriter::DeviceSettingWriter() = default;
DeviceSettingWriter::~DeviceSettingWriter() = default;

CAdoRowWriter& DeviceSettingWriter::settings(bool withSubtype)
{
    std::unique_ptr<CAdoRowWriter>& w = withSubtype ? m_withSubtype : m_withoutSubtype;
    if (!w)
        w = std::make_unique<CAdoRowWriter>(settingLayout(withSubtype));
    return *w;
}

CAdoRowWriter& DeviceSettingWriter::interfaces()
{
    if (!m_interfaces)
        m_interfaces = std::make_unique<CAdoRowWriter>(interfaceLayout());
    return *m_interfaces;
}
