// Sync record lines, one per input line, into every record kind, and the
// device-setting selections the server reads.
#include <sstream>

#include "FuzzSupport.h"
#include "outside/datasteward/LatqRecords.h"
#include "syncagent/DeviceItemFromServer.h"
#include "syncagent/DeviceSettingSelection.h"
#include "syncagent/LiveSettingSyncTool.h"

// The whole input is tried as one selection, then each of its lines is read into a fresh record of
// every kind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    int group = 0;
    std::vector<std::string> names;
    const DeviceSettingSelection::Form form = DeviceSettingSelection::Parse(text, group, names);
    std::vector<CAdoValue> params;
    // The statement is built for every form, including those Parse gives for text it does not
    // recognise, to exercise it with any group and names.
    DeviceSettingSelection::Statement(form, group, names, params);
    if (form == DeviceSettingSelection::Form::GroupSettings)
        fuzz::Check(DeviceSettingSelection::Settings(group, names) == text);

    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The record is taken by value and its type deduced, so one line of input cannot leave
        // fields behind for the next.
        const auto read = [&line](auto record) { LiveSettingSyncTool::serializeString(line, &record); };
        read(LATQ_TelnetProxy{});
        read(LATQ_Appliance{});
        read(LATQ_CMDBServer{});
        read(LATQ_TelnetInfo{});
        read(LATQ_EnablePasswd{});
        read(LATQ_SnmpRoInfo{});
        read(DeviceItemFromServer{});
        read(DeviceSettingGroupFromServer{});
    }
    return 0;
}
