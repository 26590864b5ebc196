#pragma once
// A design task: a stored document (node type 287, files ".designtask") that
// describes one planned change of the network: its devices, three data set
// names, four related identifiers, a map name and a flow file. In memory it
// also keeps which devices the design adds, changes and removes.
//
// Beside its file F the task owns these, and only these:
//   F@result/                    results
//   F@<extension of type t>/     sub folders (F@delta/ for type 280, the
//                                per-device configuration deltas)
//   F.flow                       a flow file copied into the task
// A flow file that was linked (not copied) is the user's and is never deleted.
// Device names become file names only as one name inside the delta folder.
#include "outside/docbase/SerializableDocument.h"
#include "resultdiff/DeviceEntry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class DesignTask : public docbase::SerializableDocument {
public:
    static constexpr int kNodeType = 287;
    static constexpr int kDeltaObjectType = 280;

    DesignTask();
    // The default constructor, then Copy of other.
    DesignTask(const DesignTask& other);
    ~DesignTask() override;
    static std::unique_ptr<DesignTask> Create();
    std::unique_ptr<docbase::SerializableDocument> Clone() const override;
    // Takes identifiers, map name, name, description, default flag, the Before
    // and After data sets and the devices; nothing from itself or null.
    void Copy(const DesignTask* source);
    DesignTask& operator=(const DesignTask& other);
    int ImplementCfgChange() { return 1; }

    // Data sets and identifiers (the setters mark the task modified).
    void SetBeforeDataset(const char* name);
    void SetAfterDataset(const char* name);
    void SetFallbackDataset(const char* name);
    const char* GetBeforeDataset() const { return beforeDataset.c_str(); }
    const char* GetAfterDataset() const { return afterDataset.c_str(); }
    const char* GetFallbackDataset() const { return fallbackDataset.c_str(); }
    bool IsBeforeDatasetEmpty() const { return beforeDataset.empty(); }
    bool IsAfterDatasetEmpty() const { return afterDataset.empty(); }
    bool IsFallbackDatasetEmpty() const { return fallbackDataset.empty(); }
    void SetSubnetClusterID(QXGuid2 id);
    void SetSubnetCluster2ID(QXGuid2 id);
    void SetICID(QXGuid2 id);
    void SetMapID(QXGuid2 id);
    QXGuid2 GetSubnetClusterID() const { return subnetClusterId; }
    QXGuid2 GetSubnetCluster2ID() const { return subnetCluster2Id; }
    QXGuid2 GetICID() const { return icId; }
    QXGuid2 GetMapID() const { return mapId; }
    void SetJotmap(const std::string& name) { jotmap = name; }
    std::string GetJotmap() const { return jotmap; }
    bool IsDefault() const { return isDefault; }
    // Gives the task a new identifier when it has no valid one.
    void SetTaskID();

    // Folders and files. Each getter that finds a folder creates it and saves
    // the task; a task without a file name has no folders ("").
    std::string GetResultFolder();
    // "" (nothing created, not saved) for a type without a document extension.
    std::string GetSubFolder(int objectType);
    // "" for a device name that cannot be one file name, and with evenIfMissing
    // false also when the file does not exist.
    std::string GetOriginalConfigGernerateTempPath(const char* device, bool delta, bool evenIfMissing);
    std::string GetOriginalConfigDeltaFilePath(const char* device, bool evenIfMissing);
    std::string GetOriginalConfigFallFilePath(const char* device, bool evenIfMissing);
    // Nothing for null or while the task has a flow file. With copy the file
    // is copied to F.flow (false when that fails); without, the task links the
    // source itself.
    bool SetFlowFile(const char* source, bool copy);
    int HasFlowFile() const;
    // Null unless HasFlowFile.
    const char* GetFlowFile() const;
    // Deletes the flow file when it is the task's own copy (F.flow). False
    // when that file exists and cannot be deleted.
    bool DeleteFlowFile();
    // Deletes F@result and every F@<extension> folder; false when one stays.
    bool DeleteOwnFolders(std::string* error = nullptr);

    // Devices of the design (found by name).
    const std::set<DeviceEntry>* GetDevices() const { return &devices; }
    bool IsDevicesEmpty() const { return devices.empty(); }
    void AppendDevice(const DeviceEntry& entry);
    void AppendDevice(int type, const std::string& name);
    int RemoveDevice(const DeviceEntry& entry);
    int RemoveDevice(int type, const std::string& name);
    void ClearDevices();
    void SetDevices(const std::set<DeviceEntry>* set);
    // Added, changed and removed devices (memory only, no mark).
    int AddNewDevice(const DeviceEntry& entry);
    int RemoveAddedDevice(const DeviceEntry& entry);
    int AddDevicesBeChanged(const DeviceEntry& entry);
    // Creates newFile empty when missing, copies source onto copyTarget, then
    // records the device; 0 (nothing recorded) when a file step fails.
    int AddDevicesBeChanged(const DeviceEntry& entry, const std::string& newFile, const std::string& source,
                            const std::string& copyTarget);
    int RemoveBaselineDevices(const DeviceEntry& entry);
    void ClearManagedDevices();
    const DeviceEntry* FindChangedDevice(const char* name, int type) const;
    std::set<DeviceEntry> GetAllAddedDevices() const { return addedDevices; }
    std::set<DeviceEntry> GetAllModifiedDevices() const { return modifiedDevices; }
    std::set<DeviceEntry> GetAllRemovedDevices() const { return removedDevices; }
    int GetAllDevices(std::set<DeviceEntry>& out) const;
    void CopyDeviceList(std::vector<DeviceEntry>& out) const;
    std::vector<DeviceEntry> GetDesignDevices() const;
    std::string GetDevicesString() const;

protected:
    std::unique_ptr<docbase::SerializeFile> CreateSerializable() override;

private:
    friend class DesignTaskSerializeFile;
    friend class DesignTaskManager;
    std::string GetResultFolderString() const;
    std::string GetSubFolderString(int objectType) const;
    std::string GetConfigDeltaGernerateTempFolder(const char* folderName);
    // The delta folder (created) joined with device + suffix; "" when refused.
    std::string DeviceFilePath(const std::string& folder, const char* device, const char* suffix) const;
    std::string OwnFlowFilePath() const;

    bool isDefault = false;
    QXGuid2 subnetClusterId;
    QXGuid2 subnetCluster2Id;
    QXGuid2 icId;
    QXGuid2 mapId;
    std::string beforeDataset;
    std::string afterDataset;
    std::string fallbackDataset;
    std::string flowFile;
    std::string jotmap;
    std::set<DeviceEntry> devices;
    std::set<DeviceEntry> addedDevices;
    std::set<DeviceEntry> modifiedDevices;
    std::set<DeviceEntry> removedDevices;
};
