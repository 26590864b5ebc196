#include "outside/ipphonefacts/IpPhoneInfo.h"

#include <vector>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"

namespace {

const char* const kKey = "IpPhone:";

std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '%': out += "%25"; break;
        case ',': out += "%2C"; break;
        case '\r': out += "%0D"; break;
        case '\n': out += "%0A"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string code = text.substr(i + 1, 2);
            const char c = code == "25" ? '%' : code == "2C" ? ',' : code == "0D" ? '\r' : code == "0A" ? '\n' : 0;
            if (c) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool IpPhoneInfo::Write(std::string& text) const
{
    if (name.empty())
        return false;
    text = std::string(kKey) + escape(name) + "," + escape(ip) + "," + escape(mac) + "," + escape(switchName) + "," +
           escape(portName) + "," + escape(extension);
    return true;
}

bool IpPhoneInfo::Read(const std::string& text)
{
    if (text.compare(0, 8, kKey) != 0)
        return false;
    std::vector<std::string> f;
    std::size_t start = 8;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        f.push_back(unescape(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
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
    return GetValidAdoDB(db) &&
           db->ExecuteScript("CREATE TABLE IF NOT EXISTS ipphone (name TEXT PRIMARY KEY, ip TEXT, mac TEXT, "
                             "switchname TEXT, portname TEXT, extension TEXT);");
}
