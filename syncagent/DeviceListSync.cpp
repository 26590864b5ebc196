/*
 * Exchanges device and switch groups with the server and answers two queries about what the server
 * holds. Upload turns the given lists into prefixed texts; Download fetches lists by name and
 * merges or adds them in the document manager. The two queries fetch plain comma-separated rows
 * and leave the manager alone. All four use the one serializer and set its data type first, the
 * transfers from SetType and the queries from their own argument.
 */
#include "syncagent/DeviceListSync.h"

#include <algorithm>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/StlHelper.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/netmodel/DeviceListManage.h"
#include "syncagent/LiveSettingSyncTool.h"
#include "syncagent/SyncLog.h"

using netmodel::DeviceList;

DeviceListSync::DeviceListSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete) { m_isUpload = upload; }
DeviceListSync::~DeviceListSync() = default;

void DeviceListSync::AddUploadDeviceList(DeviceList* list)
{
    // A list added twice is sent once. The pointers must stay valid until Upload has run or Clear
    // is called.
    if (list && std::find(m_upload.begin(), m_upload.end(), list) == m_upload.end())
        m_upload.push_back(list);
}

void DeviceListSync::Clear()
{
    m_upload.clear();
    m_downloadNames.clear();
}

CAdoSqlEx* DeviceListSync::GetLocalAdoDB() const
{
    // A database set on the task goes before the one of the current baseline; the result is null
    // when there is neither.
    if (m_localDB)
        return m_localDB;
    QXBaselineInfo* info = GetCurrBaselineInfo();
    return info ? info->GetAdoDB() : nullptr;
}

unsigned long DeviceListSync::Upload(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFailure;
    m_serializer->SetDataType(m_type);
    std::list<std::string> strings;
    for (const DeviceList* list : m_upload) {
        std::string text;
        // A list that cannot be turned into text is left out, and the result then depends on
        // sending the others.
        if (list->SaveToString(text))
            strings.push_back((m_merge ? ":Merge" : ":Override") + text);
    }
    return m_serializer->Send(strings) ? kSuccess : kFailure;
}

unsigned long DeviceListSync::Download(threadpool::PoolStateNotify*, bool)
{
    if (m_downloadNames.empty() || !m_serializer || !m_manager)
        return kFailure;
    m_serializer->SetDataType(m_type);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, m_downloadNames))
        return kFailure;
    const int nodeType = m_type == 5 ? DeviceList::kDeviceGroup : m_type == 6 ? DeviceList::kSwitchGroup : -1;
    bool all = true;
    for (const std::string& text : reply) {
        auto list = std::make_unique<DeviceList>(nodeType);
        if (!list->LoadFromString(text))
            continue;
        if (DeviceList* held = m_manager->GetByName(list->GetName(), false)) {
            // The second argument means replace, hence the negation: with m_merge false the
            // downloaded list replaces, as ":Override" does for an upload.
            held->MergeDeviceList(*list, !m_merge);
            // Save stands before all in the expression so that it still runs after an earlier list
            // has failed.
            all = held->Save() && all;
            continue;
        }
        list->AssignNewGuid();
        list->SetModified(true);
        // The name is copied first because the list has been moved away by the time the message is
        // written.
        const std::string name = list->GetName();
        if (!m_manager->AddDocument(std::move(list), true)) {
            SyncInfo("Cannot keep the downloaded device list " + name);
            all = false;
        }
    }
    return all ? kSuccess : kFailure;
}

bool DeviceListSync::GetDeviceGroupList(int type, std::vector<DeviceListItemFromServer>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(type);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, ":Summary"))
        return false;
    for (const std::string& row : reply) {
        const std::vector<std::string> parts = StlHelper::splitString(row, ",");
        // A row needs a name and a number: "core,12,Backbone" gives size 12, while a row without a
        // third part gets an empty description. Results are added to out, which is not cleared.
        if (parts.size() < 2 || parts[0].empty())
            continue;
        out.push_back({parts[0], LiveSettingSyncTool::parseNumber(parts[1]), parts.size() > 2 ? parts[2] : ""});
    }
    return true;
}

bool DeviceListSync::GetDeviceInDeviceGroup(int type, const std::string& name, std::vector<DeviceItemFromServer>& out)
{
    if (!m_serializer)
        return false;
    m_serializer->SetDataType(type);
    std::list<std::string> reply;
    if (!m_serializer->Fetch(reply, ":IncDevice" + name))
        return false;
    for (const std::string& row : reply) {
        const std::vector<std::string> parts = StlHelper::splitString(row, ",");
        if (parts.size() < 2 || parts[0].empty())
            continue;
        // The reply holds the name and the type; the second number has no source here and is set
        // to 0.
        out.push_back({parts[0], LiveSettingSyncTool::parseNumber(parts[1]), 0});
    }
    return true;
}
