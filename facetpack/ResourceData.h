#pragma once
// The data behind Resources, one file per kind. Internal to facetpack.
#include "facetpack/Resources.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace facetpack::data {

std::vector<MenuDef> BuildMenus();
std::vector<ToolbarDef> BuildToolbars();
// Texts of the string ids of our own (prompts of commands are added from the menus and toolbars).
const std::map<UINT, std::string>& StringTable();
// Icon name -> file name under icons/ in the Qt resources.
const std::map<std::string, std::string, std::less<>>& IconTable();
// Generated from ResourceIds.h at build time.
std::span<const SymbolRow> SymbolTable();

// Shorthands for writing the tables.
MenuItem Cmd(UINT id, const char* text, const char* shortcut = "", const char* icon = "", const char* tip = "");
MenuItem Sep();
MenuItem Popup(const char* text, std::vector<MenuItem> children);
// A toolbar drop-down button: a command of its own with a list under it.
MenuItem DropDown(UINT id, const char* text, const char* icon, std::vector<MenuItem> children);

} // namespace facetpack::data
