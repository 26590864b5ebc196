#pragma once
// The device-setting selections a client sends with a download, and their
// strict reading on the server. The client writes SQL text (the form the
// server database understands); the server never runs that text: it reads
// the group and the quoted device names out of one of the known forms and
// runs its own statement with them as bound values.
#include <string>
#include <vector>

#include "outside/basekit/CAdoValue.h"
#include "syncagent/SyncagentExport.h"

class SYNCAGENT_EXPORT DeviceSettingSelection {
public:
    enum class Form { None, Settings, GroupSettings, SubTypes, DeviceNames };

    // The fixed selection of every device name with its sub type (type 3).
    static const std::string& DeviceNamesText();
    // Every devicesetting column of the named devices (group -1), or the
    // device part joined with the devicesettingsub row of the group.
    static std::string Settings(int group, const std::vector<std::string>& names);
    // The sub types of the named devices.
    static std::string SubTypes(const std::vector<std::string>& names);
    // A quoted SQL literal: 'text' with each ' doubled.
    static std::string Quote(const std::string& text);

    // Reads a selection text. None for anything that is not one of the forms
    // exactly as written here.
    static Form Parse(const std::string& text, int& group, std::vector<std::string>& names);
    // Reads "'a','b''c')" from at to the end of the text (the closing
    // parenthesis must end it).
    static bool ReadNames(const std::string& text, std::size_t at, std::vector<std::string>& names);
    static std::string Placeholders(std::size_t count);

    // The server's statement for a parsed form, with its bound values.
    static std::string Statement(Form form, int group, const std::vector<std::string>& names,
                                 std::vector<CAdoValue>& params);
};
