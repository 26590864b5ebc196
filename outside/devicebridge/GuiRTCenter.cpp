/*
 * Supplies the base behaviour of the routing-table centre: the show methods do nothing or answer
 * false, and simulation mode is off. Instance() passes one static base object through
 * ResolveAdaptor and answers what that returns.
 */
#include "outside/devicebridge/GuiRTCenter.h"

GuiRTCenter* GuiRTCenter::Instance()
{
    static GuiRTCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiRTCenter::GetDllKey() const
{
    return "GuiRTCenter";
}

bool GuiRTCenter::ShowRoutingTable(const std::string&)
{
    return false;
}

void GuiRTCenter::ShowLiveRoutingTable(const std::string&, int) {}
void GuiRTCenter::ShowRoutingTableOfNode(QXFileSystem*, QXFileSystem*, const std::string&, int) {}
void GuiRTCenter::ShowSimulatedRoutingTable(const std::string&, int) {}
// The answer is -1 and not 0, since 0 would read as a comparison that had no rows to show.
int GuiRTCenter::CompareRoutingTables(const std::string&, int, int, int, int, bool)
{
    return -1;
}

bool GuiRTCenter::IsSimulationMode() const
{
    return false;
}

bool GuiRTCenter::ShowRoutingTableSimulated(const std::string&, const std::string&, const std::string&,
                                            const std::string&, int, int, int)
{
    return false;
}

bool GuiRTCenter::ShowRoutingTableLive(const std::string&, const std::string&, const std::string&, const std::string&,
                                       int, int, int)
{
    return false;
}
