/*
 * Holds the process-wide pointer to the current network model.
 */
#include "syncagent/SyncNetworkModel.h"

#include <atomic>

namespace {
// The atomic covers the pointer swap, not use of the model behind it.
std::atomic<SyncNetworkModel*> g_current{nullptr};
}

SyncNetworkModel* SyncNetworkModel::Current() { return g_current.load(); }
void SyncNetworkModel::SetCurrent(SyncNetworkModel* model) { g_current = model; }
