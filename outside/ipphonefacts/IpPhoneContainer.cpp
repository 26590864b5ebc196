/*
 * Stores phones under their names and hands out pointers that the container still owns.
 */
#include "outside/ipphonefacts/IpPhoneContainer.h"

IpPhoneInfo* IpPhoneContainer::addIpPhone(std::unique_ptr<IpPhoneInfo> phone, bool replace)
{
    if (!phone || phone->name.empty())
        return nullptr;
    // Indexing creates an empty slot for a new name, so a null slot means the name was free.
    auto& slot = m_phones[phone->name];
    if (slot && !replace)
        return nullptr;
    slot = std::move(phone);
    return slot.get();
}

IpPhoneInfo* IpPhoneContainer::getIpPhone(const std::string& name) const
{
    const auto it = m_phones.find(name);
    return it == m_phones.end() ? nullptr : it->second.get();
}
