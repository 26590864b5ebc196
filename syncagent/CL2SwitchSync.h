#pragma once
// The client task of layer-2 switches (type 1): uploads the switches it is
// given (not owned) and downloads the switches of a selection into the
// layer-2 model (not owned) and the local database.
#include <memory>
#include <set>
#include <string>

#include "outside/holdall/QXSyncTask.h"
#include "outside/holdall/RopBasicTypes.h"
#include "syncagent/SyncagentExport.h"

class SwitchInfo;
class Switchfacts;

class SYNCAGENT_EXPORT CL2SwitchSync : public QXSyncTask {
public:
    using Serializer = RopBasicTypes<SwitchInfo, std::string>;

    CL2SwitchSync(bool upload, bool autoDelete);
    ~CL2SwitchSync() override;
    CL2SwitchSync(const CL2SwitchSync&) = delete;
    CL2SwitchSync& operator=(const CL2SwitchSync&) = delete;

    void SetDownloadSQL(const std::string& sql) { m_downloadSql = sql; }
    void SetSwitchfacts(Switchfacts* model) { m_model = model; }
    void AddSwitchInfo(SwitchInfo* sw);
    void Clear();
    void SetObjectSerializer(std::unique_ptr<Serializer> serializer) { m_serializer = std::move(serializer); }

    unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) override;

private:
    std::string m_downloadSql;
    Switchfacts* m_model = nullptr;
    std::set<SwitchInfo*> m_switches;
    std::unique_ptr<Serializer> m_serializer;
};
