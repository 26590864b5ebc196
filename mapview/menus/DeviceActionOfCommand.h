#pragma once
// The device action a map command needs (the device-type registry tests it),
// and the process-wide "Set as" table that the device menus fill: command
// ids 100 to 109 to device sub-types. GUI thread only.
#include "platform/core/WinTypes.h"

// -1 for a command without an action.
int DeviceActionOfCommand(UINT command);

namespace setas {
constexpr UINT kFirstId = 100;
constexpr int kMaxEntries = 10;
void Set(UINT id, int subType);
// The sub-type of a Set-as id, -1 when none was listed.
int SubTypeOf(UINT id);
} // namespace setas
