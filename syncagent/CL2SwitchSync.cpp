/*
 * Carries layer-2 switches between the client and the server through a serializer, which must be
 * set before either direction runs. Upload sends the collected pointers as one list. Download
 * reads the switches chosen by the selection text, places each in the in-memory model and then
 * writes those same model objects to the local database in a single call.
 */
#include "syncagent/CL2SwitchSync.h"

#include <utility>
#include <vector>

#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "syncagent/SyncLog.h"
#include "syncagent/SyncTypes.h"

CL2SwitchSync::CL2SwitchSync(bool upload, bool autoDelete) : QXSyncTask(autoDelete) { m_isUpload = upload; }
CL2SwitchSync::~CL2SwitchSync() = default;

void CL2SwitchSync::AddSwitchInfo(SwitchInfo* sw)
{
    // The set drops a pointer added twice, so a switch goes out once; null is ignored.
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
    // The model takes the switches first; their rows then go in together.
    std::vector<std::pair<SwitchInfo*, bool>> writes;
    // The flag of each pair is true for a switch the model did not have and false for one merged
    // into a known switch.
    writes.reserve(received.size());
    for (auto& sw : received) {
        if (SwitchInfo* known = m_model->getSwitch(sw->name)) {
            known->mergeSwitch(sw.get(), false, flag);
            writes.emplace_back(known, false);
            continue;
        }
        SwitchInfo* raw = sw.get();
        if (!m_model->addSwitch(raw, false, false, flag))
            continue;   // refused: the object goes with the list
        // Ownership is given up only after addSwitch accepts the object; raw stays usable for the
        // write below because the model now holds it.
        sw.release();   // the model keeps it
        raw->isConfigured = true;
        writes.emplace_back(raw, true);
    }
    return CL2InfoAccess::Instance()->WriteSwitches(writes, m_localDB) ? kSuccess : kFailure;
}
