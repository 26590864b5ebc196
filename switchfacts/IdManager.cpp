/*
 * Hands out identifiers from three global atomic counters and manages the lifetime of the one
 * IdManager object. The counters live outside that object, so destroying and remaking it does not
 * restart the numbering.
 */
#include "switchfacts/IdManager.h"

#include <memory>
#include <mutex>

std::atomic<IdManager*> gIdManager{nullptr};
std::atomic<int> gMaxDeviceId{0};
std::atomic<int> gMaxIfId{0};
std::atomic<int> gMaxClusterId{0};

struct IdManagerHolder {
    std::mutex lock;
    std::unique_ptr<IdManager> instance;
    static IdManager* make() { return new IdManager(); }
};

namespace {
IdManagerHolder& holder()
{
    static IdManagerHolder h;
    return h;
}
} // namespace

IdManager* IdManager::Instance()
{
    // The atomic pointer spares the lock once the object exists; creation happens under the lock,
    // so two first callers cannot make two.
    if (IdManager* m = gIdManager.load())
        return m;
    IdManagerHolder& h = holder();
    std::lock_guard<std::mutex> guard(h.lock);
    if (!h.instance)
        h.instance.reset(IdManagerHolder::make());
    gIdManager.store(h.instance.get());
    return h.instance.get();
}

bool IdManager::Destroy()
{
    IdManagerHolder& h = holder();
    std::lock_guard<std::mutex> guard(h.lock);
    // Cleared before the delete so that no new caller picks up the dying object. Pointers handed
    // out earlier become invalid.
    gIdManager.store(nullptr);
    h.instance.reset();
    return true;
}

int IdManager::getNextDeviceId() { return ++gMaxDeviceId; }
int IdManager::getNextIfId() { return ++gMaxIfId; }
int IdManager::getNextClusterId() { return ++gMaxClusterId; }

int IdManager::getDeviceNum() { return gMaxDeviceId.load(); }
int IdManager::getIfNum() { return gMaxIfId.load(); }
int IdManager::getClusterNum() { return gMaxClusterId.load(); }

// Overwrites the counter even with a lower value: after setMaxDeviceId(40) the next identifier is
// 41.
void IdManager::setMaxDeviceId(int id) { gMaxDeviceId.store(id); }
void IdManager::setMaxIfId(int id) { gMaxIfId.store(id); }
void IdManager::setMaxClusterId(int id) { gMaxClusterId.store(id); }

void IdManager::reset()
{
    gMaxDeviceId.store(0);
    gMaxIfId.store(0);
    gMaxClusterId.store(0);
}

bool IdManager::Cleanup()
{
    reset();
    return true;
}
