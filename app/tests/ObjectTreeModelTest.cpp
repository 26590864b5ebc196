// The workspace tree's model without a window: a fill as the browser makes it,
// adds and removes that keep the type nodes' counts, and device children made
// only when the device is first expanded. Qt's model tester watches each model.
#include "app/browser/ObjectTreeModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <QTreeView>

#include <memory>

namespace {

class ObjectTreeModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Router(2): r1, r2 (lazy); Switch(1): sw1; End System(0).
        router = model.AddNode({}, "Router", 3, 1000, -1, true);
        model.AddNode(router, "r1", 3, -1, -1, false, true);
        model.AddNode(router, "r2", 3, -2, -1, false, true);
        switches = model.AddNode({}, "Switch", 4, 1001, -1, true);
        model.AddNode(switches, "sw1", 4, -3);
        model.AddNode({}, "End System", 5, 1003, -1, true);
    }

    // Qt's tester checks the model now and after each change; it fetches
    // every lazy node's children as it walks the tree.
    void Watch() { tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal); }

    QStringList Texts(const QModelIndex& parent) const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(parent); ++r)
            texts << model.index(r, 0, parent).data().toString();
        return texts;
    }

    ObjectTreeModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QPersistentModelIndex router;
    QPersistentModelIndex switches;
};

TEST_F(ObjectTreeModelTest, FillShowsCountsNamesDataImagesAndIcons)
{
    Watch();
    EXPECT_EQ(Texts({}), (QStringList{"Router(2)", "Switch(1)", "End System(0)"}));
    EXPECT_EQ(Texts(router), (QStringList{"r1", "r2"}));
    EXPECT_EQ(model.Name(router), "Router"); // the name without the count
    EXPECT_EQ(model.FindChild({}, "Switch"), QModelIndex(switches));
    EXPECT_FALSE(model.FindChild({}, "Switch(1)").isValid());

    const QModelIndex r2 = model.FindChild(router, "r2");
    EXPECT_EQ(model.NodeData(r2), -2);
    EXPECT_EQ(r2.data(ObjectTreeModel::DataRole).toLongLong(), -2);
    EXPECT_EQ(r2.data(ObjectTreeModel::ImageRole).toInt(), 3);
    EXPECT_EQ(model.parent(r2), QModelIndex(router));

    // Icons come from the owner's image list by image index.
    EXPECT_TRUE(r2.data(Qt::DecorationRole).isNull());
    model.SetIconSource([](int image) {
        QPixmap pixmap(16, 16);
        pixmap.fill(image == 3 ? Qt::red : Qt::blue);
        return QIcon(pixmap);
    });
    EXPECT_EQ(r2.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage().pixel(0, 0), QColor(Qt::red).rgb());

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(router.isValid());
}

TEST_F(ObjectTreeModelTest, AddRemoveAndRenameKeepTheCounts)
{
    Watch();
    const QModelIndex r2 = model.FindChild(router, "r2"); // row 1 until r0 comes first
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex r0 = model.AddNode(router, "r0", 3, -7, 0);
    EXPECT_EQ(Texts(router), (QStringList{"r0", "r1", "r2"}));
    EXPECT_EQ(router.data().toString(), "Router(3)");
    ASSERT_EQ(changed.count(), 1); // the view repaints the type node
    EXPECT_EQ(changed.front().front().value<QModelIndex>(), QModelIndex(router));

    model.AddNode(router, "r9", 3, -8, 99); // past the end: appended
    EXPECT_EQ(Texts(router).back(), "r9");

    model.SetName(r0, "core");
    model.SetNodeData(model.FindChild(router, "core"), -70);
    EXPECT_EQ(model.NodeData(model.FindChild(router, "core")), -70);
    EXPECT_EQ(router.data().toString(), "Router(4)"); // a rename keeps the count

    EXPECT_TRUE(model.RemoveNode(r2)); // the node the index was taken for, not its old row
    EXPECT_EQ(Texts(router), (QStringList{"core", "r1", "r9"}));
    EXPECT_EQ(router.data().toString(), "Router(3)");

    EXPECT_TRUE(model.RemoveNode(model.FindChild(switches, "sw1")));
    EXPECT_EQ(switches.data().toString(), "Switch(0)");
    EXPECT_FALSE(model.RemoveNode(QModelIndex())); // the top is not a node
    EXPECT_TRUE(model.RemoveNode(router));          // a type node with its devices
    EXPECT_EQ(Texts({}), (QStringList{"Switch(0)", "End System(0)"}));

    // An index of another model names no node here.
    ObjectTreeModel other;
    const QModelIndex foreign = other.AddNode({}, "x", 0, 1);
    EXPECT_FALSE(model.RemoveNode(foreign));
    EXPECT_EQ(model.rowCount(foreign), 0);
}

TEST_F(ObjectTreeModelTest, ARebuildReachesTheViewsAsOneResetAndRowsGoThroughTheModel)
{
    Watch();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.BeginRebuild();
    EXPECT_EQ(model.rowCount(), 0); // the old nodes are gone at once
    const QModelIndex firewalls = model.AddNode({}, "Firewall", 6, 1002, -1, true);
    model.AddNode(firewalls, "fw1", 6, -1);
    model.AddNode(firewalls, "fw2", 6, -2);
    model.SetName(model.index(1, 0, firewalls), "fw9");
    model.EndRebuild();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_FALSE(router.isValid());
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(Texts({}), (QStringList{"Firewall(2)"}));
    EXPECT_EQ(Texts(top), (QStringList{"fw1", "fw9"}));

    // Views and other callers remove and rename through the model's own API.
    EXPECT_TRUE(model.setData(model.index(0, 0, top), "edge-fw", Qt::EditRole));
    EXPECT_TRUE(model.setData(model.index(0, 0, top), -5, ObjectTreeModel::DataRole));
    EXPECT_EQ(model.NodeData(model.index(0, 0, top)), -5);
    EXPECT_FALSE(model.setData(model.index(0, 0, top), 3, ObjectTreeModel::ImageRole));
    EXPECT_FALSE(model.removeRows(1, 2, top)); // past the end: nothing
    EXPECT_TRUE(model.removeRow(0, top));
    EXPECT_EQ(Texts({}), (QStringList{"Firewall(1)"}));
    EXPECT_EQ(Texts(top), (QStringList{"fw9"}));
}

TEST_F(ObjectTreeModelTest, LazyChildrenAreMadeOnceOnFirstFetch)
{
    int made = 0;
    model.SetChildMaker([&made](ObjectTreeModel& m, const QModelIndex& device) {
        ++made;
        if (m.Name(device) == "r1") {
            m.AddNode(device, "Interface(10.0.0.1)", 20, m.NodeData(device));
            m.AddNode(device, "ACL", 21, 0);
        }
    });
    const QModelIndex r1 = model.FindChild(router, "r1");
    const QModelIndex sw1 = model.FindChild(switches, "sw1");
    EXPECT_TRUE(model.hasChildren(r1)); // offers expansion before it has children
    EXPECT_EQ(model.rowCount(r1), 0);
    EXPECT_TRUE(model.canFetchMore(r1));
    EXPECT_FALSE(model.hasChildren(sw1)); // not lazy, no children
    EXPECT_FALSE(model.canFetchMore(sw1));

    model.fetchMore(r1);
    model.fetchMore(r1);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(model.ChildrenMade(r1));
    EXPECT_EQ(Texts(r1), (QStringList{"Interface(10.0.0.1)", "ACL"}));
    EXPECT_EQ(model.NodeData(model.index(0, 0, r1)), -1);
    EXPECT_EQ(router.data().toString(), "Router(2)"); // device children are not counted

    // r2 makes nothing: it no longer offers expansion.
    const QModelIndex r2 = model.FindChild(router, "r2");
    model.fetchMore(r2);
    EXPECT_FALSE(model.hasChildren(r2));
    Watch();
}

TEST_F(ObjectTreeModelTest, ExpandingInATreeViewMakesTheChildren)
{
    model.SetChildMaker([](ObjectTreeModel& m, const QModelIndex& device) { m.AddNode(device, "Port 1", 9, 0); });
    QTreeView view; // never shown: lay it out as showing it would
    view.setModel(&model);
    view.doItemsLayout();
    const QModelIndex r2 = model.FindChild(router, "r2");
    EXPECT_FALSE(model.ChildrenMade(r2));
    view.expand(router);
    view.expand(r2);
    EXPECT_TRUE(view.isExpanded(r2));
    EXPECT_EQ(Texts(r2), (QStringList{"Port 1"}));
    EXPECT_FALSE(model.ChildrenMade(model.FindChild(router, "r1"))); // only the expanded device
    Watch();
}

} // namespace
