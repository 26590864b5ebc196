#pragma once
// One new receiver of each kind, in the registry's order: device lists,
// device settings, layer-2 domains, switches, IP phones.
#include <memory>
#include <vector>

#include "outside/holdall/IDataReceiver.h"

class SyncReceiverSet {
public:
    static std::vector<std::unique_ptr<IDataReceiver>> MakeAll();
};
