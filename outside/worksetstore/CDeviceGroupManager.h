#pragma once
// The device groups of a workspace: named lists of devices (netmodel's
// DeviceList, node type 263) kept in the workspace database. The manager is
// the groups' document manager (node type 1288) and owns them as its
// children; the baseline owns the manager and gives it its database. Every
// change is one transaction: what the database refuses changes nothing here
// either, and the reason is in the error text.
//
// Changes are published on the event bus after they are made:
//   1288/80  a group was added    (sender: the manager, data: the DeviceList)
//   1288/84  a group was changed  (sender: the manager, data: the DeviceList)
//   1288/83  a group was deleted  (sender: the manager, data: the DeviceList,
//            still valid during the call and gone right after)
// GUI thread only.
#include "outside/docbase/DocumentManager.h"
#include "outside/netmodel/DeviceList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAdoSqlEx;

class CDeviceGroupManager : public docbase::DocumentManager {
public:
    static constexpr int kNodeType = 1288;
    static constexpr int kEventAdded = 80;
    static constexpr int kEventDeleted = 83;
    static constexpr int kEventChanged = 84;

    // db: the workspace database, which outlives the manager.
    explicit CDeviceGroupManager(CAdoSqlEx* db);
    ~CDeviceGroupManager() override;

    // Creates the tables when missing; false when the database refuses.
    static bool CreateTables(CAdoSqlEx* db);
    // Reads every group from the database (replacing the children).
    bool Load(bool force = false) override;

    // The groups in the order they were made; the one of a name (letter case
    // ignored), or null.
    std::vector<netmodel::DeviceList*> GetGroups() const;
    netmodel::DeviceList* FindGroup(const std::string& name) const;

    // A new group of the name, description, colour, flags and members of
    // the given list: stored, then taken as a child. Null with the reason when
    // the name is empty, taken or the database refuses.
    netmodel::DeviceList* AddGroup(std::unique_ptr<netmodel::DeviceList> group, std::string& error);
    // Writes a group that the caller changed (its name, description, colour,
    // flags and members). A name that is empty or another group's is refused
    // and the group's stored state is read back into it.
    bool SaveGroup(netmodel::DeviceList& group, std::string& error);
    // Deletes the group of that id from the database and drops it; false
    // when no group has the id or the database refuses (the group stays).
    bool DeleteImmediately(docbase::NodeId id) override;
    bool DeleteGroup(const std::string& name, std::string& error);

    // Devices that left the workspace leave every group; the number of groups
    // changed (-1 when the database refuses: nothing changed).
    int RemoveDevices(const std::vector<std::string>& devices);
    // A device that was renamed keeps its place in every group.
    int RenameDevice(const std::string& oldName, const std::string& newName);

    // Forgets the groups (the database stays as it is).
    void Clear() override;

    const std::string& GetLastError() const { return m_lastError; }
    CAdoSqlEx* GetDatabase() const { return m_db; }

private:
    // Gives each member of a group to the map, which appends what the group
    // is to hold instead; groups whose members changed are written.
    using MemberMap = std::function<void(const netmodel::DeviceEntry&, std::vector<netmodel::DeviceEntry>&)>;
    int ChangeMembers(const MemberMap& map);
    bool WriteGroup(long long rowId, const netmodel::DeviceList& group);
    bool ReadGroup(long long rowId, netmodel::DeviceList& group);
    long long RowIdOf(const netmodel::DeviceList& group) const;
    bool NameTaken(const std::string& name, const netmodel::DeviceList* except) const;
    void Publish(int subKind, netmodel::DeviceList* group);

    CAdoSqlEx* m_db;
    std::vector<std::pair<docbase::NodeId, long long>> m_rowIds;
    std::string m_lastError;
};
