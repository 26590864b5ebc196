#pragma once
// A subnet cluster document: per device, the subnets whose routes stayed the
// same (PN list) and those whose routes changed (UPN list) in a route-table
// comparison. Kept as an XML file at its full name. Owned by its manager once
// added (docbase::DocumentManager::AddChild).
#include "outside/docbase/Document.h"
#include "outside/netaddrlib/SubnetListData.h"

#include <map>
#include <memory>
#include <string>

using SubnetList = SubnetListData;

class SubnetCluster : public docbase::Document {
public:
    static constexpr int kNodeType = 1320;

    SubnetCluster();
    // A new, empty cluster.
    static std::unique_ptr<SubnetCluster> Create();

    void SetDescription(const std::string& text) { m_description = text; }
    const std::string& GetDescription() const { return m_description; }
    void SetClusterTag(const std::string& tag) { m_tag = tag; }
    const std::string& GetClusterTag() const { return m_tag; }
    // Gives the cluster a new identifier.
    void SetClusterID();

    // Empties both lists of every device.
    void ClearData();
    // Records the subnet for the device; the last argument is kept for callers.
    void AddPNSubnetEntry(const std::string& device, const SubnetEntry& subnet, bool = true);
    void AddUPNSubnetEntry(const std::string& device, const SubnetEntry& subnet, bool = true);
    // The device's list, or null when the cluster has none for it.
    SubnetList* GetPNSubnetList(const std::string& device);
    SubnetList* GetUPNSubnetList(const std::string& device);

    // <SubnetCluster Name Tag Description Parameter><device Name><PN|UPN Address Mask/>...
    bool Save() override;
    bool Load() override;

    int parameter = 0;

private:
    std::string m_description;
    std::string m_tag;
    std::map<std::string, SubnetList> m_pn;
    std::map<std::string, SubnetList> m_upn;
};
