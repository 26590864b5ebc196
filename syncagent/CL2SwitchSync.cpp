#include "syncagent/CL2SwitchSync.h"

#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "syncagent/LocalBatch.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncTypes.h"

CL2SwitchSync::CL2SwitchSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete) { m_isUpload = upload; }
CL2SwitchSync::~CL2SwitchSync() = default;

void CL2SwitchSync::AddSwitchInfo(SwitchInfo* sw)
{
    if (sw)
        m_switches.insert(sw);
}

void CL2SwitchSync::Clear()
{
    m_downloadSql.clear();
    m_switches.clear();
}

unsigned long CL2SwitchSync::Upload(threadpool::PoolStateNotify*, bool)
{
    if (!m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_SWITCH);
    const std::list<SwitchInfo*> switches(m_switches.begin(), m_switches.end());
    return m_serializer->Write(switches, false) ? kSuccess : kFailure;
}

unsigned long CL2SwitchSync::Download(threadpool::PoolStateNotify*, bool flag)
{
    if (!m_model || m_downloadSql.empty() || !m_serializer)
        return kFailure;
    m_serializer->SetDataType(SYNC_TYPE_SWITCH);
    std::list<std::unique_ptr<SwitchInfo>> received;
    if (!m_serializer->Read(received, m_downloadSql, false))
        return kFailure;
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    LocalBatch batch(access->GetAdoDB(m_localDB));
    bool all = true;
    for (auto& sw : received) {
        if (SwitchInfo* known = m_model->getSwitch(sw->name)) {
            known->mergeSwitch(sw.get(), false, flag);
            all = access->UpdateSwitchInfo(known, false, m_localDB) > 0 && all;
            continue;
        }
        SwitchInfo* raw = sw.get();
        if (!m_model->addSwitch(raw, false, false, flag))
            continue;   // refused: the object goes with the list
        sw.release();   // the model keeps it
        raw->isConfigured = true;
        all = access->InsertSwitchInfo(raw, m_localDB) > 0 && all;
    }
    all = batch.Commit() && all;
    return all ? kSuccess : kFailure;
}
