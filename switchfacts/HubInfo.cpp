/*
 * Builds a hub on ConfDeviceInfo and answers false to load and save.
 */
#include "switchfacts/HubInfo.h"

HubInfo::HubInfo(const std::string& name) : ConfDeviceInfo(0, name) {}

HubInfo::~HubInfo() = default;

bool HubInfo::loadDeviceInfo(QXFileSystem*)
{
    return false;
}

bool HubInfo::save(QXFileSystem*)
{
    return false;
}
