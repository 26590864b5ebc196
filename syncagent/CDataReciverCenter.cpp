/*
 * Fills the registry once, keeping the prototypes' order; the list holds plain pointers into the
 * owning vector.
 */
#include "syncagent/CDataReciverCenter.h"

#include "syncagent/SyncReceiverSet.h"

CDataReciverCenter* CDataReciverCenter::Instance()
{
    static CDataReciverCenter center;
    return &center;
}

CDataReciverCenter::CDataReciverCenter()
{
    m_owned = SyncReceiverSet::MakeAll();
    for (const auto& r : m_owned)
        m_list.push_back(r.get());
}

CDataReciverCenter::~CDataReciverCenter() = default;
