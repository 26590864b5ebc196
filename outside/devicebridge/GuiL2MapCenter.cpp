/*
 * Turns down the layer-2 commands, since there are no tables to work on. The device commands share
 * NotKept, which shows one message and supplies their false answer, while the two table views
 * answer false without a message.
 */
#include "outside/devicebridge/GuiL2MapCenter.h"

#include "platform/ui/MessageBox.h"

#include <QString>

GuiL2MapCenter* GuiL2MapCenter::Instance()
{
    static GuiL2MapCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiL2MapCenter::GetDllKey() const
{
    return "GuiL2MapCenter";
}

// Silent, as is ShowDeviceTable: a caller that wants the user informed has to do it on the false
// answer.
bool GuiL2MapCenter::ShowL2Table(const std::string&)
{
    return false;
}

bool GuiL2MapCenter::ShowDeviceTable(const std::string&, int, int, int)
{
    return false;
}

namespace {
// Has the commands' own return type, so that a command can inform the user and refuse in a single
// return. The box has no parent because the commands are not given a window.
bool NotKept()
{
    platform::MessageBox(nullptr, QStringLiteral("Layer-2 tables are not kept by this workspace store."), {},
                         platform::MB_ICONINFORMATION);
    return false;
}
} // namespace

bool GuiL2MapCenter::DiscoverL2Topology(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::DiscoverCdpNeighbor(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::PortMapperInDataSet(const std::string&, int, const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::ImportPortMap(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::ExportPortMap(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::EditSwitch(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::OneIpMapper(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::AddSwitchToLan(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::ViewLanOneIpTable(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::AddLanToSwitch(const std::string&, int) { return NotKept(); }
bool GuiL2MapCenter::SwitchPortMapper(const std::string&, int) { return NotKept(); }
