#pragma once
// A property object of the property pane: it fills the grid with what it
// shows and takes the grid's edits. The pane owns the one it shows.
#include <QString>

#include <string>

class CPropertyGrid;
class QTreeWidgetItem;

class CBaseProperty {
public:
    virtual ~CBaseProperty() = default;
    // Fills the grid; with reset the grid is emptied first.
    virtual void ShowProperty(CPropertyGrid& grid, bool reset) = 0;
    // A grid notification; code 11 carries the grid item. 0 when not handled.
    virtual long OnNotify(int code, QTreeWidgetItem* item);
    // An edited value of the item with that identifier: false with a text for
    // the user when it is refused (nothing changed).
    virtual bool OnValueChanged(int id, const QString& value, std::string& error);
};
