#pragma once
// Process-wide identifier counters of devices, interfaces (ports) and
// clusters. Each counter holds the last identifier handed out; the next one
// is that plus one. The counters are atomic, so records made on different
// threads never share an identifier.
#include <atomic>

#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT IdManager {
public:
    // The singleton, made on first call.
    static IdManager* Instance();
    // Deletes the singleton; the counters keep their values.
    static bool Destroy();

    int getNextDeviceId();
    int getNextIfId();
    int getNextClusterId();

    static int getDeviceNum();
    static int getIfNum();
    static int getClusterNum();

    void setMaxDeviceId(int id);
    void setMaxIfId(int id);
    void setMaxClusterId(int id);

    // All three counters back to 0, so identifiers start again from 1.
    static void reset();
    bool Cleanup();

private:
    IdManager() = default;
    friend struct IdManagerHolder;
};

extern SWITCHFACTS_EXPORT std::atomic<IdManager*> gIdManager;
extern SWITCHFACTS_EXPORT std::atomic<int> gMaxDeviceId;
extern SWITCHFACTS_EXPORT std::atomic<int> gMaxIfId;
extern SWITCHFACTS_EXPORT std::atomic<int> gMaxClusterId;
