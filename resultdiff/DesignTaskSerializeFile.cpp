/*
 * Turns a design task into an XML document and back, and removes what the task owns on disk. Save
 * writes identifiers, name and default flag as attributes of the root, the devices as a nested
 * list and the other texts as child elements. Load looks for the same element and attribute names,
 * so a rename must be made on both sides. LoadHead and LoadBody share one Load and differ in the
 * device list alone.
 */
#include "resultdiff/DesignTaskSerializeFile.h"

#include "outside/basekit/CXXmlHelper.h"
#include "resultdiff/TaskXmlDocument.h"
#include "resultdiff/DesignTask.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Text that does not start with a number gives 0, and anything after the leading digits is
// ignored, so "12x" gives 12.
int LeadingInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

DesignTaskSerializeFile::DesignTaskSerializeFile(DesignTask* t) : SerializeFile(t, nullptr, nullptr), task(t) {}

DesignTaskSerializeFile::~DesignTaskSerializeFile()
{
    task = nullptr;
}

bool DesignTaskSerializeFile::Save()
{
    if (!task) {
        SetLastErrorText("The file object has no design task.");
        return false;
    }
    CXXmlHelper xml;
    XmlNode root = xml.CreateNode("DesignTask");
    if (!root) {
        SetLastErrorText("Cannot make the document element.");
        return false;
    }
    // Must come before the ID is written: a task without a valid identifier gets one here, so
    // saving can change the task itself.
    task->SetTaskID();
    xml.SetAttrValue(root, "ID", task->GetGuid().ToStringHex());
    xml.SetAttrValue(root, "Name", task->GetName());
    xml.SetAttrValue(root, "Default", task->isDefault ? "1" : "0");
    xml.SetAttrValue(root, "ClusterID", task->subnetClusterId.ToStringHex());
    xml.SetAttrValue(root, "Cluster2ID", task->subnetCluster2Id.ToStringHex());
    xml.SetAttrValue(root, "ICID", task->icId.ToStringHex());
    xml.SetAttrValue(root, "MapID", task->mapId.ToStringHex());
    SaveDevices(xml, root);
    xml.SetNodeValue(xml.CreateNode("Jotmap", root), task->jotmap);
    xml.SetNodeValue(xml.CreateNode("Before", root), task->beforeDataset);
    xml.SetNodeValue(xml.CreateNode("After", root), task->afterDataset);
    xml.SetNodeValue(xml.CreateNode("Fallback", root), task->fallbackDataset);
    xml.SetNodeValue(xml.CreateNode("Description", root), task->GetDescription());
    if (std::string error; !resultdiff::SaveTaskDocument(xml, GetFullPath(), error)) {
        SetLastErrorText(error);
        return false;
    }
    return true;
}

// Devices are written in set order, that is by name, with name and type alone; the added, changed
// and removed sets are not stored.
void DesignTaskSerializeFile::SaveDevices(CXXmlHelper& xml, pugi::xml_node root) const
{
    XmlNode devices = xml.CreateNode("devices", root);
    for (const DeviceEntry& d : task->devices) {
        XmlNode device = xml.CreateNode("device", devices);
        xml.SetAttrValue(device, "Type", std::to_string(d.type));
        xml.SetAttrValue(device, "Name", d.name);
    }
}

void DesignTaskSerializeFile::LoadDevices(CXXmlHelper& xml, pugi::xml_node devicesNode) const
{
    for (XmlNode d = xml.GetChildNode(devicesNode, "device"); d; d = xml.GetNextNode(d, "device")) {
        std::string name;
        // A device without a name is no device.
        if (!CXXmlHelper::GetNodeAttr(d, "Name", name) || name.empty())
            continue;
        // The set compares names alone and insert keeps what is there: after R1 with type 2, a
        // second R1 with type 5 is dropped. Devices the task already holds stay as well.
        task->devices.insert(DeviceEntry{name, LeadingInt(CXXmlHelper::GetNodeAttr(d, "Type"))});
    }
}

bool DesignTaskSerializeFile::Load(bool headOnly)
{
    if (!task) {
        SetLastErrorText("The file object has no design task.");
        return false;
    }
    CXXmlHelper xml;
    std::string error;
    XmlNode root = resultdiff::LoadTaskDocument(xml, GetFullPath(), "DesignTask", "a design task", error);
    if (!root) {
        SetLastErrorText(error);
        return false;
    }
    if (!headOnly)
        if (XmlNode devices = xml.GetChildNode(root, "devices"))
            LoadDevices(xml, devices);

    task->SetGuid(QXGuid2::ParseHex(CXXmlHelper::GetNodeAttr(root, "ID")));
    task->SetName(CXXmlHelper::GetNodeAttr(root, "Name"));
    // Needs the name set just above. A task called "Default Task" is the default even when its
    // attribute says 0; with another name the attribute must read 1.
    task->isDefault =
        task->GetName() == "Default Task" || LeadingInt(CXXmlHelper::GetNodeAttr(root, "Default")) == 1;
    task->SetSubnetClusterID(QXGuid2::ParseHex(CXXmlHelper::GetNodeAttr(root, "ClusterID")));
    task->SetSubnetCluster2ID(QXGuid2::ParseHex(CXXmlHelper::GetNodeAttr(root, "Cluster2ID")));
    task->SetICID(QXGuid2::ParseHex(CXXmlHelper::GetNodeAttr(root, "ICID")));
    task->SetMapID(QXGuid2::ParseHex(CXXmlHelper::GetNodeAttr(root, "MapID")));

    // One buffer serves all five texts; when an element yields no value, the task keeps what it
    // held for that field.
    std::string text;
    if (CXXmlHelper::GetNodeValue(root, "Jotmap", text))
        task->SetJotmap(text);
    if (CXXmlHelper::GetNodeValue(root, "Before", text))
        task->SetBeforeDataset(text.c_str());
    if (CXXmlHelper::GetNodeValue(root, "After", text))
        task->SetAfterDataset(text.c_str());
    if (CXXmlHelper::GetNodeValue(root, "Fallback", text))
        task->SetFallbackDataset(text.c_str());
    if (CXXmlHelper::GetNodeValue(root, "Description", text))
        task->SetDescription(text);
    return true;
}

bool DesignTaskSerializeFile::LoadHead()
{
    return Load(true);
}

bool DesignTaskSerializeFile::LoadBody()
{
    return Load(false);
}

bool DesignTaskSerializeFile::Delete()
{
    if (!task) {
        SetLastErrorText("The file object has no design task.");
        return false;
    }
    std::error_code ec;
    // Asked before the deletion, because afterwards a file that was never there looks the same as
    // one just removed. With the error code, a failed check counts as not there instead of
    // throwing.
    const bool fileThere = !GetFullPath().empty() && std::filesystem::exists(GetFullPath(), ec);
    const bool fileDeleted = SerializeFile::Delete();
    if (fileThere && !fileDeleted)
        return false;
    // Reached also when there was no file to delete, so leftovers of the task are still cleared.
    // From here on failures are collected, joined by "; ", and do not stop the next step.
    std::string error = fileDeleted ? "" : GetLastErrorText();
    if (!task->DeleteFlowFile())
        error += (error.empty() ? "" : "; ") + std::string("Cannot delete the flow file ") + task->flowFile;
    std::string folders;
    if (!task->DeleteOwnFolders(&folders))
        error += (error.empty() ? "" : "; ") + folders;
    if (!error.empty())
        SetLastErrorText(error);
    return fileDeleted && error.empty();
}

std::unique_ptr<docbase::SerializeFile> DesignTaskSerializeFile::Clone() const
{
    return std::make_unique<DesignTaskSerializeFile>(*this);
}
