#include "RouteTableBench.h"

#include "outside/basekit/QXFileSystem.h"
#include "platform/core/benchsupport/BenchRatio.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

// Heap in use and its peak, counted by the replaced operator new / delete.
namespace {
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const long long now = g_inUse += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}
} // namespace

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    counted(p);
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept
{
    if (p)
        g_inUse -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kDevices = 2000;
constexpr int kRoutes = 500;

std::string subnet(int i) { return "10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".0/24"; }

struct RouteFixture {
    std::string root;
    std::string workspace;
    CTaskElement element;
    double floorPeakMB = 0;   // the largest of the floor's runs

    RouteFixture()
    {
        std::string tmpl = (fs::temp_directory_path() / "resultdiff-rtbench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        root = tmpl;
        ::setenv("FERRANOX_HOME", (root + "/home").c_str(), 1);
        workspace = root + "/ws/";
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        for (const char* ds : {"base", "cur"})
            fs::create_directories(workspace + "Live/" + ds + "/RouteTable");
        element.includeOtherGroup = true;
        for (int d = 0; d < kDevices; ++d) {
            const std::string name = "R" + std::to_string(d);
            element.devices.push_back({name, 1});
            const std::string hop = " 1 172.16." + std::to_string(d % 250) + ".";
            std::ostringstream base, cur;
            // Three devices in a hundred: ten routes move, one goes, one comes.
            const bool changed = d % 33 == 0;
            for (int r = 0; r < kRoutes; ++r) {
                base << subnet(r) << hop << (1 + r % 2) << " Gi0/" << r % 4 << "\n";
                if (changed && r == kRoutes - 1)
                    continue;
                cur << subnet(r) << hop << (changed && r < 10 ? 9 : 1 + r % 2) << " Gi0/" << r % 4 << "\n";
            }
            if (changed)
                cur << subnet(kRoutes) << hop << "1 Gi0/0\n";
            std::ofstream(Path("base", d), std::ios::binary) << base.str();
            std::ofstream(Path("cur", d), std::ios::binary) << cur.str();
        }
    }
    ~RouteFixture() { fs::remove_all(root); }

    std::string Path(const char* ds, int d) const
    {
        return workspace + "Live/" + ds + "/RouteTable/R" + std::to_string(d) + ".rt";
    }
};

RouteFixture& fixture()
{
    static RouteFixture f;
    return f;
}

// Runs the body once per iteration and gives its heap peak above the start.
template <class F> double measured(benchmark::State& state, F body)
{
    long long peak = 0;
    for (auto _ : state) {
        const long long start = g_inUse.load();
        g_peak.store(start);
        body();
        peak = std::max(peak, g_peak.load() - start);
    }
    const double mb = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = mb;
    return mb;
}

void analyze(int type, const std::string& result)
{
    RouteFixture& f = fixture();
    CAnalysisProcess process;
    volatile bool stop = false;
    process.Initialize(&f.element, "base", "cur", &stop);
    process.Analyze(type, result.c_str());
    benchmark::DoNotOptimize(process.GetResult(type)->GetRowCount());
}

// One comparison's run; its peak over the floor's (which runs first) is a
// figure of each repetition. Each run writes a new result file: the file
// system's work of freeing the last run's (a discard on some mounts) is
// no part of the comparison.
void comparison(benchmark::State& state, int type, const char* figure)
{
    RouteFixture& f = fixture();
    const std::string result = f.root + "/rt" + std::to_string(type) + ".xml";
    fs::remove(result);
    const double peak = measured(state, [&] { analyze(type, result); });
    if (f.floorPeakMB > 0)
        benchsupport::AddRatioValue(figure, peak / f.floorPeakMB);
}

void BM_RouteTableByDevice(benchmark::State& state) { comparison(state, 1, "route_table_by_device_memory"); }

void BM_RouteTableBySubnet(benchmark::State& state) { comparison(state, 2, "route_table_by_subnet_memory"); }

using Route = std::tuple<std::string, std::string, std::string, std::string>;

std::vector<Route> readRoutes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<Route> out;
    Route r;
    while (in >> std::get<0>(r) >> std::get<1>(r) >> std::get<2>(r) >> std::get<3>(r))
        out.push_back(r);
    std::sort(out.begin(), out.end());
    return out;
}

// The floor: read the route lists of both sides of every device and keep
// them all, sort them and count the routes found on one side only. It
// builds no result rows and writes no result file, which the comparisons do.
void BM_RouteSortMerge(benchmark::State& state)
{
    RouteFixture& f = fixture();
    const double peak = measured(state, [&] {
        std::vector<std::vector<Route>> base(kDevices), current(kDevices);
        for (int d = 0; d < kDevices; ++d) {
            base[d] = readRoutes(f.Path("base", d));
            current[d] = readRoutes(f.Path("cur", d));
        }
        long changes = 0;
        for (int d = 0; d < kDevices; ++d) {
            const std::vector<Route>& a = base[d];
            const std::vector<Route>& b = current[d];
            std::size_t i = 0, j = 0;
            while (i < a.size() || j < b.size()) {
                if (j == b.size() || (i < a.size() && a[i] < b[j])) {
                    ++changes;
                    ++i;
                } else if (i == a.size() || b[j] < a[i]) {
                    ++changes;
                    ++j;
                } else {
                    ++i;
                    ++j;
                }
            }
        }
        benchmark::DoNotOptimize(changes);
    });
    f.floorPeakMB = std::max(f.floorPeakMB, peak);
}

// The floor first, so that the comparisons' memory figures have it; one
// iteration a run, three runs of each, and the medians compared.
BENCHMARK(BM_RouteSortMerge)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RouteTableByDevice)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RouteTableBySubnet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

void AddRouteTableRatios()
{
    benchsupport::AddTimeRatio("route_table_by_device_time", "BM_RouteTableByDevice", "BM_RouteSortMerge");
    benchsupport::AddTimeRatio("route_table_by_subnet_time", "BM_RouteTableBySubnet", "BM_RouteSortMerge");
}
