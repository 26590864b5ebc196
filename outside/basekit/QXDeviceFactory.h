#pragma once
// The registry of device types: each sub type belongs to one main type and
// has one device-kind object (QXDevice), which the factory owns until Destory. The main types register themselves as their own sub type:
// 0 hub, 1000 to 1002 layer-3 devices, 1004 end system, 1009 switch,
// 1021, 1024, 1027, 1028, 1033 VLAN, 1034. Other libraries register the
// finer sub types and their names.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/basekit/QXDevice.h"

class QXDeviceFactory {
public:
    static QXDeviceFactory* Instance();
    // Frees the factory and its device-kind objects, at the program's exit
    // once no record is left (the platform's spelling); the next Instance
    // makes a new one. A second call does nothing.
    static void Destory();

    QXDeviceFactory();
    QXDeviceFactory(const QXDeviceFactory&) = delete;
    QXDeviceFactory& operator=(const QXDeviceFactory&) = delete;

    // Adds or replaces a sub type. False for a negative sub type.
    bool RegisterType(int subType, int mainType, const std::string& typeName);

    // The main type of a sub type; -1 for a sub type that is not registered.
    int GetMainType(int subType) const;
    // The sub types of a main type in ascending order, the main type itself
    // included when it is registered as a sub type.
    std::vector<int> GetSubTypes(int mainType) const;
    std::string GetSubTypeName(int subType) const;
    // The device-kind object of a sub type (owned by the factory), or null.
    QXDevice* CreateDevice(int subType);
    // The register of a sub type (its device-kind object), or null.
    QXDevice* GetRegister(int subType) { return CreateDevice(subType); }
    // The registers of a main type in sub-type order.
    std::vector<QXDevice*> GetRegisters(int mainType);

    // Type indices: the registered sub types in ascending order, 0-based.
    // They number the device images of the object browser and the search.
    int GetTypeCount() const;
    // The sub type at an index; -1 outside the range.
    int GetDeviceTypeByIndex(int index) const;
    // The index of a sub type (its image index); -1 when not registered.
    int GetImageIndex(int subType) const;

    // The actions of the device commands. A type's actions come from the row
    // of its main type (a type that is not registered, such as 1030 or the
    // IP-address object 1036, from its own row); a type without a row has none.
    enum Action {
        kExtendNeighbors = 3,
        kExtendLanNeighbors = 4,
        kExtendWanNeighbors = 5,
        kExtendBgpNeighbors = 6,
        kExtendToDeviceGroup = 7,
        kTelnetSsh = 8,
        kPing = 9,
        kTraceroute = 10,
        kDeviceSettings = 11,
        kRemoveFromWorkspace = 12,
        kConfigurationFile = 18,
        kLiveConfiguration = 20, // also: the device can be designed
        kDesignReader = 21,
        kRoutingTable = 24,
        kExternalTools = 36,     // 36 to 39
        kLastExternalTool = 39,
        kDeviceGroups = 40,
        kModifyDevice = 49,
    };
    bool IsValidAction(int subType, int action) const;

private:
    mutable std::mutex m_lock;
    std::map<int, std::unique_ptr<QXDevice>> m_types;
};
