#pragma once
// The row writers of the access-setting tables, for a caller that writes
// many settings (a sync exchange, a save of every setting): their statements
// are prepared once and their values bound in place for each row. A
// setting's save that is given none makes its own for that save.
#include <memory>
#include <string>

#include "switchfacts/SwitchfactsExport.h"

class CAdoRowWriter;

class SWITCHFACTS_EXPORT DeviceSettingWriter {
public:
    // The columns of devicesetting, in the writers' order.
    enum SettingColumn {
        DeviceName, CurVersion, UserModifiedFlag, AccessMethod, AccessAbility, LiveStatus, TelnetProxyId,
        SnmpVersion, ApplianceId, SmartTelnetMethod, BackTelnetMethod, MonitorMethod, TelnetPort, SshPort,
        ManageIp, LiveHostName, Vendor, Model, UserName, UserPassword, EnablePassword, LoginPrompt, PasswordPrompt,
        NonPrivilegePrompt, PrivilegePrompt, SnmpRO, SnmpRW, Keyword, Proxy, DeviceMode, LastTimestamp,
        SubType   // written only by a save with the subtype
    };
    // The columns of interfacesetting.
    enum InterfaceColumn {
        IfDeviceName, IfInterfaceName, IfUserModifiedFlag, IfLiveStatus, IfMibIndex, IfBandwidth, IfMacAddress,
        IfLastTimestamp
    };

    DeviceSettingWriter();
    ~DeviceSettingWriter();
    DeviceSettingWriter(const DeviceSettingWriter&) = delete;
    DeviceSettingWriter& operator=(const DeviceSettingWriter&) = delete;

    // The writer of devicesetting rows by "devicename", with or without the
    // subtype column.
    CAdoRowWriter& settings(bool withSubtype);
    // The writer of interfacesetting rows by "devicename" and "interfacename".
    CAdoRowWriter& interfaces();

    // The texts a row is written with, kept here so that their buffers serve
    // the next row: the writers view them until the row is written.
    std::string prompts, keywords, modes, now, mac;

private:
    std::unique_ptr<CAdoRowWriter> m_withSubtype;
    std::unique_ptr<CAdoRowWriter> m_withoutSubtype;
    std::unique_ptr<CAdoRowWriter> m_interfaces;
};
