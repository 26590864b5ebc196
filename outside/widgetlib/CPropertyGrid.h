#pragma once
// The property grid of the property pane: categories with items, each item a
// name, a value and an identifier; values the property object allows are
// edited in place. A finished edit goes to the grid's edit handler (the pane
// forwards it to the property object it shows). Owned by its Qt parent.
#include <QString>
#include <QTreeWidget>

#include <functional>

class CPropertyGrid : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kIdRole = Qt::UserRole;

    explicit CPropertyGrid(QWidget* parent = nullptr);

    QTreeWidgetItem* AddCategory(const QString& title);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* category, int id, const QString& name, const QString& value,
                             bool editable = false);
    // The item of an identifier in a category (all categories for null).
    QTreeWidgetItem* FindItem(int id, QTreeWidgetItem* category = nullptr) const;
    QString GetValue(int id) const;
    // Puts a new value in the item of the identifier (no edit is reported);
    // false when there is no such item.
    bool SetValue(int id, const QString& value);
    void ResetContent();

    // Called with the item's identifier and its new value; false puts the old value back.
    using EditHandler = std::function<bool(int id, const QString& value)>;
    void SetEditHandler(EditHandler handler) { m_onEdit = std::move(handler); }

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);

    EditHandler m_onEdit;
    bool m_filling = false;
};
