#pragma once
// A context menu of the object browser: the map menus' items, kept apart
// from the browser's header so that its includers see no menu model.
#include "mapview/menus/MenuModel.h"

#include <initializer_list>
#include <utility>

struct BrowserMenu {
    BrowserMenu() = default;
    BrowserMenu(MenuItems entries) : items(std::move(entries)) {}
    BrowserMenu(std::initializer_list<MenuItem> entries) : items(entries) {}
    MenuItems items;
};
