/*
 * Answers lookups in two process-wide tables: a constant one from command id to device action,
 * built on the first call, and one that Set fills at run time for SubTypeOf. Both give -1 for an
 * id they do not hold.
 */
#include "mapview/menus/DeviceActionOfCommand.h"

#include <map>
#include <utility>

namespace {

// In this order; a later row of one id overwrites an earlier one.
constexpr std::pair<UINT, int> kActions[] = {
    {33048, 8},  {33050, 9},  {33057, 10}, {33051, 11}, {33716, 13}, {33913, 14}, {33604, 15}, {33046, 16},
    {394, 17},   {33052, 18}, {33058, 18}, {33054, 19}, {33872, 21}, {33055, 20}, {33138, 24}, {33700, 24},
    {33047, 24}, {33152, 24}, {33045, 25}, {33140, 40}, {33141, 40}, {33369, 26}, {33982, 26}, {33443, 26},
    {33444, 26}, {33533, 27}, {33367, 28}, {33981, 28}, {33446, 28}, {33447, 28}, {33534, 29}, {34052, 30},
    {34054, 30}, {34055, 30}, {34056, 30}, {34051, 31}, {33612, 32}, {33059, 12}, {33957, 35}, {33871, 18},
    {3625, 24},  {33873, 25}, {33874, 24}, {33875, 24}, {33876, 24}, {6535, 28},  {33974, 29}, {33975, 28},
    {33973, 28}, {33877, 10}, {33879, 9},  {33881, 11}, {33877, 10}, {33878, 8},  {33879, 9},  {33881, 11},
    {34182, 41}, {33442, 26}, {34053, 30}, {33445, 28},
};
// Counts rows, not ids: 33877, 33879 and 33881 stand twice with equal actions, so the map holds
// 57. Adding a row means raising this number.
static_assert(std::size(kActions) == 60);

std::map<UINT, int> BuildTable()
{
    std::map<UINT, int> table;
    for (const auto& [id, action] : kActions)
        table[id] = action;
    return table;
}

std::map<UINT, int>& SetAsTable()
{
    // Entries are never removed; a sub-type stands until Set is called again with its id.
    static std::map<UINT, int> table;
    return table;
}

} // namespace

int DeviceActionOfCommand(UINT command)
{
    static const std::map<UINT, int> table = BuildTable();
    const auto it = table.find(command);
    return it == table.end() ? -1 : it->second;
}

namespace setas {

void Set(UINT id, int subType)
{
    SetAsTable()[id] = subType;
}

int SubTypeOf(UINT id)
{
    // Uses find, since operator[] would insert a 0 for an unknown id.
    const auto it = SetAsTable().find(id);
    return it == SetAsTable().end() ? -1 : it->second;
}

} // namespace setas
