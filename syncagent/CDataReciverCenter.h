#pragma once
// The registry of server receivers: one prototype of each, in a fixed order.
// The sync host finds the receiver of a data type here and serves each
// exchange with a fresh receiver made by the prototype's Create. The
// registry owns its prototypes; it is not copied (a copy would share them).
#include <list>
#include <memory>
#include <vector>

#include "outside/holdall/IDataReceiver.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT CDataReciverCenter {
public:
    static CDataReciverCenter* Instance();

    CDataReciverCenter();
    ~CDataReciverCenter();
    CDataReciverCenter(const CDataReciverCenter&) = delete;
    CDataReciverCenter& operator=(const CDataReciverCenter&) = delete;

    const std::list<IDataReceiver*>& GetRecivers() const { return m_list; }

private:
    std::vector<std::unique_ptr<IDataReceiver>> m_owned;
    std::list<IDataReceiver*> m_list;
};
