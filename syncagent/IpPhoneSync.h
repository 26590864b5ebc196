#pragma once
// The client task of IP phones (type 11): uploads the phones it is given
// (not owned) and downloads one phone by name into a container (not owned).
// The serializer is the caller's: the task does not free it.
#include <set>
#include <string>

#include "outside/holdall/QXSyncTask.h"
#include "outside/holdall/RopBasicTypes.h"
#include "syncagent/SyncagentExport.h"

class IpPhoneContainer;
class IpPhoneInfo;

class SYNCAGENT_EXPORT IpPhoneSync : public QXSyncTask {
public:
    using Serializer = RopBasicTypes<IpPhoneInfo, std::string>;

    IpPhoneSync(bool upload, bool autoDelete);
    ~IpPhoneSync() override;
    IpPhoneSync(const IpPhoneSync&) = delete;
    IpPhoneSync& operator=(const IpPhoneSync&) = delete;

    void SetObjectSerializer(Serializer* serializer) { m_serializer = serializer; }
    void SetDownloadInfo(IpPhoneContainer* container, const std::string& name);
    void AddIpPhone(IpPhoneInfo* phone);

    unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) override;
    unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) override;

private:
    Serializer* m_serializer = nullptr;
    IpPhoneContainer* m_container = nullptr;
    std::string m_name;
    std::set<IpPhoneInfo*> m_phones;
};
