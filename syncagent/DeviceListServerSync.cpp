/*
 * Keeps device and switch groups on the server as serialized texts, one database row for each list
 * name. An upload is parsed, combined with the stored list of that name if one loads, and saved; a
 * download puts its answer into the inherited m_reply. Loading and saving go through
 * LoadDeviceList and SaveDeviceList, which the host helpers use as well. The type number picks
 * both the table and the node type of the list, so it has to be passed along unchanged through a
 * whole operation.
 */
#include "syncagent/DeviceListServerSync.h"

#include <cstdlib>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/StlHelper.h"
#include "outside/netmodel/DeviceList.h"
#include "syncagent/SyncLog.h"

using netmodel::DeviceList;

namespace {

// Table names come from these two literals, which is why they can be joined into the SQL text,
// while list names are passed as bound values.
const char* tableOf(int type) { return type == 6 ? "switchgroup" : "devicegroup"; }
int nodeTypeOf(int type) { return type == 5 ? DeviceList::kDeviceGroup : type == 6 ? DeviceList::kSwitchGroup : -1; }

} // namespace

DeviceListServerSync::DeviceListServerSync() = default;
DeviceListServerSync::~DeviceListServerSync() = default;

std::unique_ptr<IDataReceiver> DeviceListServerSync::Create() const
{
    return std::make_unique<DeviceListServerSync>();
}

// False covers a missing database, a failed query, an absent row and a text that cannot be read.
// Of these, the failed query is the one that sets m_error here, and Download relies on that to
// tell an error from a list that does not exist.
bool DeviceListServerSync::LoadDeviceList(const std::string& name, int type, CAdoSqlEx* db, DeviceList& out)
{
    if (!GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery(std::string("SELECT content FROM ") + tableOf(type) + " WHERE name = ?", {name});
    if (!rs) {
        m_error = "load device list from db error.";
        SyncInfo(m_error);
        return false;
    }
    if (rs->IsEOF())
        return false;
    return out.LoadFromString(rs->GetFieldString("content"));
}

bool DeviceListServerSync::SaveDeviceList(DeviceList& list, int type, CAdoSqlEx* db)
{
    // Clearing the flag before the text is made changes the caller's object too, which is why the
    // list is not taken as const.
    list.SetModified(false);
    std::string text;
    if (!GetValidAdoDB(db) || !list.SaveToString(text))
        return false;
    CAdoDBFields fields;
    fields.AddField("name", list.GetName());
    fields.AddField("size", list.GetSize());
    fields.AddField("description", list.GetDescription());
    fields.AddField("content", text);
    // The condition on the name ties the save to the row of that list. The size, description and
    // content columns are written together, so the summary query can answer without parsing any
    // content.
    if (!fields.SaveToDB(db, tableOf(type), CAdoCondition("name", list.GetName()), true)) {
        SyncInfo("save device list failed: " + fields.GetLastError());
        return false;
    }
    return true;
}

bool DeviceListServerSync::Upload(const std::string& data, int type, CAdoSqlEx* db)
{
    if (data.empty())
        return false;
    bool replace;
    std::string text;
    if (data.starts_with(":Merge")) {
        replace = false;
        text = data.substr(6);
    } else if (data.starts_with(":Override")) {
        replace = true;
        text = data.substr(9);
    } else {
        // Data with neither prefix is accepted without storing anything. The lengths cut above are
        // those of the prefixes: 6 for ":Merge" and 9 for ":Override", so ":MergeX" leaves "X".
        return true;
    }
    DeviceList incoming(nodeTypeOf(type));
    if (!incoming.LoadFromString(text)) {
        SyncInfo("uploaded device list cannot be read");
        return false;
    }
    DeviceList stored(nodeTypeOf(type));
    // The stored list is the one merged into and saved, with replace telling the merge which kind
    // of upload this is. Without a loaded list the incoming one is saved as it came.
    if (LoadDeviceList(incoming.GetName(), type, db, stored)) {
        stored.MergeDeviceList(incoming, replace);
        return SaveDeviceList(stored, type, db);
    }
    return SaveDeviceList(incoming, type, db);
}

bool DeviceListServerSync::LoadDeviceListSummery(int type, CAdoSqlEx* db, std::list<std::string>& rows)
{
    if (!GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery(std::string("SELECT name, size, description FROM ") + tableOf(type) + " ORDER BY name");
    if (!rs) {
        m_error = "load device list from db error.";
        SyncInfo(m_error);
        return false;
    }
    // A row reads like "core,12,Backbone": name, size, description. Rows are appended, so the
    // caller decides whether the list starts empty.
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.push_back(rs->GetFieldString("name") + "," + std::to_string(rs->GetFieldInt("size")) + "," +
                       rs->GetFieldString("description"));
    return true;
}

bool DeviceListServerSync::DownloadSummary(int type, CAdoSqlEx* db) { return LoadDeviceListSummery(type, db, m_reply); }

bool DeviceListServerSync::Download(const std::string& request, int type, CAdoSqlEx* db)
{
    // Reply and error both start afresh, so a second request in the same exchange replaces the
    // answer to the first.
    m_reply.clear();
    m_error.clear();
    if (!GetValidAdoDB(db))
        return false;
    if (request == ":Summary")
        return DownloadSummary(type, db);
    // The name follows the 10 characters of the prefix directly: ":IncDevicecore" asks for the
    // members of "core". An unknown list gives an empty reply and still succeeds; a failed query
    // returns false through m_error.
    if (request.starts_with(":IncDevice")) {
        DeviceList list(nodeTypeOf(type));
        if (LoadDeviceList(request.substr(10), type, db, list))
            for (const netmodel::DeviceEntry& m : list.GetMembers())
                m_reply.push_back(m.name + "," + std::to_string(m.type));
        return m_error.empty();
    }
    // Any other request is a comma-separated list of names. Empty names and lists that cannot be
    // loaded are left out of the reply without failing the request.
    for (const std::string& name : StlHelper::splitString(request, ",")) {
        DeviceList list(nodeTypeOf(type));
        std::string text;
        if (!name.empty() && LoadDeviceList(name, type, db, list) && list.SaveToString(text))
            m_reply.push_back(text);
    }
    return true;
}

std::string DeviceListServerSync::GetDeviceListInfo(int type, const std::string& name, CAdoSqlEx* db)
{
    DeviceList list(nodeTypeOf(type));
    std::string names;
    if (LoadDeviceList(name, type, db, list))
        for (const netmodel::DeviceEntry& m : list.GetMembers())
            names += m.name + ",";
    // Every name is followed by a comma, the last one too, as in "r1,r2,"; the text is empty when
    // the list cannot be loaded.
    return names;
}

std::string DeviceListServerSync::GetDeviceListSummery(int type, CAdoSqlEx* db)
{
    std::string names;
    if (!GetValidAdoDB(db))
        return names;
    auto rs = db->DoQuery(std::string("SELECT name FROM ") + tableOf(type) + " ORDER BY name");
    // The test of rs inside the loop condition makes a failed query end as an empty text.
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names += rs->GetFieldString("name") + ",";
    return names;
}

bool DeviceListServerSync::GetDeviceGroupInfo(int type, CAdoSqlEx* db, const std::string& name,
                                              std::string& description, std::string& members, int& color,
                                              bool& useColor, bool& systemCreated)
{
    DeviceList list(nodeTypeOf(type));
    // The output arguments keep their earlier values when the list cannot be loaded.
    if (!LoadDeviceList(name, type, db, list))
        return false;
    description = list.GetDescription();
    members.clear();
    for (const netmodel::DeviceEntry& m : list.GetMembers())
        members += m.name + "," + std::to_string(m.type) + "\n";
    color = list.GetColor();
    useColor = list.IsUseColor();
    systemCreated = list.IsSystemCreated();
    return true;
}

bool DeviceListServerSync::SetDeviceGroupInfo(int type, CAdoSqlEx* db, const std::string& name,
                                              const std::string& description, const std::string& members, int color,
                                              bool useColor, bool systemCreated)
{
    DeviceList list(nodeTypeOf(type));
    list.SetName(name);
    list.SetDescription(description);
    list.SetColor(color);
    list.SetUseColor(useColor);
    list.SetSystemCreated(systemCreated);
    // The list is built from nothing, so the members given here become the whole content and are
    // not merged with stored ones. A line "r1,3" gives member r1 of type 3; "r1" alone gets type
    // 0, and a line with no name before the comma is skipped.
    for (const std::string& line : StlHelper::splitStringToLinesNoTrump(members)) {
        const std::size_t comma = line.find(',');
        const std::string member = line.substr(0, comma);
        if (!member.empty())
            list.AddMember({member, comma == std::string::npos ? 0 : std::atoi(line.c_str() + comma + 1)});
    }
    return SaveDeviceList(list, type, db);
}
