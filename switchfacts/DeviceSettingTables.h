#pragma once
// The two tables of access settings in a workspace database: devicesetting
// (one row per device, by "devicename") and interfacesetting (one row per
// device interface, by "devicename" and "interfacename"). The workspace store
// creates them with the database; Create leaves tables that exist alone.
#include "switchfacts/SwitchfactsExport.h"

class CAdoSqlEx;

class SWITCHFACTS_EXPORT DeviceSettingTables {
public:
    static constexpr const char* DeviceTable = "devicesetting";
    static constexpr const char* InterfaceTable = "interfacesetting";

    // Creates the tables and their look-up indexes when missing. False, with
    // the database's reason in QXLastError, when it cannot.
    static bool Create(CAdoSqlEx* db);
};
