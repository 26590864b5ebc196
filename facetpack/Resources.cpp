/*
 * Answers lookups of strings, menus, toolbars, icons and symbols from tables held in memory. The
 * first call to Instance() runs the constructor, which builds the menus and toolbars, copies the
 * string table and then adds the tips of the commands to that copy. The object is const from then
 * on, so the menu and toolbar pointers it hands out stay valid.
 */
#include "facetpack/Resources.h"

#include "facetpack/ResourceData.h"

#include <algorithm>

namespace facetpack {

namespace {

void CollectCommands(const std::vector<MenuItem>& items, std::vector<UINT>& out)
{
    for (const MenuItem& item : items) {
        if (item.separator)
            continue;
        if (item.id != 0)
            out.push_back(item.id);
        CollectCommands(item.children, out);
    }
}

// The prompt strings of the commands: the first tip found for each id in menus and toolbars.
void CollectTips(const std::vector<MenuItem>& items, std::map<UINT, std::string>& out)
{
    for (const MenuItem& item : items) {
        // emplace leaves an id that is already present alone, so a string table entry beats a tip,
        // and the first tip beats later ones.
        if (item.id != 0 && !item.tip.empty())
            out.emplace(item.id, item.tip);
        CollectTips(item.children, out);
    }
}

} // namespace

const Resources& Resources::Instance()
{
    static const Resources resources;
    return resources;
}

// The strings must be copied before the tips go in, or the table's own texts would not take
// precedence. Menus are walked before toolbars, so a menu's tip wins over a toolbar's for the same
// id.
Resources::Resources()
    : m_menus(data::BuildMenus()), m_toolbars(data::BuildToolbars()), m_strings(data::StringTable())
{
    for (const MenuDef& menu : m_menus)
        CollectTips(menu.items, m_strings);
    for (const ToolbarDef& bar : m_toolbars)
        CollectTips(bar.buttons, m_strings);
}

std::string Resources::LoadString(UINT id) const
{
    const auto it = m_strings.find(id);
    // A stored empty text looks like an unknown id here; HasString tells them apart.
    return it == m_strings.end() ? std::string() : it->second;
}

bool Resources::HasString(UINT id) const
{
    return m_strings.count(id) != 0;
}

std::vector<UINT> Resources::StringIds() const
{
    std::vector<UINT> ids;
    for (const auto& [id, text] : m_strings)
        ids.push_back(id);
    return ids;
}

const MenuDef* Resources::FindMenu(UINT id) const
{
    const auto it = std::find_if(m_menus.begin(), m_menus.end(), [id](const MenuDef& m) { return m.id == id; });
    return it == m_menus.end() ? nullptr : &*it;
}

const ToolbarDef* Resources::FindToolbar(UINT id) const
{
    const auto it = std::find_if(m_toolbars.begin(), m_toolbars.end(), [id](const ToolbarDef& t) { return t.id == id; });
    return it == m_toolbars.end() ? nullptr : &*it;
}

std::vector<UINT> Resources::CommandIdsOf(const std::vector<MenuItem>& items)
{
    std::vector<UINT> ids;
    CollectCommands(items, ids);
    return ids;
}

QString Resources::IconPath(std::string_view name) const
{
    const auto& icons = data::IconTable();
    const auto it = icons.find(name);
    if (it == icons.end())
        return {};
    return QStringLiteral(":/facetpack/icons/") + QString::fromStdString(it->second);
}

std::vector<std::string> Resources::IconNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, file] : data::IconTable())
        names.push_back(name);
    return names;
}

std::span<const SymbolRow> Resources::Symbols() const
{
    return data::SymbolTable();
}

std::optional<UINT> Resources::FindSymbol(std::string_view name) const
{
    // Names are unique; the table is sorted by id, so this is a walk.
    for (const SymbolRow& row : data::SymbolTable()) {
        // Compares the characters, not the pointers.
        if (name == row.name)
            return row.id;
    }
    return std::nullopt;
}

std::vector<const char*> Resources::SymbolsOf(UINT id) const
{
    const auto rows = data::SymbolTable();
    // equal_range needs the table sorted by id. The comparison reads only ids, so the probe row
    // can have a null name. With ids 1, 2, 2, 5 a search for 2 gives the two middle rows.
    auto range = std::equal_range(rows.begin(), rows.end(), SymbolRow{nullptr, id},
                                  [](const SymbolRow& a, const SymbolRow& b) { return a.id < b.id; });
    std::vector<const char*> names;
    for (auto it = range.first; it != range.second; ++it)
        names.push_back(it->name);
    return names;
}

} // namespace facetpack
