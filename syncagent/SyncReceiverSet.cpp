/*
 * Builds a fresh list of data receivers that the caller then owns.
 */
#include "syncagent/SyncReceiverSet.h"

#include "syncagent/CL2DataReceiver.h"
#include "syncagent/DeviceListServerSync.h"
#include "syncagent/DeviceSettingServerSync.h"
#include "syncagent/IpPhoneServerSync.h"
#include "syncagent/L2DomainServerSync.h"

std::vector<std::unique_ptr<IDataReceiver>> SyncReceiverSet::MakeAll()
{
    // The elements are move-only, so they are pushed one by one; an initializer list would have to
    // copy them.
    std::vector<std::unique_ptr<IDataReceiver>> all;
    all.push_back(std::make_unique<DeviceListServerSync>());
    all.push_back(std::make_unique<DeviceSettingServerSync>());
    all.push_back(std::make_unique<L2DomainServerSync>());
    all.push_back(std::make_unique<CL2DataReceiver>());
    all.push_back(std::make_unique<IpPhoneServerSync>());
    return all;
}
