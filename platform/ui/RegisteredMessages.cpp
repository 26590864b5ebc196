/*
 * Hands out message numbers from a process-wide, mutex-guarded map that grows by one entry per new
 * name.
 */
#include "platform/ui/RegisteredMessages.h"

#include "platform/core/TextHelpers.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

UINT RegisterWindowMessage(std::string_view name)
{
    if (name.empty())
        return 0;
    static std::mutex mutex;
    static std::map<std::string, UINT, ILess> names;
    std::lock_guard lock(mutex);
    const std::string key(name);
    if (const auto it = names.find(key); it != names.end())
        return it->second;
    // Entries are never erased, so the map's size is the next free offset: the third name gets
    // 0xC002.
    const UINT id = kFirstRegisteredMessage + static_cast<UINT>(names.size());
    if (id > kLastRegisteredMessage)
        return 0;
    names.emplace(key, id);
    return id;
}

} // namespace platform
