/*
 * Holds two subnet lists per device in separate maps and stores them as one XML document. The Add
 * methods create a device's list on first use, while the Get methods only look it up. Save joins
 * both maps under one element per device, and Load sorts the children back into the maps by
 * element name. Changes to the lists made through this class mark the document modified; a
 * successful Save or Load clears the mark.
 */
#include "outside/netmodel/SubnetCluster.h"

#include "outside/basekit/QXGuid2.h"

#include <pugixml.hpp>

#include <set>

namespace {

// Uses find rather than operator[], so asking about an unknown device does not create an empty
// list for it. The pointer leads into the map and is no longer valid after ClearData or Load.
SubnetList* find(std::map<std::string, SubnetList>& lists, const std::string& device)
{
    const auto it = lists.find(device);
    return it == lists.end() ? nullptr : &it->second;
}

} // namespace

SubnetCluster::SubnetCluster() : docbase::Document(kNodeType) {}

std::unique_ptr<SubnetCluster> SubnetCluster::Create() { return std::make_unique<SubnetCluster>(); }

void SubnetCluster::SetClusterID() { SetGuid(QXGuid2::GenerateGuid()); }

void SubnetCluster::ClearData()
{
    m_pn.clear();
    m_upn.clear();
    SetModified(true);
}

void SubnetCluster::AddPNSubnetEntry(const std::string& device, const SubnetEntry& subnet, bool)
{
    // The entry is rebuilt from address and mask alone, so anything else the caller's entry
    // carries is not recorded.
    m_pn[device].AddSubnetEntry(SubnetEntry(subnet.addr, subnet.mask));
    SetModified(true);
}

void SubnetCluster::AddUPNSubnetEntry(const std::string& device, const SubnetEntry& subnet, bool)
{
    m_upn[device].AddSubnetEntry(SubnetEntry(subnet.addr, subnet.mask));
    SetModified(true);
}

SubnetList* SubnetCluster::GetPNSubnetList(const std::string& device) { return find(m_pn, device); }

SubnetList* SubnetCluster::GetUPNSubnetList(const std::string& device) { return find(m_upn, device); }

bool SubnetCluster::Save()
{
    if (GetFullName().empty()) {
        SetLastErrorText("The subnet cluster has no file name.");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("SubnetCluster");
    root.append_attribute("ID") = GetGuid().ToStringHex().c_str();
    root.append_attribute("Name") = GetName().c_str();
    root.append_attribute("Tag") = m_tag.c_str();
    root.append_attribute("Description") = m_description.c_str();
    root.append_attribute("Parameter") = parameter;
    // A device may be in one map or in both. The set gives each name once, in sorted order, so it
    // gets a single element.
    std::set<std::string> devices;
    for (const auto& [name, list] : m_pn)
        devices.insert(name);
    for (const auto& [name, list] : m_upn)
        devices.insert(name);
    for (const std::string& name : devices) {
        pugi::xml_node device = root.append_child("device");
        device.append_attribute("Name") = name.c_str();
        for (const char* kind : {"PN", "UPN"}) {
            // The first letter tells the two kinds apart: "PN" starts with P, "UPN" with U.
            const SubnetList* list = find(kind[0] == 'P' ? m_pn : m_upn, name);
            if (!list)
                continue;
            // Address and mask are written as plain unsigned numbers, the form as_uint reads back
            // in Load.
            for (const SubnetEntry& s : list->GetSubnetList()) {
                pugi::xml_node e = device.append_child(kind);
                e.append_attribute("Address") = s.addr;
                e.append_attribute("Mask") = s.mask;
            }
        }
    }
    if (!doc.save_file(GetFullName().c_str())) {
        SetLastErrorText("Cannot write " + GetFullName());
        return false;
    }
    // Cleared only after the write succeeded, so a failed Save leaves the modified mark as it was.
    SetModified(false);
    return true;
}

bool SubnetCluster::Load()
{
    pugi::xml_document doc;
    if (!doc.load_file(GetFullName().c_str())) {
        SetLastErrorText("Cannot read " + GetFullName());
        return false;
    }
    // The root element is checked before any member changes, so an unreadable or foreign file
    // leaves the cluster as it was.
    pugi::xml_node root = doc.child("SubnetCluster");
    if (!root) {
        SetLastErrorText(GetFullName() + " is no subnet cluster.");
        return false;
    }
    QXGuid2 id;
    // If the file has no readable ID, the cluster keeps its present identifier.
    if (QXGuid2::TryParseHex(root.attribute("ID").value(), id))
        SetGuid(id);
    // Missing attributes read as empty text, and a missing Parameter as 0; neither makes the load
    // fail.
    SetName(root.attribute("Name").value());
    m_tag = root.attribute("Tag").value();
    m_description = root.attribute("Description").value();
    parameter = root.attribute("Parameter").as_int();
    // The file replaces the lists; without this its subnets would be added to those already held.
    m_pn.clear();
    m_upn.clear();
    for (pugi::xml_node device : root.children("device")) {
        const std::string name = device.attribute("Name").value();
        for (pugi::xml_node e : device.children()) {
            const SubnetEntry s(e.attribute("Address").as_uint(), e.attribute("Mask").as_uint());
            // Children of any other name are ignored.
            if (std::string(e.name()) == "PN")
                m_pn[name].AddSubnetEntry(s);
            else if (std::string(e.name()) == "UPN")
                m_upn[name].AddSubnetEntry(s);
        }
    }
    SetModified(false);
    return true;
}
