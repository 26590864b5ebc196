/*
 * Runs the registered benchmarks and prints ratio lines after the usual report. Ratios are
 * declared beforehand as pairs of benchmark names, while measured values may be added during the
 * run; both wait in one shared, locked store. A reporter passes results on to the console and
 * keeps the time per iteration of each repetition, from which the medians are taken at the end.
 */
#include "platform/core/benchsupport/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace benchsupport {

namespace {

struct Pair {
    std::string name, ours, plain;
};

// The lock guards both lists. values is a vector searched by name, so that figures print in the
// order they were first given.
struct Figures {
    std::mutex lock;
    std::vector<Pair> pairs;
    std::vector<std::pair<std::string, std::vector<double>>> values;
};

// The middle of a run's figures, so that one disturbed repetition moves
// nothing.
double median(std::vector<double> v)
{
    // Needs at least one value. {3, 1, 2} gives 2; {1, 2, 3, 10} gives 2.5.
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Figures& figures()
{
    // Built on first use, so declarations made while other static objects are constructed find it
    // ready.
    static Figures f;
    return f;
}

std::string baseName(const std::string& run)
{
    // "BM_Read/64" becomes "BM_Read", so runs of one benchmark with different arguments share one
    // list.
    return run.substr(0, run.find('/'));
}

// The console report, keeping each benchmark's real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that a script reads whole lines.
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregate rows such as mean or median are left out, or they would count as extra
        // repetitions.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                times[baseName(r.benchmark_name())].push_back(r.real_accumulated_time /
                                                               static_cast<double>(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;   // one per repetition
};

} // namespace

void AddTimeRatio(const std::string& name, const std::string& ours, const std::string& plain)
{
    std::lock_guard<std::mutex> hold(figures().lock);
    figures().pairs.push_back({name, ours, plain});
}

void AddRatioValue(const std::string& name, double value)
{
    std::lock_guard<std::mutex> hold(figures().lock);
    auto& values = figures().values;
    auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (it == values.end())
        values.emplace_back(name, std::vector<double>{value});
    else
        it->second.push_back(value);
}

int RunBenchmarksWithRatios(int argc, char** argv, RunOrder order)
{
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // A flag given by the user, whatever its value, keeps this one from being added. It goes in
    // after the program name.
    if (order == RunOrder::Interleaved && std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string_view(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        }))
        args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave.data());
    argc = static_cast<int>(args.size());
    // Added after argc is taken: argv ends with a null pointer that is not counted.
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::lock_guard<std::mutex> hold(figures().lock);
    for (const Pair& p : figures().pairs) {
        const auto ours = reporter.times.find(p.ours), plain = reporter.times.find(p.plain);
        // A filter on the command line may have left out either side; no line is printed then.
        if (ours == reporter.times.end() || plain == reporter.times.end())
            continue;
        const double plainTime = median(plain->second);
        // Medians of 12 and 8 print as 1.50.
        if (plainTime > 0)
            std::printf("ratio %s %.2f\n", p.name.c_str(), median(ours->second) / plainTime);
    }
    for (const auto& [name, values] : figures().values)
        std::printf("ratio %s %.2f\n", name.c_str(), median(values));
    std::fflush(stdout);
    return 0;
}

} // namespace benchsupport
