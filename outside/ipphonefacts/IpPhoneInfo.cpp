/*
 * Converts a phone to and from its text and its database row. Write and Read share one field
 * order, while load and save2db go by column name. The name is the key in both forms, so a phone
 * without one is neither written nor saved.
 */
#include "outside/ipphonefacts/IpPhoneInfo.h"

#include <vector>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/EscapedFields.h"

namespace {

const char* const kKey = "IpPhone:";

} // namespace

bool IpPhoneInfo::Write(std::string& text) const
{
    if (name.empty())
        return false;
    text = kKey + EscapedFields::join({name, ip, mac, switchName, portName, extension});
    return true;
}

bool IpPhoneInfo::Read(const std::string& text)
{
    // The 8 here and in substr below is the length of kKey; change them together. A shorter text
    // simply compares unequal.
    if (text.compare(0, 8, kKey) != 0)
        return false;
    const std::vector<std::string> f = EscapedFields::split(std::string_view(text).substr(8));
    // Checked before the first assignment, so a refused text cannot leave the phone half filled.
    if (f.size() != 6 || f[0].empty())
        return false;
    name = f[0];
    ip = f[1];
    mac = f[2];
    switchName = f[3];
    portName = f[4];
    extension = f[5];
    return true;
}

bool IpPhoneInfo::load(const std::string& phoneName, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery("SELECT * FROM ipphone WHERE name = ?", {phoneName});
    if (!rs || rs->IsEOF())
        return false;
    name = rs->GetFieldString("name");
    ip = rs->GetFieldString("ip");
    mac = rs->GetFieldString("mac");
    switchName = rs->GetFieldString("switchname");
    portName = rs->GetFieldString("portname");
    extension = rs->GetFieldString("extension");
    return true;
}

bool IpPhoneInfo::save2db(CAdoSqlEx* db) const
{
    if (!GetValidAdoDB(db) || name.empty())
        return false;
    CAdoDBFields f;
    f.AddField("ip", ip);
    f.AddField("mac", mac);
    f.AddField("switchname", switchName);
    f.AddField("portname", portName);
    f.AddField("extension", extension);
    return f.SaveToDB(db, "ipphone", CAdoCondition("name", name), true);
}

bool IpPhoneInfo::CreateTable(CAdoSqlEx* db)
{
    // An existing table is left as it is, so a column added here would not reach it.
    return GetValidAdoDB(db) &&
           db->ExecuteScript("CREATE TABLE IF NOT EXISTS ipphone (name TEXT PRIMARY KEY, ip TEXT, mac TEXT, "
                             "switchname TEXT, portname TEXT, extension TEXT);");
}
