/*
 * Searches, edits and renders menus held as plain data. Searching and rendering descend into
 * sub-menus by recursion, while removal and listing stay on the level they are given.
 */
#include "mapview/menus/MenuModel.h"

#include <QMenu>

#include <algorithm>

namespace menumodel {

// A sub-menu's own id is not compared, only its entries; plain items have an empty list, which
// ends the recursion.
bool HasCommand(const MenuItems& menu, UINT id)
{
    return std::any_of(menu.begin(), menu.end(), [id](const MenuItem& m) {
        return (!m.separator && !m.popup && m.id == id) || HasCommand(m.sub, id);
    });
}

// Goes depth first, so a match inside a sub-menu wins over a later item beside it.
UINT FindCommand(const MenuItems& menu, const std::string& text)
{
    for (const MenuItem& item : menu) {
        if (item.text == text && item.id && !item.separator && !item.popup)
            return item.id;
        if (const UINT inner = FindCommand(item.sub, text))
            return inner;
    }
    return 0;
}

bool RemoveCommand(MenuItems& menu, UINT id)
{
    const auto before = menu.size();
    menu.erase(std::remove_if(menu.begin(), menu.end(),
                              [id](const MenuItem& m) { return !m.separator && !m.popup && m.id == id; }),
               menu.end());
    return menu.size() != before;
}

std::vector<std::string> Texts(const MenuItems& menu)
{
    std::vector<std::string> out;
    for (const MenuItem& m : menu)
        out.push_back(m.separator ? "-" : m.popup ? m.text + ">" : m.text);
    return out;
}

// Each sub-menu belongs to its parent QMenu. The id stored as data is what TrackAt reads back.
void Render(const MenuItems& items, QMenu& menu)
{
    for (const MenuItem& m : items) {
        if (m.separator) {
            menu.addSeparator();
        } else if (m.popup) {
            QMenu* sub = menu.addMenu(QString::fromStdString(m.text));
            Render(m.sub, *sub);
        } else {
            QAction* a = menu.addAction(QString::fromStdString(m.text));
            a->setData(static_cast<uint>(m.id));
            a->setEnabled(m.enabled);
            a->setObjectName(QStringLiteral("cmd%1").arg(m.id));
        }
    }
}

} // namespace menumodel
