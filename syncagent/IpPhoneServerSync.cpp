/*
 * Turns one serialized phone into a database row on upload and, on download, loads the phone named
 * in the request and queues its serialized form in m_reply.
 */
#include "syncagent/IpPhoneServerSync.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/ipphonefacts/IpPhoneInfo.h"
#include "syncagent/SyncLog.h"

IpPhoneServerSync::IpPhoneServerSync() = default;
IpPhoneServerSync::~IpPhoneServerSync() = default;

std::unique_ptr<IDataReceiver> IpPhoneServerSync::Create() const { return std::make_unique<IpPhoneServerSync>(); }

bool IpPhoneServerSync::Upload(const std::string& data, int, CAdoSqlEx* db)
{
    IpPhoneInfo phone;
    // Both checks come before save2db, so data that cannot be read does not reach the database.
    if (!GetValidAdoDB(db) || !phone.Read(data))
        return false;
    if (!phone.save2db(db)) {
        SyncInfo("Cannot store the IpPhone " + phone.name + ": " + db->GetLastError());
        return false;
    }
    return true;
}

bool IpPhoneServerSync::Download(const std::string& request, int, CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    IpPhoneInfo phone;
    // An unknown name adds nothing to m_reply and puts the reason in m_error.
    if (!phone.load(request, db)) {
        m_error = "Cannot find the IpPhone " + request + " .";
        SyncInfo(m_error);
        return false;
    }
    std::string text;
    if (phone.Write(text))
        m_reply.push_back(text);
    return true;
}
