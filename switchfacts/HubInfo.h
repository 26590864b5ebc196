#pragma once
// A hub. It keeps a table of records that this library only copies, and the
// host's layer-3 access entry (not owned).
#include <map>
#include <string>

#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/SwitchfactsExport.h"

class AdaptL3AccessEntry;

struct SWITCHFACTS_EXPORT HubRecord {
    int first = 0;
    std::string second;
    std::string third;
    int fourth = 0;
    std::string fifth;
};

class SWITCHFACTS_EXPORT HubInfo : public ConfDeviceInfo {
public:
    explicit HubInfo(const std::string& name = std::string());
    HubInfo(const HubInfo&) = default;
    HubInfo& operator=(const HubInfo&) = default;
    ~HubInfo() override;

    // A hub has no details of its own to load: false.
    bool loadDeviceInfo(QXFileSystem* fileSystem) override;
    // Hubs are not stored here: false, nothing written.
    bool save(QXFileSystem* fileSystem);

    bool getModifiedFlag() const { return hubModified; }
    void setModifiedFlag(bool modified) { hubModified = modified; }
    void setAdaptL3AccessEntry(AdaptL3AccessEntry* entry) { hubEntry = entry; }
    AdaptL3AccessEntry* getAdaptL3AccessEntry() const { return hubEntry; }

    std::map<int, HubRecord> hubRecords;
    AdaptL3AccessEntry* hubEntry = nullptr;
    int hubValue1 = 0;
    bool hubModified = false;
    int hubValue2 = 0;
};
