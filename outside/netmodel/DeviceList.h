#pragma once
// A named list of devices (a device group, node type 263, or a switch group,
// 264): a description, members with an integer each, a colour and two flags.
// Its text (SaveToString / LoadFromString) is one "key=value" line per
// field and one "member=" line per member, with '%', CR and LF escaped; Save
// writes that text to the document's file.
#include <string>
#include <vector>

#include "outside/docbase/Document.h"

namespace netmodel {

struct DeviceEntry {
    std::string name;
    int type = 0;
    bool operator==(const DeviceEntry&) const = default;
};

class DeviceList : public docbase::Document {
public:
    static constexpr int kDeviceGroup = 263;
    static constexpr int kSwitchGroup = 264;

    explicit DeviceList(int nodeType = kDeviceGroup);

    int GetSize() const { return static_cast<int>(m_members.size()); }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    const std::vector<DeviceEntry>& GetMembers() const { return m_members; }
    // A member of a name already held takes the new integer.
    void AddMember(const DeviceEntry& entry);
    void ClearMembers() { m_members.clear(); }
    int GetColor() const { return m_color; }
    void SetColor(int color) { m_color = color; }
    bool IsUseColor() const { return m_useColor; }
    void SetUseColor(bool on) { m_useColor = on; }
    bool IsSystemCreated() const { return m_systemCreated; }
    void SetSystemCreated(bool on) { m_systemCreated = on; }

    bool SaveToString(std::string& text) const;
    // False, the list unchanged, for a text without a name.
    bool LoadFromString(const std::string& text);
    // replace: this list takes the other's description, colour, flags and
    // members; else the other's members are added to these.
    void MergeDeviceList(const DeviceList& other, bool replace);
    void AssignNewGuid();

    bool Load() override;
    bool Save() override;

private:
    std::string m_description;
    std::vector<DeviceEntry> m_members;
    int m_color = 0;
    bool m_useColor = false;
    bool m_systemCreated = false;
};

} // namespace netmodel
