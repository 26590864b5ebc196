/*
 * Fills two parallel lists from a fixed table, so codes[i] belongs to names[i]. Former contents
 * are dropped, and the order is not numeric: 1009 stands before 1004.
 */
#include "outside/basekit/DeviceType.h"

void DeviceType::GetMainDevTypes(std::vector<int>& codes, std::vector<std::string>& names)
{
    static const struct {
        int code;
        const char* name;
    } types[] = {
        {1000, "Router"},         {1001, "Layer-3 Switch"}, {1002, "Firewall"},
        {1009, "Switch"},         {1004, "End System"},     {1021, "Generic Device"},
        {1024, "MPLS Cloud"},     {1027, "Voice Device"},   {1028, "Wireless Device"},
    };
    codes.clear();
    names.clear();
    for (const auto& t : types) {
        codes.push_back(t.code);
        names.emplace_back(t.name);
    }
}
