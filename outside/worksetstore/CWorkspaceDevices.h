#pragma once
// The device records (layer-2 library) of the workspace's devices, one per
// device of the network model, owned here. Kept apart from the model's header:
// the two libraries have classes of the same names.
#include <memory>
#include <string>
#include <vector>

class ConfDeviceInfo;

// A device of the network model as a plain (name, main type) pair.
struct ModelDevice {
    std::string name;
    int mainType = 0;
};

class CWorkspaceDevices {
public:
    // Main types of the records.
    static constexpr int kRouter = 1000;
    static constexpr int kLayer3Switch = 1001;
    static constexpr int kFirewall = 1002;
    static constexpr int kSwitch = 1009;

    CWorkspaceDevices();
    ~CWorkspaceDevices();
    CWorkspaceDevices(const CWorkspaceDevices&) = delete;
    CWorkspaceDevices& operator=(const CWorkspaceDevices&) = delete;

    // One record per device of the model, in model order (replacing the old ones).
    void BuildFrom(const std::vector<ModelDevice>& devices);
    void Clear();

    std::size_t GetCount() const { return m_records.size(); }
    ConfDeviceInfo* GetAt(std::size_t index) const;
    ConfDeviceInfo* Find(const std::string& name) const;
    // The main type of a named device; -1 when there is none.
    int GetMainType(const std::string& name) const;

private:
    std::vector<std::unique_ptr<ConfDeviceInfo>> m_records;
};
