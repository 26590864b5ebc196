#include "platform/core/benchsupport/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace benchsupport {

namespace {

struct Pair {
    std::string name, ours, plain;
};

struct Figures {
    std::mutex lock;
    std::vector<Pair> pairs;
    std::vector<std::pair<std::string, double>> values;
};

Figures& figures()
{
    static Figures f;
    return f;
}

std::string baseName(const std::string& run)
{
    return run.substr(0, run.find('/'));
}

// The console report, keeping each benchmark's real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that a script reads whole lines.
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                times[baseName(r.benchmark_name())] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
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
    figures().values.emplace_back(name, value);
}

int RunBenchmarksWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::lock_guard<std::mutex> hold(figures().lock);
    for (const Pair& p : figures().pairs) {
        const auto ours = reporter.times.find(p.ours), plain = reporter.times.find(p.plain);
        if (ours != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
            std::printf("ratio %s %.2f\n", p.name.c_str(), ours->second / plain->second);
    }
    for (const auto& [name, value] : figures().values)
        std::printf("ratio %s %.2f\n", name.c_str(), value);
    std::fflush(stdout);
    return 0;
}

} // namespace benchsupport
