#pragma once
// The workspace tree's nodes as a Qt item model, for a QTreeView: type nodes
// that show their device count, devices, and children that a device makes only
// when it is first expanded (fetchMore). Each node carries its name, its data
// value (DataRole) and its image index (ImageRole) into the browser's image
// list; the icon comes from the icon source the owner sets. The model owns its
// nodes; it needs no window. GUI thread only.
#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

class ObjectTreeModel : public QAbstractItemModel {
public:
    static constexpr int DataRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;

    // Makes a lazy node's children (through AddNode under `node`) when the
    // view first asks for them.
    using ChildMaker = std::function<void(ObjectTreeModel& model, const QModelIndex& node)>;
    using IconSource = std::function<QIcon(int image)>;

    explicit ObjectTreeModel(QObject* parent = nullptr);
    ~ObjectTreeModel() override;

    void SetChildMaker(ChildMaker maker) { m_childMaker = std::move(maker); }
    void SetIconSource(IconSource source) { m_iconSource = std::move(source); }

    // A new node under `parent` (invalid: the top) at `row` (-1: the end).
    // A counted node shows "name(n)", n its number of children; a lazy one
    // offers expansion and makes its children on fetchMore.
    QModelIndex AddNode(const QModelIndex& parent, const QString& name, int image, long long data, int row = -1,
                        bool counted = false, bool lazy = false);
    bool RemoveNode(const QModelIndex& node);
    void Clear();
    // A rebuild from scratch: Clear, then the AddNode calls between the two
    // reach the views as one reset instead of a signal per node. Indices
    // taken before EndRebuild are void after it.
    void BeginRebuild();
    void EndRebuild();
    void SetName(const QModelIndex& node, const QString& name);
    void SetNodeData(const QModelIndex& node, long long data);

    // The node's own name (without the count), data value and image index.
    QString Name(const QModelIndex& node) const;
    long long NodeData(const QModelIndex& node) const;
    int Image(const QModelIndex& node) const;
    // The first child of `parent` named `name`, or an invalid index.
    QModelIndex FindChild(const QModelIndex& parent, const QString& name) const;
    // Whether a lazy node has made its children yet (non-lazy nodes have).
    bool ChildrenMade(const QModelIndex& node) const;

    // --- QAbstractItemModel ---
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // A name (display or edit role), a data value (DataRole) or a background
    // (an invalid value takes it away).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    struct Node {
        QString name;
        int image = -1;
        long long data = 0;
        // The drop-highlight of a multi-selection while its menu is open.
        QVariant background;
        bool counted = false;
        bool lazy = false;
        bool made = true;
        Node* parent = nullptr;
        // Where the node last stood among its siblings; checked before use.
        mutable int rowHint = 0;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node* NodeAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    int RowOf(const Node* node) const;
    void CountChanged(Node* node);

    std::unique_ptr<Node> m_root;
    bool m_rebuilding = false;
    ChildMaker m_childMaker;
    IconSource m_iconSource;
};
