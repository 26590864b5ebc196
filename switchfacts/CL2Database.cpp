/*
 * Turns a row of the layer-2 switch table into a SwitchInfo. Rows come in two forms, a record set
 * or a row walked by a query; overloads of the field readers hide the difference, so private
 * templates do the filling once for both. The light load takes just the major fields, while the
 * full one starts with them and adds the version, the communities and the remaining texts.
 */
#include "switchfacts/CL2Database.h"

#include <cstdio>

#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoRowReader.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXLastError.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "switchfacts/SwitchInfo.h"

int CL2Database::GetFieldValueInt(const CAdoRecordSet& rs, const char* column) const
{
    return CAdoDBFields::GetFieldValueInt(rs, column);
}

std::string CL2Database::GetFieldValueString(const CAdoRecordSet& rs, const char* column) const
{
    return CAdoDBFields::GetFieldValueString(rs, column);
}

int CL2Database::GetFieldValueInt(const CAdoRowReader& row, const char* column) const
{
    return row.GetFieldInt(column, 0);
}

std::string CL2Database::GetFieldValueString(const CAdoRowReader& row, const char* column) const
{
    return row.GetFieldString(column);
}

bool CL2Database::FillSwitchInfoField(const CAdoRecordSet& rs, SwitchInfo* sw)
{
    return fillSwitchInfo(rs, sw);
}

bool CL2Database::FillSwitchInfoField(const CAdoRowReader& row, SwitchInfo* sw)
{
    return fillSwitchInfo(row, sw);
}

void CL2Database::fillSwitchMajorFields(const CAdoRecordSet& rs, SwitchInfo* sw)
{
    fillMajorFields(rs, sw);
}

void CL2Database::fillSwitchMajorFields(const CAdoRowReader& row, SwitchInfo* sw)
{
    fillMajorFields(row, sw);
}

template <typename Row>
bool CL2Database::fillSwitchInfo(const Row& rs, SwitchInfo* sw)
{
    if (!sw)
        return false;
    // Has to come first: the file name made at the end depends on the alias and the main type read
    // here.
    fillMajorFields(rs, sw);
    sw->iosVersion = GetFieldValueString(rs, "ios_version");
    // Communities are stored enciphered; rows of older writers hold them
    // clear. Cipher text of another key fails the load: read as clear text,
    // the next save would store it as the community.
    for (auto [column, target] : {std::pair{"snmpro", &sw->confSnmpRO}, std::pair{"snmprw", &sw->confSnmpRW}}) {
        const std::string stored = GetFieldValueString(rs, column);
        std::string clear;
        if (QXDes::Decrypt(stored, clear)) {
            *target = clear;
        } else if (QXDes::LooksEnciphered(stored)) {
            // The major fields and the version are set by now, and snmpro too when snmprw is the
            // one that fails: after false the switch is partly filled.
            m_lastError = "the SNMP communities of switch \"" + sw->name +
                          "\" do not decipher with this installation's key file " + QXDes::GetKeyFilePath() +
                          " (copy the key file of the installation that wrote them)";
            QXLastError::SetQXError(m_lastError);
            return false;
        } else {
            *target = stored;
        }
    }
    sw->description = GetFieldValueString(rs, "description");
    sw->flags.setFlags(GetFieldValueInt(rs, "usermodifed"));
    sw->timeStamp = GetFieldValueString(rs, "qx_timestamp");
    if (sw->configFileName.empty())
        OrganizeCfgFileName(sw);
    return true;
}

template <typename Row>
void CL2Database::fillMajorFields(const Row& rs, SwitchInfo* sw)
{
    sw->rowId = GetFieldValueInt(rs, "id");
    sw->configFileName = GetFieldValueString(rs, "devicealias");
    sw->setManagementIP(GetFieldValueString(rs, "managementip"), GetFieldValueString(rs, "managementmask"));
    // Rows of older writers hold sub type 0, which is no switch type: such a
    // switch keeps main type 1009 rather than turning into a hub.
    const int subType = GetFieldValueInt(rs, "subtype");
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const int mainType = factory->GetMainType(subType);
    // A sub type for which the factory gives a negative main type is passed over as well, so both
    // types and the device object change together or not at all.
    if (subType != 0 && mainType >= 0) {
        sw->mainType = mainType;
        sw->subType = subType;
        sw->setQXDevice(factory->CreateDevice(subType));
    }
    // Follows the types because a host told that a switch became an IOS switch counts on its main
    // type being set.
    sw->setIsIOSSwitch(GetFieldValueInt(rs, "isiosswitch") == 1);
}

void CL2Database::OrganizeCfgFileName(SwitchInfo* sw)
{
    if (!sw)
        return;
    sw->configFileName = sw->getOriDevName() + ".config";
    QXFileSystem* fs = GetCurrBaselineFileSystem();
    // Without a file system the first name stands unchecked. With one, a file not found for this
    // main type gives way to the switch's own name, which is not looked up in turn.
    if (fs && fs->GetOriginalConfigFilePath(sw->configFileName, sw->mainType).empty())
        sw->configFileName = sw->name + ".config";
}

void CL2Database::setLastError(const char* format, const std::string& description)
{
    char text[128];
    // The format is expanded at run time and needs exactly one %s, as in "load switch info from db
    // error! %s".
    std::snprintf(text, sizeof text, format, description.c_str());
    m_lastError = text;
}
