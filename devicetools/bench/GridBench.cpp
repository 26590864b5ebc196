// The table grid over 100,000 records: load with first paint, and a sort,
// beside a plain QStandardItemModel in a QTableView holding the same texts.
// Each comparison is printed as a line "ratio <name> <grid / plain>".
#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/tests/StoreHome.h"
#include "netlattice/Netlattice.h"

#include <QApplication>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include "platform/core/benchsupport/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The plain model takes its row count from the table, so both sides follow this one number.
constexpr int kRows = 100000;

// Fills table 102 with rows whose names and groups are out of order, so that a sort has work to
// do. The values depend only on i, so each run measures the same data.
void FillStore()
{
    CRtTable t;
    Netlattice::Instance()->GetSystemTable(t, 102);
    for (int i = 0; i < kRows; ++i) {
        // 7919 shares no factor with 100000, so the names are a permutation without duplicates:
        // row 0 is login-000000, row 1 login-007919 and row 13 login-002947, as 102947 wraps
        // round.
        SYSTEM_TelnetInfo row{};
        // In 64 bits: i * 104729 leaves the range of int.
        std::snprintf(row.Name, sizeof row.Name, "login-%06d", static_cast<int>((i * 7919LL) % kRows));
        // Groups run from 0 to 996 and repeat, about 100 rows to each: row 1 gets 44, row 2 gets
        // 88 and row 23 gets 1012 - 997 = 15.
        row.Group = static_cast<int>((i * 104729LL) % 997);
        std::snprintf(row.UserName, sizeof row.UserName, "user%d", i % 503);
        std::snprintf(row.Password, sizeof row.Password, "pw%d", i);
        t.Insert(&row, 0);
    }
}

void BM_GridLoadAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        // The grid is made inside the loop, so its construction and destruction are timed along
        // with the load and the paint.
        CRtdbGrid grid(Netlattice::Instance());
        grid.resize(900, 600);
        grid.LoadTable(102, -1, false);
        // grab renders the widget into a pixmap without showing it, which forces the first paint.
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_GridLoadAndPaint)->Unit(benchmark::kMillisecond);

std::unique_ptr<QStandardItemModel> PlainModel()
{
    CRtTable t;
    Netlattice::Instance()->GetSystemTable(t, 102);
    // Sized up front, so setItem fills existing cells and does not grow the model. The model owns
    // the items it is given.
    auto model = std::make_unique<QStandardItemModel>(t.GetRecordCount(), 6);
    for (int i = 0; i < t.GetRecordCount(); ++i) {
        const auto* row = reinterpret_cast<const SYSTEM_TelnetInfo*>(t.GetAt(i));
        model->setItem(i, 0, new QStandardItem(QString::number(row->ID)));
        model->setItem(i, 1, new QStandardItem(QString::fromUtf8(row->Name)));
        auto* group = new QStandardItem;
        // Stored as a number, not as text, so the sort compares values: as text, "10" would come
        // before "9".
        group->setData(row->Group, Qt::DisplayRole);
        model->setItem(i, 2, group);
        model->setItem(i, 3, new QStandardItem(QString::fromUtf8(row->UserName)));
        model->setItem(i, 4, new QStandardItem(QString::fromUtf8(row->Password)));
        model->setItem(i, 5, new QStandardItem(QString::number(row->Flag)));
    }
    return model;
}

void BM_PlainLoadAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        // Reading the table and building the items are timed too, to match the load that the grid
        // does.
        std::unique_ptr<QStandardItemModel> model = PlainModel();
        QTableView view;
        view.resize(900, 600);
        view.setModel(model.get());
        view.resizeColumnsToContents();
        benchmark::DoNotOptimize(view.grab());
        view.setModel(nullptr);
    }
}
BENCHMARK(BM_PlainLoadAndPaint)->Unit(benchmark::kMillisecond);

void BM_GridSort(benchmark::State& state)
{
    CRtdbGrid grid(Netlattice::Instance());
    // Loaded before the loop, so only the sort is timed.
    grid.LoadTable(102, -1, false);
    const int group = grid.ColumnOfField("Group");
    bool up = true;
    for (auto _ : state) {
        // The direction flips on each pass; a repeated one would sort rows that are already in
        // order.
        grid.Model()->Sort(group, up ? Qt::AscendingOrder : Qt::DescendingOrder);
        up = !up;
    }
}
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond);

void BM_PlainSort(benchmark::State& state)
{
    // A Qt view is sorted through a proxy over its item model.
    std::unique_ptr<QStandardItemModel> model = PlainModel();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    bool up = true;
    for (auto _ : state) {
        // Column 2 holds the group numbers set in PlainModel, the same key that the grid sorts by.
        proxy.sort(2, up ? Qt::AscendingOrder : Qt::DescendingOrder);
        up = !up;
    }
}
BENCHMARK(BM_PlainSort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display, yet leaves a platform chosen by the user in force.
    // It must come before QApplication, which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string home = MakeStoreHome("devicetools-grid-bench");
    if (home.empty())
        return 1;
    FillStore();

    // The ratios refer to benchmarks by their registered names, so renaming a function means
    // changing its string here.
    benchsupport::AddTimeRatio("grid_load_paint", "BM_GridLoadAndPaint", "BM_PlainLoadAndPaint");
    benchsupport::AddTimeRatio("grid_sort", "BM_GridSort", "BM_PlainSort");
    const int rc = benchsupport::RunBenchmarksWithRatios(argc, argv);
    // The store is released before its home folder is deleted, so the folder does not go while the
    // store is in use.
    Netlattice::Release();
    fs::remove_all(home);
    return rc;
}
