#pragma once
// A device's name together with its device type, as the device events carry
// the old name of a renamed device.
#include <string>

namespace docbase {

class CHostName {
public:
    CHostName(std::string name, int type) : m_name(std::move(name)), m_type(type) {}
    const std::string& GetDeviceName() const { return m_name; }
    int GetType() const { return m_type; }

private:
    std::string m_name;
    int m_type;
};

} // namespace docbase
