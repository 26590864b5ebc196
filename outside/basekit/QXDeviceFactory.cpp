#include "outside/basekit/QXDeviceFactory.h"

#include <iterator>

namespace {
// Any thread may make the first one.
std::mutex g_currentLock;

std::unique_ptr<QXDeviceFactory>& Current()
{
    static std::unique_ptr<QXDeviceFactory> factory;
    return factory;
}
} // namespace

QXDeviceFactory* QXDeviceFactory::Instance()
{
    std::lock_guard<std::mutex> guard(g_currentLock);
    std::unique_ptr<QXDeviceFactory>& factory = Current();
    if (!factory)
        factory = std::make_unique<QXDeviceFactory>();
    return factory.get();
}

void QXDeviceFactory::Destory()
{
    std::unique_ptr<QXDeviceFactory> gone;
    std::lock_guard<std::mutex> guard(g_currentLock);
    gone = std::move(Current());
}

QXDeviceFactory::QXDeviceFactory()
{
    static const struct {
        int type;
        const char* name;
    } mainTypes[] = {
        {0, "Hub"},
        {1000, "Layer-3 Device"},
        {1001, "Layer-3 Device"},
        {1002, "Layer-3 Device"},
        {1004, "End System"},
        {1009, "Switch"},
        {1021, "Device"},
        {1024, "Device"},
        {1027, "Device"},
        {1028, "Device"},
        {1033, "VLAN"},
        {1034, "Device"},
    };
    for (const auto& t : mainTypes)
        m_types[t.type] = std::make_unique<QXDevice>(t.type, t.type, t.name);
}

bool QXDeviceFactory::RegisterType(int subType, int mainType, const std::string& typeName)
{
    if (subType < 0)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    // Records keep the pointer CreateDevice gave them: a sub type that is
    // registered again keeps its object and takes the new values.
    std::unique_ptr<QXDevice>& slot = m_types[subType];
    if (slot)
        *slot = QXDevice(subType, mainType, typeName);
    else
        slot = std::make_unique<QXDevice>(subType, mainType, typeName);
    return true;
}

int QXDeviceFactory::GetMainType(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? -1 : it->second->GetMainType();
}

std::vector<int> QXDeviceFactory::GetSubTypes(int mainType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<int> out;
    for (const auto& [sub, dev] : m_types)
        if (dev->GetMainType() == mainType)
            out.push_back(sub);
    return out;
}

std::string QXDeviceFactory::GetSubTypeName(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? std::string() : it->second->GetTypeName();
}

QXDevice* QXDeviceFactory::CreateDevice(int subType)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::vector<QXDevice*> QXDeviceFactory::GetRegisters(int mainType)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<QXDevice*> out;
    for (const auto& [sub, dev] : m_types)
        if (dev->GetMainType() == mainType)
            out.push_back(dev.get());
    return out;
}

int QXDeviceFactory::GetTypeCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_types.size());
}

int QXDeviceFactory::GetDeviceTypeByIndex(int index) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return -1;
    auto it = m_types.begin();
    std::advance(it, index);
    return it->first;
}

int QXDeviceFactory::GetImageIndex(int subType) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_types.find(subType);
    return it == m_types.end() ? -1 : static_cast<int>(std::distance(m_types.begin(), it));
}

bool QXDeviceFactory::IsValidAction(int subType, int action) const
{
    const int main = GetMainType(subType);
    const bool layer3 = main == 1000 || main == 1001 || main == 1002 || main == 1030;
    switch (action) {
    case 8: case 9: case 10: case 18: case 40:
        return layer3 || main == 1009;
    case 24:
        return layer3;
    default:
        return false;
    }
}
