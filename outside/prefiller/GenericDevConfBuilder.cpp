/*
 * Collects a device's values and writes them out only in Build, so the setters can be called in
 * any order, while interfaces appear in the order they were added.
 */
#include "outside/prefiller/GenericDevConfBuilder.h"

void GenericDevConfBuilder::AddIf(const std::string& name, const std::string& address, const std::string& mask,
                                  const std::string& bandwidth)
{
    m_interfaces.push_back({name, address, mask, bandwidth});
}

std::string GenericDevConfBuilder::Build() const
{
    std::string text = "!\n! generic device";
    if (!m_type.empty())
        text += ": " + m_type;
    text += "\n!\nhostname " + m_name + "\n!\n";
    for (const Interface& i : m_interfaces) {
        text += "interface " + i.name + "\n";
        // An empty address drops the whole line, whatever the mask holds.
        if (!i.address.empty())
            text += " ip address " + i.address + " " + i.mask + "\n";
        if (!i.bandwidth.empty())
            text += " bandwidth " + i.bandwidth + "\n";
        text += "!\n";
    }
    // Without a community there is no SNMP line at all.
    if (!m_community.empty())
        text += "snmp-server community " + m_community + " RO\n!\n";
    text += "end\n";
    return text;
}
