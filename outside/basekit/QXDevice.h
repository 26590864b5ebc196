#pragma once
// The device-kind object of a device type: what kind of device a record is.
// Made and owned by QXDeviceFactory; records only point at it.
#include <string>

class QXDevice {
public:
    QXDevice(int subType, int mainType, std::string typeName)
        : m_subType(subType), m_mainType(mainType), m_typeName(std::move(typeName)) {}

    int GetSubType() const { return m_subType; }
    int GetMainType() const { return m_mainType; }
    const std::string& GetTypeName() const { return m_typeName; }

private:
    int m_subType;
    int m_mainType;
    std::string m_typeName;
};
