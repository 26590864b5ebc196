/*
 * Checks result tables, their rows and the task element in memory, without any file or process.
 * Rows are built on their own and handed to a table, which then answers questions about them by
 * row index. A bad row, column or cell index throws std::out_of_range, whereas a bad object index
 * on a row gives a null pointer. Details exist from their first use on, and clearing a table or a
 * task element drops its contents but keeps certain settings.
 */
#include "resultdiff/CAnalysisResult.h"
#include "resultdiff/CResultRow.h"
#include "resultdiff/CResultRowEx.h"
#include "resultdiff/CResultRow_RoutingPath.h"
#include "resultdiff/CResultRow_RoutingPropagationResult.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/ResultTextWriter.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Fills cell 0 alone, so columns must be at least 1; the setters check the index against the size
// given to the constructor.
std::unique_ptr<CResultRow> plainRow(const std::string& first, int columns = 2)
{
    auto row = std::make_unique<CResultRow>(columns);
    row->SetCellText(0, first);
    return row;
}

} // namespace

TEST(ResultTable, ConstructedSizesAndHeader)
{
    CAnalysisResult table(0, 3);
    EXPECT_EQ(table.GetColumnCount(), 3);
    // Columns made by count have empty names, not null ones, so the pointer can be dereferenced.
    EXPECT_EQ(*table.GetColumnName(2), "");
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_FALSE(table.GetCreator().empty());
    EXPECT_GT(table.GetCreateTime(), 40000.0);   // after 2009
    EXPECT_EQ(table.GetResultKind(), 0);
    CAnalysisResult none(-1, 0);
    EXPECT_EQ(none.GetColumnCount(), 0);
}

TEST(ResultTable, BadIndexesThrow)
{
    CAnalysisResult table(0, 2);
    table.AddRow(plainRow("a"));
    // The table has one row and two columns, so row 1 and column 2 are the first indexes past the
    // end; -1 tests the lower bound.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"GetCell row", [&] { table.GetCell(1, 0); }},
        {"GetCell column", [&] { table.GetCell(0, 2); }},
        {"GetRowCells", [&] { table.GetRowCells(-1); }},
        {"GetColumnName", [&] { table.GetColumnName(2); }},
        {"GetDetail", [&] { table.GetDetail(1); }},
        {"GetSecondDetail", [&] { table.GetSecondDetail(1); }},
        {"IsDetailLoaded", [&] { table.IsDetailLoaded(1); }},
        {"LoadDetail", [&] { table.LoadDetail(1); }},
        {"HasDetail", [&] { table.HasDetail(1); }},
        {"HasSecondDetail", [&] { table.HasSecondDetail(-1); }},
        {"LoadSecondDetail", [&] { table.LoadSecondDetail(5); }},
        {"GetRowObject", [&] { table.GetRowObject(1, 0); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_THROW(call(), std::out_of_range) << name;
    // Column 0 exists here but row 0 does not, so having columns must not be enough to reach a
    // cell.
    CAnalysisResult empty(0, 3);
    EXPECT_THROW(empty.GetCell(0, 0), std::out_of_range);
}

TEST(ResultTable, CellSetters)
{
    CResultRow row(3);
    // With three cells, index 2 is the last valid one and 3 the first that throws.
    row.SetCellInt(2, -15);
    EXPECT_EQ(row.cells[2], "-15");
    EXPECT_THROW(row.SetCellInt(3, 7), std::out_of_range);
    EXPECT_THROW(row.SetCellText(-1, "x"), std::out_of_range);
}

TEST(ResultTable, InMemoryDetailIsLoadedAndHasDetailFollowsRows)
{
    CAnalysisResult table(0, 2);
    table.AddRow(plainRow("a"));
    EXPECT_TRUE(table.IsDetailLoaded(0));
    // There is nothing to fetch for a detail held in memory, and that counts as success. Being
    // loaded says nothing about rows: HasDetail stays false until one is added.
    EXPECT_TRUE(table.LoadDetail(0));
    EXPECT_FALSE(table.HasDetail(0));
    table.GetRow(0)->detail->AddRow(plainRow("d"));
    EXPECT_TRUE(table.HasDetail(0));
    // Plain rows have no second detail.
    EXPECT_EQ(table.GetSecondDetail(0), nullptr);
    EXPECT_FALSE(table.HasSecondDetail(0));

    // A detail table is made when first used: writing a row that never had
    // one neither makes one nor writes one.
    CResultRow leaf(2);
    std::string text;
    ResultTextWriter(text).Row(leaf, 0);
    // Peek is needed for this check, since access through -> would itself make the table.
    EXPECT_EQ(leaf.detail.Peek(), nullptr);
    EXPECT_EQ(leaf.detail.GetRowCount(), 0);
    EXPECT_EQ(text.find("resultSet"), std::string::npos) << text;
    EXPECT_NE(text.find("<row>"), std::string::npos) << text;
}

TEST(ResultTable, RowKindsAndObjects)
{
    CResultRow_RoutingPath path(9);
    path.paths[1].setSrcIp("10.0.0.1");
    EXPECT_EQ(path.GetRowKind(), 2);
    EXPECT_EQ(path.GetObjectCount(), 3);
    // Null is the answer on both sides of the valid range 0 to 2, so callers can probe a row
    // without catching exceptions.
    EXPECT_EQ(path.GetObject(3), nullptr);
    EXPECT_EQ(path.GetObject(-1), nullptr);
    EXPECT_EQ(static_cast<RoutingPath*>(path.GetObject(1))->getSrcIp(), "10.0.0.1");
    EXPECT_EQ(path.GetSecondDetail(), nullptr);

    CResultRow_RoutingPropagationResult prop(9);
    EXPECT_EQ(prop.GetRowKind(), 3);
    // The row hands out the address of its own member, not a copy, so the pointer is good only as
    // long as the row lives.
    EXPECT_EQ(prop.GetObject(2), &prop.results[2]);
    EXPECT_EQ(prop.GetObject(3), nullptr);

    CResultRowEx ex(2);
    EXPECT_EQ(ex.GetRowKind(), 1);
    EXPECT_EQ(ex.GetSecondDetail(), &ex.secondDetail);
    EXPECT_TRUE(ex.IsSecondDetailLoaded());
    // Giving a position marks the second detail as still to be fetched. With no document to fetch
    // it from, the load below reports failure.
    ex.SetSecondDetailPosition("p");
    EXPECT_FALSE(ex.IsSecondDetailLoaded());
    EXPECT_FALSE(ex.LoadSecondDetail(nullptr));
}

TEST(ResultTable, ClearRowsReleasesNestedRowsAndKeepsHeader)
{
    CAnalysisResult table(0, 2);
    table.taskName = "t";
    auto row = std::make_unique<CResultRowEx>(2);
    // Filled before it is moved into the outer row, which leaves this pointer null.
    auto inner = plainRow("inner");
    inner->detail->AddRow(plainRow("deeper"));
    row->detail->AddRow(std::move(inner));
    row->secondDetail.AddRow(plainRow("second"));
    table.AddRow(std::move(row));
    // Stored directly because AddRow takes a real row; ClearRows has to get past the null entry.
    table.rows.push_back(nullptr);   // a pre-sized slot never filled
    table.ClearRows();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetTaskName(), "t");
}

TEST(TaskElement, CopySharesPointersAndClearKeepsOptions)
{
    // Made-up addresses that are compared but never dereferenced. The element does not own its
    // paths: if clear or a destructor deleted them, this test would crash.
    P2pDime* a = reinterpret_cast<P2pDime*>(0x10);
    P2pDime* b = reinterpret_cast<P2pDime*>(0x20);
    CTaskElement element;
    element.p2pPaths = {a, b};
    element.devices = {{"R1", 1}};
    element.applications.resize(1);
    element.subnetLists.emplace_back("L");
    element.compareAutoGroups = true;
    element.pathOption = true;
    element.taskName = "task";
    element.subnetCluster.useCluster = true;
    element.subnetCluster.filterClusterId = QXGuid2(7);
    element.subnetCluster.tag = "tag";

    // Taken before clear. The copied set holds the same two addresses, so copying an element does
    // not duplicate the paths.
    const CTaskElement copy = element;
    EXPECT_EQ(copy.p2pPaths, (std::set<P2pDime*>{a, b}));

    element.clear();
    EXPECT_TRUE(element.p2pPaths.empty());
    EXPECT_TRUE(element.devices.empty());
    EXPECT_TRUE(element.applications.empty());
    EXPECT_TRUE(element.subnetLists.empty());
    EXPECT_FALSE(element.compareAutoGroups);
    EXPECT_FALSE(element.subnetCluster.useCluster);
    EXPECT_FALSE(element.subnetCluster.filterClusterId.IsValid());
    // A cleared id is not the same as id 0: it is invalid and sorts before it.
    EXPECT_LT(element.subnetCluster.filterClusterId, QXGuid2(0));
    // These three survive clear, so whoever reuses an element must reset them separately.
    EXPECT_TRUE(element.pathOption);
    EXPECT_EQ(element.taskName, "task");
    EXPECT_EQ(element.subnetCluster.tag, "tag");
}
