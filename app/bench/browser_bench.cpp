// Object browser fill of a workspace of 5,000 devices (routers, layer-3
// switches, firewalls, switches) into its model, shown in a tree view. The
// floor is a plain item-widget tree fill of the same items (type nodes, one
// item and one placeholder per device) without the browser; "ratio" is
// browser / floor. Goal: the fill takes under a second.
#include "app/browser/ObjectBrowser.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/WorkspaceModelBuilder.h"

#include <QApplication>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDevices = 5000;
// The two means outlive their benchmarks here so that main can print the ratio.
double g_browserMs = 0;
double g_floorMs = 0;

// Built on the first call and shared by both benchmarks, so that they fill from the same devices.
GlobalNetworkInfo& Model()
{
    static GlobalNetworkInfo model;
    static bool built = false;
    if (!built) {
        static const int types[] = {WorkspaceModelBuilder::kRouterType, WorkspaceModelBuilder::kLayer3SwitchType,
                                    WorkspaceModelBuilder::kFirewallType, WorkspaceModelBuilder::kSwitchType};
        for (int i = 0; i < kDevices; ++i) {
            const std::string name = "dev-" + std::to_string(i);
            // The types take turns, which gives 1,250 devices of each of the four.
            const int type = types[i % 4];
            if (type == WorkspaceModelBuilder::kSwitchType)
                model.addSwitch(name);
            else
                model.addRouter(name)->setDeviceType(type);
        }
        built = true;
    }
    return model;
}

// Times the whole run of calls and divides, so runs must be above zero; the clock is steady and
// does not follow changes of the system time.
double MeanMs(int runs, const std::function<void()>& fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / runs;
}

void BM_BrowserFill(benchmark::State& state)
{
    // Fill reads the model through GlobalNetworkInfo::instance(), so it has to be set before the
    // loop; it is cleared again at the end.
    GlobalNetworkInfo::setInstance(&Model());
    QTreeView tree;
    ObjectBrowser browser;
    browser.Initialize(&tree, nullptr);
    tree.resize(300, 600);
    tree.show();
    for (auto _ : state) {
        browser.Fill();
        tree.doItemsLayout(); // the first type node is expanded: its rows are laid out
        benchmark::DoNotOptimize(tree.model()->rowCount());
    }
    // Timed apart from the benchmark's own loop, because the ratio needs a plain number from the
    // same five runs on both sides.
    g_browserMs = MeanMs(5, [&] {
        browser.Fill();
        tree.doItemsLayout();
    });
    // Counts the rows under the first type node only, not the items of the whole tree.
    state.counters["items"] = double(tree.model()->rowCount(tree.model()->index(0, 0)));
    state.counters["fill_ms"] = g_browserMs;
    GlobalNetworkInfo::setInstance(nullptr);
}

void BM_PlainTreeFill(benchmark::State& state)
{
    const GlobalNetworkInfo& model = Model();
    QTreeWidget tree;
    tree.resize(300, 600);
    tree.show();
    QIcon icon(QPixmap(16, 16));
    auto fill = [&] {
        tree.clear();
        QTreeWidgetItem* nodes[4];
        for (QTreeWidgetItem*& n : nodes)
            n = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Type")));
        int i = 0;
        for (const ConfDeviceInfo* d : model.getDevices(0, 0)) {
            // Devices are dealt to the four nodes in turn. The index has moved on by the time the
            // data is set, so the first device carries -1, the second -2.
            auto* item = new QTreeWidgetItem(nodes[i++ % 4], QStringList(QString::fromStdString(d->name)));
            item->setIcon(0, icon);
            item->setData(0, Qt::UserRole, -i);
            new QTreeWidgetItem(item);
        }
        // Expanded before the layout so that the first node's rows are laid out, as in the
        // browser's run.
        nodes[0]->setExpanded(true);
        tree.doItemsLayout();
    };
    for (auto _ : state) {
        fill();
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    g_floorMs = MeanMs(5, fill);
    state.counters["fill_ms"] = g_floorMs;
}

} // namespace

BENCHMARK(BM_BrowserFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeFill)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The platform is picked when QApplication is constructed, so the default must be in the
    // environment before that; a value the user set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter can leave the floor unmeasured at 0; the ratio then prints as 0.00
    // instead of dividing by zero.
    std::printf("ratio browser_fill %.2f\n", g_floorMs > 0 ? g_browserMs / g_floorMs : 0.0);
    return 0;
}
