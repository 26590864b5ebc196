#pragma once
// The file object of a design task: one XML file, document element
// "DesignTask" (identifiers as hexadecimal text, the devices, the data set
// names). Deleting it also deletes the task's own flow file copy and its own
// folders. Bound to its task (not owned); a copy is bound to the same task.
#include "outside/docbase/SerializeFile.h"

#include <pugixml.hpp>

class CXXmlHelper;
class DesignTask;

class DesignTaskSerializeFile : public docbase::SerializeFile {
public:
    explicit DesignTaskSerializeFile(DesignTask* task);
    ~DesignTaskSerializeFile() override;
    DesignTaskSerializeFile(const DesignTaskSerializeFile&) = default;
    DesignTaskSerializeFile& operator=(const DesignTaskSerializeFile&) = default;

    // Everything but the devices.
    bool LoadHead() override;
    bool LoadBody() override;
    bool Save() override;
    // The file, then the task's flow file copy and folders; false when any
    // of them stays (the reason in GetLastErrorText). A file that exists and
    // cannot be deleted stops the deletion before anything else goes.
    bool Delete() override;
    std::unique_ptr<docbase::SerializeFile> Clone() const override;

protected:
    // False, the task unchanged, for a file that is missing, not XML or not a
    // design task file.
    bool Load(bool headOnly);
    void SaveDevices(CXXmlHelper& xml, pugi::xml_node root) const;
    void LoadDevices(CXXmlHelper& xml, pugi::xml_node devicesNode) const;

private:
    DesignTask* task;
};
