/*
 * Creates the access-setting tables and their look-up indexes with one script, once the database
 * has proved usable, and turns a refusal into a last-error text and false.
 */
#include "switchfacts/DeviceSettingTables.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXLastError.h"

bool DeviceSettingTables::Create(CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db)) {
        QXLastError::SetQXError("the workspace database is not open");
        return false;
    }
    // IF NOT EXISTS lets the script run again on a database that has the tables, but it also means
    // that a column added here does not reach tables made earlier. The table names must equal
    // DeviceTable and InterfaceTable in the header. The indexes are not UNIQUE, so the database
    // itself accepts two rows with one name.
    static const char* const schema =
        "CREATE TABLE IF NOT EXISTS devicesetting ("
        " devicename TEXT, curversion INTEGER, usermodifiedflag INTEGER, accessmethod INTEGER,"
        " accessability INTEGER, livestatuas INTEGER, telnetproxyid INTEGER, snmpversion INTEGER,"
        " appliceid INTEGER, smarttelnetmethod INTEGER, backtelnetmethod INTEGER, monitormethod INTEGER,"
        " telnetport INTEGER, sshport INTEGER, manageip INTEGER, livehostname TEXT, vendor TEXT, model TEXT,"
        " username TEXT, userpassword TEXT, enablepassword TEXT, loginprompt TEXT, passwordprompt TEXT,"
        " nonprivilegeprompt TEXT, privilegeprompt TEXT, snmpro TEXT, snmprw TEXT, keyword TEXT, proxy TEXT,"
        " devicemode TEXT, subtype INTEGER, lasttimestamp TEXT);"
        "CREATE INDEX IF NOT EXISTS devicesetting_by_name ON devicesetting (devicename);"
        "CREATE TABLE IF NOT EXISTS interfacesetting ("
        " devicename TEXT, interfacename TEXT, usermodifiedflag INTEGER, livestatus INTEGER, mibindex INTEGER,"
        " bandwidth INTEGER, macaddress TEXT, lasttimestamp TEXT);"
        "CREATE INDEX IF NOT EXISTS interfacesetting_by_name ON interfacesetting (devicename, interfacename);";
    if (!db->ExecuteScript(schema)) {
        QXLastError::SetQXError("cannot create the access-setting tables: " + db->GetLastError());
        return false;
    }
    return true;
}
