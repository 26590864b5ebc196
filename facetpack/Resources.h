#pragma once
// The program's resource module: string tables, menus, toolbars, icons and the resource symbol
// table, all as data of our own. The program loads it once at start; everything is built on the
// first call to Instance() and lives, read-only, until the process ends.
#include "platform/core/WinTypes.h"

#include <QString>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace facetpack {

// One entry of a menu or a toolbar: a command (id > 0), a separator, or a sub-menu (children,
// id 0). On a toolbar a button with children is a drop-down button whose own id is its command.
struct MenuItem {
    UINT id = 0;
    std::string text;     // "&Open Kel-map..."; empty for a separator
    std::string shortcut; // portable form, "Ctrl+O"; empty when none
    std::string icon;     // icon name (Resources::IconPath); empty when none
    std::string tip;      // "status text\ntool tip"; empty when none
    bool separator = false;
    std::vector<MenuItem> children;

    bool IsSeparator() const { return separator; }
    bool IsPopup() const { return !separator && !children.empty(); }
};

// A menu resource: a bar of top-level pop-ups. Context menus are one pop-up whose items are the
// menu (the loader takes its first sub-menu).
struct MenuDef {
    UINT id = 0;
    std::vector<MenuItem> items;
};

struct ToolbarDef {
    UINT id = 0;
    std::string caption;
    std::vector<MenuItem> buttons;
};

// One row of the symbol table: a resource symbol and its id. Several names may share an id.
struct SymbolRow {
    const char* name;
    UINT id;
};

class Resources {
public:
    static const Resources& Instance();

    // Strings: the text of a string id, empty when there is none.
    std::string LoadString(UINT id) const;
    bool HasString(UINT id) const;
    std::vector<UINT> StringIds() const;

    // Menus and toolbars by resource id; null when unknown.
    const MenuDef* FindMenu(UINT id) const;
    const ToolbarDef* FindToolbar(UINT id) const;
    const std::vector<MenuDef>& Menus() const { return m_menus; }
    const std::vector<ToolbarDef>& Toolbars() const { return m_toolbars; }
    // Every command id of a menu or a toolbar, sub-menus and drop-downs included.
    static std::vector<UINT> CommandIdsOf(const std::vector<MenuItem>& items);

    // Icons: the Qt resource path of an icon by name (":/facetpack/icons/router.png"), empty when
    // unknown.
    QString IconPath(std::string_view name) const;
    std::vector<std::string> IconNames() const;

    // The symbol table, sorted by id and then name.
    std::span<const SymbolRow> Symbols() const;
    std::optional<UINT> FindSymbol(std::string_view name) const;
    // Every name of an id, in table order; empty when the id has none.
    std::vector<const char*> SymbolsOf(UINT id) const;

private:
    Resources();

    std::vector<MenuDef> m_menus;
    std::vector<ToolbarDef> m_toolbars;
    std::map<UINT, std::string> m_strings;
};

} // namespace facetpack
