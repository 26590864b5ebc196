// Path search benchmarks on generated networks, and a comparison mode for
// bench/paths_vs_networkx:
//   netlattice_paths_bench [google benchmark flags]
//   netlattice_paths_bench --compare <folder>   writes <name>.edges and
//                                               <name>.ours for each graph
//   netlattice_paths_bench --repeat <family> <nodes> <runs>
//                                               searches one graph runs times,
//                                               for profilers (searchTenPaths)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "netlattice/GraphPath.h"
#include "netlattice/bench/NetworkGenerators.h"

namespace {

// One kind of generated network, with the recipe to build it at a wanted size.
struct Family {
    // First part of the benchmark name, and the word that --repeat looks up.
    const char* name;
    std::function<GeneratedNetwork(int)> make;   // by approximate node count
    // Sizes registered as benchmarks. The --repeat mode ignores them and takes the count from the
    // command line.
    std::vector<int> sizes;
};

// Largest whole number whose square does not exceed nodes, and at least 1. For 1000 it gives 31,
// since 31 * 31 = 961 and 32 * 32 = 1024, so a square grid never exceeds the wanted count from 1
// upwards.
int side(int nodes)
{
    int s = 1;
    while ((s + 1) * (s + 1) <= nodes)
        ++s;
    return s;
}

// The table is built on the first call and lives until the program ends, so callers can hold
// references into it.
const std::vector<Family>& families()
{
    static const std::vector<Family> all = {
        {"ring", [](int n) { return netgen::ring(n); }, {100, 1000, 10000, 20000}},
        {"tree", [](int n) { return netgen::tree(n); }, {100, 1000, 10000, 20000}},
        {"grid", [](int n) { return netgen::grid(side(n), side(n)); }, {100, 1000, 10000, 20000}},
        {"mixedgrid", [](int n) { return netgen::grid(side(n), side(n), true); }, {100, 1000, 10000, 20000}},
        {"ladder", [](int n) { return netgen::ladder(n / 2); }, {100, 1000, 10000, 20000}},
        {"mixedladder", [](int n) { return netgen::ladder(n / 2, true); }, {100, 1000, 10000, 20000}},
        // Blocks of 40 access routers on one LAN each, plus their own LANs.
        {"campus", [](int n) { return netgen::campus(std::max(1, n / 83), 40); }, {100, 1000, 10000, 20000}},
        {"hublans", [](int n) { return netgen::hubLans(n); }, {100, 1000, 5000}},
    };
    return all;
}

// Builds the graph from the model and takes up to 10 paths, timing the
// first and the tenth (both from the start, build included).
void runPaths(benchmark::State& state, const GeneratedNetwork& net)
{
    using Clock = std::chrono::steady_clock;
    // Upper limit for one iteration. A network with fewer paths ends the loop earlier, when
    // FindNext returns false.
    constexpr int kPaths = 10;
    // Overwritten in each iteration, so the counters taken from it describe the last search, while
    // the two time sums below run over all iterations.
    PathSearchStats stats;
    long long stepsToFirst = 0;
    int found = 0;
    double firstSeconds = 0;
    double tenthSeconds = 0;
    PathSearchOutcome outcome = PathSearchOutcome::NotRun;
    for (auto _ : state) {
        // The clock starts before the constructor, so building the graph counts towards both
        // times.
        const auto start = Clock::now();
        GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
        g.initialize2();
        GraphPath::Path path;
        double cost = 0;
        // Has to start at zero in each iteration, or the second one would find the limit already
        // reached and search nothing.
        found = 0;
        while (found < kPaths && g.FindNext(path, cost)) {
            if (++found == 1) {
                firstSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                stepsToFirst = g.Search()->Stats().steps;
            }
        }
        // The tenth path, or the answer that there is none.
        tenthSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(cost);
        outcome = g.LastOutcome();
        // There may be no search object after initialize2, for instance for an unknown endpoint;
        // stats then keeps what it had.
        if (g.Search())
            stats = g.Search()->Stats();
    }
    // Divides a sum by the number of iterations. Four iterations that add up to 0.02 s show as 5
    // ms; without the flag the figure would grow with the iteration count.
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["first_ms"] = benchmark::Counter(firstSeconds * 1e3, avg);
    state.counters["tenth_ms"] = benchmark::Counter(tenthSeconds * 1e3, avg);
    state.counters["nodes"] = net.nodes;
    state.counters["links"] = static_cast<double>(stats.links);
    state.counters["paths"] = found;
    state.counters["steps_first"] = static_cast<double>(stepsToFirst);
    state.counters["steps"] = static_cast<double>(stats.steps);
    state.counters["copies"] = static_cast<double>(stats.trackCopies);
    state.counters["peakCandidates"] = static_cast<double>(stats.peakCandidates);
    state.counters["peakTracks"] = static_cast<double>(stats.peakTracks);
    state.counters["relaxations"] = static_cast<double>(stats.relaxations);
    // A 1 warns that the last search stopped on its budget, so a low path count need not mean that
    // the network has no more paths.
    state.counters["budgetHit"] = outcome == PathSearchOutcome::BudgetExhausted ? 1 : 0;
}

// Builds the networks up front, one for each family and size, so generating them is not part of a
// timed run. It has to run before RunSpecifiedBenchmarks, which sees only what is registered by
// then.
void registerAll()
{
    for (const Family& f : families())
        for (int n : f.sizes) {
            // The lambda below holds a copy of this pointer, which keeps the network alive after
            // the loop has moved on.
            auto net = std::make_shared<GeneratedNetwork>(f.make(n));
            // Carries the wanted size, as in "grid/1000"; the nodes counter shows what the
            // generator reported.
            const std::string name = std::string(f.name) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(), [net](benchmark::State& s) { runPaths(s, *net); })
                ->Unit(benchmark::kMillisecond);
        }
}

// The graphs of the comparison with a general library, at about 10,000 nodes
// and a few small ones.
std::vector<GeneratedNetwork> comparisonGraphs()
{
    std::vector<GeneratedNetwork> out;
    out.push_back(netgen::grid(10, 10));
    out.push_back(netgen::ladder(200));
    out.push_back(netgen::campus(8, 6));
    out.push_back(netgen::ring(10000));
    out.push_back(netgen::tree(10000));
    out.push_back(netgen::grid(100, 100));
    out.push_back(netgen::grid(100, 100, true));
    out.push_back(netgen::ladder(5000, true));
    // The same shape that the campus family gets for 10,000 nodes, as 10000 / 83 = 120.
    out.push_back(netgen::campus(120, 40));
    out.push_back(netgen::hubLans(2000));
    return out;
}

// Handles one graph after the other: the edge list first, then ten timed searches, then the result
// file. The first missing search or unopenable file ends the whole run with 1, and files already
// written stay in the folder.
int compare(const std::string& folder)
{
    for (const GeneratedNetwork& net : comparisonGraphs()) {
        {
            // The block ends the life of this GraphPath before the timed runs begin.
            GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
            g.initialize2();
            if (!g.Search()) {
                std::fprintf(stderr, "%s: no search\n", net.name.c_str());
                return 1;
            }
            FILE* edges = std::fopen((folder + "/" + net.name + ".edges").c_str(), "w");
            if (!edges)
                return 1;
            g.Search()->WriteEdgeList(edges);
            std::fclose(edges);
        }
        // Larger than a real run can take, so the first run always replaces it.
        double best = 1e300;
        double first = 0;   // the search that built the graph
        std::vector<double> costs;
        PathSearchOutcome outcome = PathSearchOutcome::NotRun;
        // Each run repeats the full search from a new GraphPath. The fastest time is kept, while
        // the costs and the outcome written below are those of the last run.
        for (int run = 0; run < 10; ++run) {
            costs.clear();
            const auto start = std::chrono::steady_clock::now();
            GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
            g.initialize2();
            GraphPath::Path path;
            double cost = 0;
            while (costs.size() < 10 && g.FindNext(path, cost))
                costs.push_back(cost);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best = std::min(best, seconds);
            if (run == 0)
                first = seconds;
            outcome = g.LastOutcome();
        }
        FILE* ours = std::fopen((folder + "/" + net.name + ".ours").c_str(), "w");
        if (!ours)
            return 1;
        // The first line holds the best time in seconds, the word ok or budget, and the time of
        // the first run. The costs follow in the order found, one to a line, with 17 digits so
        // that a double reads back exactly.
        std::fprintf(ours, "%.9f %s %.9f\n", best,
                     outcome == PathSearchOutcome::BudgetExhausted ? "budget" : "ok", first);
        for (double c : costs)
            std::fprintf(ours, "%.17g\n", c);
        std::fclose(ours);
        std::printf("%s\n", net.name.c_str());
    }
    return 0;
}

// Out of line so that a profiler can count this function alone.
__attribute__((noinline)) int searchTenPaths(const GeneratedNetwork& net)
{
    GraphPath g(net.source, net.destination, {}, {}, nullptr, nullptr, net.model.get());
    g.initialize2();
    GraphPath::Path path;
    double cost = 0;
    int found = 0;
    // The count is tested first, so an eleventh path is never searched for.
    while (found < 10 && g.FindNext(path, cost))
        ++found;
    return found;
}

// Generates the network once and searches it runs times, so that a profile is dominated by
// searching. The count printed is that of the last run, and stays 0 when runs is 0 or less.
int repeat(const std::string& family, int nodes, int runs)
{
    for (const Family& f : families()) {
        if (family != f.name)
            continue;
        const GeneratedNetwork net = f.make(nodes);
        int found = 0;
        for (int i = 0; i < runs; ++i)
            found = searchTenPaths(net);
        std::printf("%s: %d nodes, %d paths\n", net.name.c_str(), net.nodes, found);
        return 0;
    }
    // Reached when no family name matches exactly; a match returns from inside the loop.
    std::fprintf(stderr, "no family %s\n", family.c_str());
    return 1;
}

} // namespace

// The two extra modes are recognised by their word and exact argument count before the benchmark
// library sees the command line. With a wrong count they fall through and are rejected as
// unrecognized arguments.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--compare") == 0)
        return compare(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--repeat") == 0)
        return repeat(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    registerAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv by now, so whatever is left is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
