#pragma once
// The client task of layer-2 domains (type 7): uploads the tables of the
// LANs it is given from the local database and downloads them into it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "outside/holdall/QXSyncTask.h"
#include "outside/holdall/RopBasicTypes.h"
#include "syncagent/SyncagentExport.h"

class CLanSwitchAccess;

struct L2DomainItemFromServer {
    std::string name;
    int count = 0;
};

class SYNCAGENT_EXPORT L2DomainSync : public QXSyncTask {
public:
    using Serializer = RopBasicTypes<CLanSwitchAccess, std::string>;

    L2DomainSync(bool upload, bool autoDelete);
    ~L2DomainSync() override;
    L2DomainSync(const L2DomainSync&) = delete;
    L2DomainSync& operator=(const L2DomainSync&) = delete;

    void AddVLan(const std::string& lan) { m_lans.insert(lan); }
    void Clear() { m_lans.clear(); }
    void SetObjectSerializer(std::unique_ptr<Serializer> serializer) { m_serializer = std::move(serializer); }
    CAdoSqlEx* GetLocalAdoDB() const;

    unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) override;
    // True when the server answered.
    bool GetVLanList(std::vector<L2DomainItemFromServer>& out);
    bool GetVLanInfo(const std::string& lan, std::vector<std::string>& out);

    // The strings of an upload: those of the main list go in one exchange,
    // each of the extra list in its own.
    bool PrepareUpload(CAdoSqlEx* db, std::list<std::string>& main, std::list<std::string>& extra) const;
    std::string DownloadRequest() const;

private:
    std::set<std::string> m_lans;
    std::unique_ptr<Serializer> m_serializer;
};
