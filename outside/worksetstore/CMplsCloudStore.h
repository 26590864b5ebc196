#pragma once
// The MPLS clouds of a workspace, kept in the workspace database: each a
// name, a description and the devices (provider edges) attached to it. The
// clouds are plain values; the store keeps them in the order they were made.
// The baseline owns the store and gives it its database. Every change is one
// transaction; a refused change leaves the store and the database as they
// were, with the reason in the error text.
#include <functional>
#include <string>
#include <vector>

class CAdoSqlEx;

struct MplsCloud {
    int id = 0;                        // given by the store; 0 for a new cloud
    std::string name;
    std::string description;
    std::vector<std::string> devices;  // attached devices, in order
    bool operator==(const MplsCloud&) const = default;
};

class CMplsCloudStore {
public:
    // Device type of an MPLS cloud in the device factory and the browser.
    static constexpr int kDeviceType = 1024;

    explicit CMplsCloudStore(CAdoSqlEx* db);

    static bool CreateTables(CAdoSqlEx* db);
    bool Load();

    const std::vector<MplsCloud>& GetClouds() const { return m_clouds; }
    // By name, letter case ignored; null when none.
    const MplsCloud* Find(const std::string& name) const;
    const MplsCloud* FindById(int id) const;

    // Stores a cloud: a new one (id 0) is added, one of a known id replaced.
    // The name must be given and be no other cloud's. The cloud's id, or -1
    // with the reason.
    int Save(const MplsCloud& cloud, std::string& error);
    // Deletes the cloud of that name; false when there is none or the
    // database refuses.
    bool Delete(const std::string& name, std::string& error);
    // Devices that left the workspace are detached from every cloud; the
    // number of clouds changed, -1 when the database refuses.
    int RemoveDevices(const std::vector<std::string>& devices);
    // A renamed device stays attached under its new name; the number of
    // clouds changed, -1 when the database refuses.
    int RenameDevice(const std::string& oldName, const std::string& newName);

    void Clear() { m_clouds.clear(); }

private:
    bool Write(const MplsCloud& cloud);
    // Writes the clouds whose devices the edit changes, as one change.
    int ChangeDevices(const std::function<void(std::vector<std::string>&)>& edit);

    CAdoSqlEx* m_db;
    std::vector<MplsCloud> m_clouds;
};
