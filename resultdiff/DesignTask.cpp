/*
 * Keeps a design task's ids, data set names and device sets, and manages the files and folders
 * beside its document. Those paths start with GetFullName(), so while it is empty they come back
 * empty and no folder is made. Getting a folder also creates it and saves the task, and the
 * per-device path getters inherit this because they ask for the folder first. Changes to the main
 * device list mark the document modified; changes to the added, modified and removed sets do not.
 */
#include "resultdiff/DesignTask.h"

#include "outside/basekit/QXObjectTypeHelper.h"
#include "outside/basekit/SafePath.h"
#include "resultdiff/DesignTaskSerializeFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Creates the folder (an existing one is no error); true when it is there.
bool MakeFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Asks the disk, because create_directories also returns false for a folder that already
    // exists.
    return fs::is_directory(folder, ec);
}

} // namespace

DesignTask::DesignTask() : SerializableDocument(kNodeType)
{
    SetGuid(QXGuid2());
    SetExtension("." + QXObjectTypeHelper::GetDocumentExtension(kNodeType));
}

// Starts as a new task and then takes the fields that Copy passes on; the source's guid is not
// among them.
DesignTask::DesignTask(const DesignTask& other) : DesignTask()
{
    Copy(&other);
}

DesignTask::~DesignTask() = default;

std::unique_ptr<DesignTask> DesignTask::Create()
{
    return std::make_unique<DesignTask>();
}

std::unique_ptr<docbase::SerializableDocument> DesignTask::Clone() const
{
    return std::make_unique<DesignTask>(*this);
}

void DesignTask::Copy(const DesignTask* source)
{
    if (!source || source == this)
        return;
    subnetClusterId = source->subnetClusterId;
    subnetCluster2Id = source->subnetCluster2Id;
    icId = source->icId;
    mapId = source->mapId;
    jotmap = source->jotmap;
    SetName(source->GetName());
    SetDescription(source->GetDescription());
    isDefault = source->isDefault;
    beforeDataset = source->beforeDataset;
    afterDataset = source->afterDataset;
    devices = source->devices;
}

DesignTask& DesignTask::operator=(const DesignTask& other)
{
    Copy(&other);
    return *this;
}

void DesignTask::SetBeforeDataset(const char* name)
{
    // Null is stored as an empty name.
    beforeDataset = name ? name : "";
    SetModified(true);
}

void DesignTask::SetAfterDataset(const char* name)
{
    afterDataset = name ? name : "";
    SetModified(true);
}

void DesignTask::SetFallbackDataset(const char* name)
{
    fallbackDataset = name ? name : "";
    SetModified(true);
}

void DesignTask::SetSubnetClusterID(QXGuid2 id)
{
    subnetClusterId = id;
    SetModified(true);
}

void DesignTask::SetSubnetCluster2ID(QXGuid2 id)
{
    subnetCluster2Id = id;
    SetModified(true);
}

void DesignTask::SetICID(QXGuid2 id)
{
    icId = id;
    SetModified(true);
}

void DesignTask::SetMapID(QXGuid2 id)
{
    mapId = id;
    SetModified(true);
}

void DesignTask::SetTaskID()
{
    // A valid guid is kept, so repeated calls do not change the task's identity.
    if (!GetGuid().IsValid())
        SetGuid(QXGuid2::GenerateGuid());
}

// --- folders and files ---

std::string DesignTask::GetResultFolderString() const
{
    return GetFullName().empty() ? "" : GetFullName() + "@result";
}

// Only builds the name: full name "a/b" and extension "x" give "a/b@x". An object type without an
// extension gives an empty string.
std::string DesignTask::GetSubFolderString(int objectType) const
{
    const std::string ext = QXObjectTypeHelper::GetDocumentExtension(objectType);
    if (ext.empty() || GetFullName().empty())
        return "";
    return GetFullName() + "@" + ext;
}

std::string DesignTask::GetResultFolder()
{
    const std::string folder = GetResultFolderString();
    if (folder.empty() || !MakeFolder(folder))
        return "";
    // Reached only once the folder exists. The returned path ends in a slash, unlike that of
    // GetResultFolderString.
    Save();
    return folder + "/";
}

std::string DesignTask::GetSubFolder(int objectType)
{
    const std::string folder = GetSubFolderString(objectType);
    if (folder.empty() || !MakeFolder(folder))
        return "";
    Save();
    return folder + "/";
}

std::string DesignTask::GetConfigDeltaGernerateTempFolder(const char* folderName)
{
    const std::string delta = GetSubFolder(kDeltaObjectType);
    if (delta.empty())
        return "";
    std::string folder;
    // A name that JoinInside refuses creates nothing below the delta folder.
    if (!SafePath::JoinInside(delta, folderName ? folderName : "", folder) || !MakeFolder(folder))
        return "";
    return folder + "/";
}

std::string DesignTask::DeviceFilePath(const std::string& folder, const char* device, const char* suffix) const
{
    const std::string name = device ? device : "";
    // A name that is not one file name as it stands is refused, not altered,
    // so that two devices never share a file.
    if (folder.empty() || name.empty() || SafePath::MakeComponent(name) != name)
        return "";
    std::string path;
    if (!SafePath::JoinInside(folder, name + suffix, path))
        return "";
    return path;
}

// The temporary folder is created even for a mere lookup. With evenIfMissing the path can name a
// file still to be written, but a refused device name still gives an empty string.
std::string DesignTask::GetOriginalConfigGernerateTempPath(const char* device, bool delta, bool evenIfMissing)
{
    const std::string path =
        DeviceFilePath(GetConfigDeltaGernerateTempFolder("Temp_Delta"), device, delta ? ".deltatmp" : ".deltafall");
    return evenIfMissing || IsFile(path) ? path : "";
}

std::string DesignTask::GetOriginalConfigDeltaFilePath(const char* device, bool evenIfMissing)
{
    const std::string path = DeviceFilePath(GetSubFolder(kDeltaObjectType), device, ".delta");
    return evenIfMissing || IsFile(path) ? path : "";
}

std::string DesignTask::GetOriginalConfigFallFilePath(const char* device, bool evenIfMissing)
{
    const std::string path = DeviceFilePath(GetSubFolder(kDeltaObjectType), device, ".fallback");
    return evenIfMissing || IsFile(path) ? path : "";
}

std::string DesignTask::OwnFlowFilePath() const
{
    return GetFullName().empty() ? "" : GetFullName() + ".flow";
}

// Refuses a new file while the recorded one exists. Without copy, only the path is recorded,
// unchecked; with copy, flowFile changes only after the copy succeeds, so a failure keeps the old
// value.
bool DesignTask::SetFlowFile(const char* source, bool copy)
{
    if (!source || HasFlowFile())
        return false;
    if (!copy) {
        flowFile = source;
        return true;
    }
    const std::string target = OwnFlowFilePath();
    if (target.empty())
        return false;
    std::error_code ec;
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec)
        return false;
    flowFile = target;
    return true;
}

int DesignTask::HasFlowFile() const
{
    // Looks at the disk on each call, so a file deleted elsewhere stops counting at once.
    return IsFile(flowFile) ? 1 : 0;
}

const char* DesignTask::GetFlowFile() const
{
    // The pointer refers to flowFile's own text and must not be kept across a SetFlowFile call.
    return HasFlowFile() ? flowFile.c_str() : nullptr;
}

bool DesignTask::DeleteFlowFile()
{
    const std::string own = OwnFlowFilePath();
    // Only the task's own copy is deleted. A file recorded by path alone stays, and having nothing
    // to delete counts as success.
    if (own.empty() || flowFile != own || !IsFile(own))
        return true;
    std::error_code ec;
    return fs::remove(own, ec) && !ec;
}

// A folder that cannot be deleted does not stop the others; each failure is appended to error, if
// given, separated by "; ".
bool DesignTask::DeleteOwnFolders(std::string* error)
{
    std::vector<std::string> folders;
    if (!GetResultFolderString().empty())
        folders.push_back(GetResultFolderString());
    if (!GetFullName().empty())
        for (const std::string& ext : QXObjectTypeHelper::GetDocumentExtensions())
            folders.push_back(GetFullName() + "@" + ext);
    bool all = true;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // symlink_status looks at a link itself, not its target, so even a dangling link is found
        // and removed.
        const fs::file_status st = fs::symlink_status(folder, ec);
        // Only a folder (or a link, which goes alone) of that name is ours.
        if (!fs::is_directory(st) && !fs::is_symlink(st))
            continue;
        fs::remove_all(folder, ec);
        if (ec || fs::exists(fs::symlink_status(folder, ec))) {
            all = false;
            if (error)
                *error += (error->empty() ? "" : "; ") + ("Cannot delete " + folder);
        }
    }
    return all;
}

// --- devices ---

void DesignTask::AppendDevice(const DeviceEntry& entry)
{
    devices.insert(entry);
    SetModified(true);
}

void DesignTask::AppendDevice(int type, const std::string& name)
{
    AppendDevice(DeviceEntry{name, type});
}

int DesignTask::RemoveDevice(const DeviceEntry& entry)
{
    // Removing an entry that is not listed leaves the modified flag alone.
    if (devices.erase(entry) == 0)
        return 0;
    SetModified(true);
    return 1;
}

int DesignTask::RemoveDevice(int type, const std::string& name)
{
    return RemoveDevice(DeviceEntry{name, type});
}

void DesignTask::ClearDevices()
{
    devices.clear();
    SetModified(true);
}

void DesignTask::SetDevices(const std::set<DeviceEntry>* set)
{
    if (set)
        devices = *set;
    else
        devices.clear();
    SetModified(true);
}

int DesignTask::AddNewDevice(const DeviceEntry& entry)
{
    addedDevices.insert(entry);
    return 1;
}

int DesignTask::RemoveAddedDevice(const DeviceEntry& entry)
{
    addedDevices.erase(entry);
    return 1;
}

int DesignTask::AddDevicesBeChanged(const DeviceEntry& entry)
{
    modifiedDevices.insert(entry);
    return 1;
}

// Records the device only after both file steps succeed. A failed copy returns 0 but leaves a
// newFile created here in place.
int DesignTask::AddDevicesBeChanged(const DeviceEntry& entry, const std::string& newFile, const std::string& source,
                                    const std::string& copyTarget)
{
    if (!IsFile(newFile)) {
        // Opening for append creates the missing file empty, and would not truncate one that
        // appeared since the test.
        std::ofstream created(newFile, std::ios::binary | std::ios::app);
        if (!created)
            return 0;
    }
    std::error_code ec;
    if (!fs::copy_file(source, copyTarget, fs::copy_options::overwrite_existing, ec) || ec)
        return 0;
    return AddDevicesBeChanged(entry);
}

int DesignTask::RemoveBaselineDevices(const DeviceEntry& entry)
{
    removedDevices.insert(entry);
    return 1;
}

void DesignTask::ClearManagedDevices()
{
    modifiedDevices.clear();
    addedDevices.clear();
    removedDevices.clear();
}

const DeviceEntry* DesignTask::FindChangedDevice(const char* name, int type) const
{
    auto it = modifiedDevices.find(DeviceEntry{name ? name : "", type});
    // The type is compared again, so an entry that the set's ordering matches under another type
    // is not returned. The pointer holds until that entry is erased.
    return it != modifiedDevices.end() && it->type == type ? &*it : nullptr;
}

int DesignTask::GetAllDevices(std::set<DeviceEntry>& out) const
{
    // Replaces what out held. A device in several sets counts once: devices {A, B}, added {C} and
    // modified {B} give 3.
    out = devices;
    out.insert(addedDevices.begin(), addedDevices.end());
    out.insert(modifiedDevices.begin(), modifiedDevices.end());
    out.insert(removedDevices.begin(), removedDevices.end());
    return static_cast<int>(out.size());
}

void DesignTask::CopyDeviceList(std::vector<DeviceEntry>& out) const
{
    out.assign(devices.begin(), devices.end());
}

// Lists added devices, then modified ones, and leaves removed ones out; an entry in both sets
// appears twice.
std::vector<DeviceEntry> DesignTask::GetDesignDevices() const
{
    std::vector<DeviceEntry> out(addedDevices.begin(), addedDevices.end());
    out.insert(out.end(), modifiedDevices.begin(), modifiedDevices.end());
    return out;
}

// Each name ends with a newline, the last one too. A device that is both listed and modified gets
// two lines.
std::string DesignTask::GetDevicesString() const
{
    std::string out;
    for (const DeviceEntry& d : devices)
        out += d.name + "\n";
    for (const DeviceEntry& d : modifiedDevices)
        out += d.name + "\n";
    return out;
}

std::unique_ptr<docbase::SerializeFile> DesignTask::CreateSerializable()
{
    return std::make_unique<DesignTaskSerializeFile>(this);
}
