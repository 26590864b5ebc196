/*
 * Moves phones between the caller's memory, the server and the local database. An upload hands the
 * gathered pointers to the serializer in one Write; a download reads by name, gives each phone to
 * the container and then saves it. Both return kFailure until a serializer is set.
 */
#include "syncagent/IpPhoneSync.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/ipphonefacts/IpPhoneContainer.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncTypes.h"

IpPhoneSync::IpPhoneSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete) { m_isUpload = upload; }
IpPhoneSync::~IpPhoneSync() = default;

void IpPhoneSync::SetDownloadInfo(IpPhoneContainer* container, const std::string& name)
{
    m_container = container;
    m_name = name;
}

void IpPhoneSync::AddIpPhone(IpPhoneInfo* phone)
{
    // Null is ignored, and the set keeps a pointer added twice from being sent twice.
    if (phone)
        m_phones.insert(phone);
}

unsigned long IpPhoneSync::Upload(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_IP_PHONE);
    const std::list<IpPhoneInfo*> phones(m_phones.begin(), m_phones.end());
    return m_serializer->Write(phones, false) ? kSuccess : kFailure;
}

unsigned long IpPhoneSync::Download(threadpool::PoolStateNotify*, bool)
{
    if (!m_container || m_name.empty() || !m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_IP_PHONE);
    std::list<std::unique_ptr<IpPhoneInfo>> phones;
    if (!m_serializer->Read(phones, m_name, false))
        return kFailure;
    bool all = true;
    for (auto& phone : phones) {
        // Ownership passes to the container here, so only the returned pointer may be used
        // afterwards.
        IpPhoneInfo* kept = m_container->addIpPhone(std::move(phone), true);
        // With no valid local database the phone stays in the container alone and still counts as
        // success; a failed save does not stop the phones after it.
        if (kept && GetValidAdoDB(m_localDB) && !kept->save2db(m_localDB)) {
            SyncInfo("Cannot store the IpPhone " + kept->name);
            all = false;
        }
    }
    return all ? kSuccess : kFailure;
}
