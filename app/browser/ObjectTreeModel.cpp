/*
 * Keeps a tree of owned nodes and presents it to Qt views as a one-column model. A QModelIndex
 * carries a raw Node pointer; NodeAt turns an index into a node and IndexOf goes back, with RowOf
 * finding the row. Changes to the tree are bracketed by Qt's begin and end calls, except between
 * BeginRebuild and EndRebuild, where m_rebuilding silences them because one model reset covers the
 * lot. Lazy nodes start without children and get them through fetchMore, which calls the child
 * maker, which in turn is expected to call AddNode.
 */
#include "app/browser/ObjectTreeModel.h"

#include <algorithm>

// The root node is not shown itself: it has no parent, and the invalid index stands for it.
ObjectTreeModel::ObjectTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

ObjectTreeModel::~ObjectTreeModel() = default;

// An invalid index gives the root, so top-level calls need no special case. An index of another
// model gives null, since its pointer would not be a Node. Methods that must not touch the root
// test isValid first.
ObjectTreeModel::Node* ObjectTreeModel::NodeAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_root.get();
    return index.model() == this ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// Returns -1 for null and for the root. The remembered row is tried first and trusted only if that
// slot still holds this node. Say a node has hint 3 and a sibling is inserted at row 0: slot 3 now
// holds another node, so the search finds 4 and stores it as the new hint.
int ObjectTreeModel::RowOf(const Node* node) const
{
    if (!node || !node->parent)
        return -1;
    const auto& siblings = node->parent->children;
    const auto hint = static_cast<std::size_t>(node->rowHint);
    if (hint < siblings.size() && siblings[hint].get() == node)
        return node->rowHint;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
    if (found == siblings.end())
        return -1;
    node->rowHint = static_cast<int>(found - siblings.begin());
    return node->rowHint;
}

// The root has no row, so it comes out as the invalid index, which is how Qt names the parent of
// top-level items.
QModelIndex ObjectTreeModel::IndexOf(const Node* node) const
{
    const int row = RowOf(node);
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<Node*>(node));
}

QModelIndex ObjectTreeModel::AddNode(const QModelIndex& parent, const QString& name, int image, long long data,
                                     int row, bool counted, bool lazy)
{
    Node* owner = NodeAt(parent);
    if (!owner)
        return {};
    const int size = static_cast<int>(owner->children.size());
    // Out-of-range rows append: with 3 children, both -1 and 7 become row 3.
    if (row < 0 || row > size)
        row = size;
    auto node = std::make_unique<Node>();
    node->name = name;
    node->image = image;
    node->data = data;
    node->counted = counted;
    node->lazy = lazy;
    // A node that is not lazy counts as made from the start, so canFetchMore never offers to fill
    // it.
    node->made = !lazy;
    node->parent = owner;
    node->rowHint = row;
    // Taken before the move below, which leaves the unique_ptr empty.
    Node* added = node.get();
    // The reset opened by BeginRebuild is still in progress, so row signals must not be nested in
    // it and the count needs no refresh.
    if (m_rebuilding) {
        owner->children.insert(owner->children.begin() + row, std::move(node));
        return createIndex(row, 0, added);
    }
    beginInsertRows(parent, row, row);
    owner->children.insert(owner->children.begin() + row, std::move(node));
    endInsertRows();
    CountChanged(owner);
    return createIndex(row, 0, added);
}

bool ObjectTreeModel::RemoveNode(const QModelIndex& index)
{
    // The root cannot be removed: an invalid index becomes null here, RowOf then gives -1, and
    // node->parent is not reached.
    Node* node = index.isValid() ? NodeAt(index) : nullptr;
    const int row = RowOf(node);
    return row >= 0 && removeRows(row, 1, IndexOf(node->parent));
}

bool ObjectTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    Node* owner = NodeAt(parent);
    // A range that does not fit is refused whole, not trimmed: with 3 children, row 2 and count 2
    // returns false and removes nothing.
    if (!owner || row < 0 || count <= 0 || row + count > static_cast<int>(owner->children.size()))
        return false;
    const auto first = owner->children.begin() + row;
    if (m_rebuilding) {
        owner->children.erase(first, first + count);
        return true;
    }
    // Qt takes the last row inclusively, hence the -1. Erasing frees the nodes with their whole
    // subtrees, so indices to them must not be used afterwards.
    beginRemoveRows(parent, row, row + count - 1);
    owner->children.erase(first, first + count);
    endRemoveRows();
    CountChanged(owner);
    return true;
}

void ObjectTreeModel::Clear()
{
    if (m_rebuilding) {
        m_root->children.clear();
        return;
    }
    beginResetModel();
    m_root->children.clear();
    endResetModel();
}

void ObjectTreeModel::BeginRebuild()
{
    // Rebuilds do not nest: a second call neither clears the tree nor opens another reset, and the
    // first EndRebuild ends it.
    if (m_rebuilding)
        return;
    beginResetModel();
    m_rebuilding = true;
    m_root->children.clear();
}

void ObjectTreeModel::EndRebuild()
{
    if (!m_rebuilding)
        return;
    // Cleared before the reset is announced, so that a slot which adds nodes in response gets the
    // normal row signals.
    m_rebuilding = false;
    endResetModel();
}

// A counted node's text contains its number of children, so it must be repainted when they change.
// The root is not counted, so no signal goes out with an invalid index.
void ObjectTreeModel::CountChanged(Node* node)
{
    if (node && node->counted && !m_rebuilding) {
        const QModelIndex at = IndexOf(node);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

void ObjectTreeModel::SetName(const QModelIndex& index, const QString& name)
{
    setData(index, name, Qt::DisplayRole);
}

void ObjectTreeModel::SetNodeData(const QModelIndex& index, long long data)
{
    setData(index, data, DataRole);
}

bool ObjectTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* node = index.isValid() ? NodeAt(index) : nullptr;
    if (!node)
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        node->name = value.toString();
    else if (role == DataRole)
        node->data = value.toLongLong();
    else if (role == Qt::BackgroundRole)
        node->background = value;
    else
        return false;
    // Display and edit role both write the name, but views paint the display role, so that is the
    // one reported.
    if (!m_rebuilding)
        emit dataChanged(index, index, {role == Qt::EditRole ? Qt::DisplayRole : role});
    return true;
}

QString ObjectTreeModel::Name(const QModelIndex& index) const
{
    const Node* node = index.isValid() ? NodeAt(index) : nullptr;
    return node ? node->name : QString();
}

long long ObjectTreeModel::NodeData(const QModelIndex& index) const
{
    const Node* node = index.isValid() ? NodeAt(index) : nullptr;
    return node ? node->data : 0;
}

int ObjectTreeModel::Image(const QModelIndex& index) const
{
    const Node* node = index.isValid() ? NodeAt(index) : nullptr;
    return node ? node->image : -1;
}

QModelIndex ObjectTreeModel::FindChild(const QModelIndex& parent, const QString& name) const
{
    const Node* owner = NodeAt(parent);
    if (!owner)
        return {};
    // Compares the bare name, not the shown text: a node displayed as "Routers(3)" is found as
    // "Routers". With duplicates the lowest row wins.
    for (std::size_t i = 0; i < owner->children.size(); ++i)
        if (owner->children[i]->name == name)
            return createIndex(static_cast<int>(i), 0, owner->children[i].get());
    return {};
}

bool ObjectTreeModel::ChildrenMade(const QModelIndex& index) const
{
    const Node* node = NodeAt(index);
    return node && node->made;
}

QModelIndex ObjectTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* owner = NodeAt(parent);
    if (!owner || column != 0 || row < 0 || row >= static_cast<int>(owner->children.size()))
        return {};
    return createIndex(row, 0, owner->children[static_cast<std::size_t>(row)].get());
}

QModelIndex ObjectTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = child.isValid() ? NodeAt(child) : nullptr;
    return node ? IndexOf(node->parent) : QModelIndex();
}

int ObjectTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const Node* owner = NodeAt(parent);
    return owner ? static_cast<int>(owner->children.size()) : 0;
}

int ObjectTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ObjectTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = index.isValid() ? NodeAt(index) : nullptr;
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The count is computed on each read from the direct children, so it is not stored and
        // cannot go stale: "Routers" with 3 children reads "Routers(3)".
        return node->counted ? QStringLiteral("%1(%2)").arg(node->name).arg(node->children.size()) : node->name;
    case Qt::DecorationRole:
        return m_iconSource ? QVariant(m_iconSource(node->image)) : QVariant();
    case DataRole:
        return node->data;
    case ImageRole:
        return node->image;
    case Qt::BackgroundRole:
        return node->background;
    default:
        return {};
    }
}

Qt::ItemFlags ObjectTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// A lazy node not yet expanded claims children so that the view draws its expander. Once made, the
// answer follows the real list, and the expander goes if the maker added nothing.
bool ObjectTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* owner = NodeAt(parent);
    return owner && (!owner->made || !owner->children.empty());
}

bool ObjectTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const Node* owner = parent.isValid() ? NodeAt(parent) : nullptr;
    return owner && !owner->made;
}

// The maker runs inside this call, and its AddNode calls signal their own rows. Without a maker
// the node still becomes made and stays empty.
void ObjectTreeModel::fetchMore(const QModelIndex& parent)
{
    Node* owner = parent.isValid() ? NodeAt(parent) : nullptr;
    if (!owner || owner->made)
        return;
    owner->made = true; // before the maker, so that it cannot run twice
    if (m_childMaker)
        m_childMaker(*this, parent);
}
