#pragma once
// The IP phones of a network model, by name; the container owns them.
#include <map>
#include <memory>
#include <string>

#include "outside/ipphonefacts/IpPhoneInfo.h"

class IpPhoneContainer {
public:
    // Takes the phone; a phone of the same name is replaced when replace is
    // set, else the new one is refused. The phone kept, or null (refused:
    // the phone is dropped).
    IpPhoneInfo* addIpPhone(std::unique_ptr<IpPhoneInfo> phone, bool replace);
    IpPhoneInfo* getIpPhone(const std::string& name) const;
    std::size_t size() const { return m_phones.size(); }

private:
    std::map<std::string, std::unique_ptr<IpPhoneInfo>> m_phones;
};
