// Configuration comparison of two data sets of 2,000 devices (a few percent
// of the files changed) with the result file written, beside the floor: a
// plain line-by-line diff of the same files. Prints the ratio of the two.
#include "RouteTableBench.h"

#include "outside/basekit/QXFileSystem.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kDevices = 2000;
constexpr int kLines = 150;

struct Fixture {
    std::string root;
    std::string workspace;
    CTaskElement element;

    Fixture()
    {
        std::string tmpl = (fs::temp_directory_path() / "resultdiff-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        root = tmpl;
        ::setenv("FERRANOX_HOME", (root + "/home").c_str(), 1);
        workspace = root + "/ws/";
        QXFileSystem::Instance()->SetCurrentBaselineFolder(workspace);
        for (const char* ds : {"base", "cur"})
            fs::create_directories(workspace + "Live/" + ds + "/Config");
        for (int d = 0; d < kDevices; ++d) {
            const std::string name = "R" + std::to_string(d);
            element.devices.push_back({name, 1});
            std::string text = "hostname " + name + "\n";
            for (int l = 0; l < kLines; ++l)
                text += "interface GigabitEthernet0/" + std::to_string(l) + "\n ip address 10." +
                        std::to_string(d % 250) + "." + std::to_string(l) + ".1 255.255.255.0\n";
            std::ofstream(workspace + "Live/base/Config/" + name + ".cfg") << text;
            // Three devices in a hundred changed, on the last line.
            std::ofstream(workspace + "Live/cur/Config/" + name + ".cfg") << text << (d % 33 == 0 ? "!changed\n" : "");
        }
    }
    ~Fixture() { fs::remove_all(root); }

    std::string Path(const char* ds, int d) const
    {
        return workspace + "Live/" + ds + "/Config/R" + std::to_string(d) + ".cfg";
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ConfigCompare(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string result = f.root + "/result.xml";
    for (auto _ : state) {
        CAnalysisProcess process;
        volatile bool stop = false;
        process.Initialize(&f.element, "base", "cur", &stop);
        process.Analyze(0, result.c_str());
        benchmark::DoNotOptimize(process.GetResult(0)->GetRowCount());
    }
}
BENCHMARK(BM_ConfigCompare)->Unit(benchmark::kMillisecond);

void BM_PlainLineDiff(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        int changed = 0;
        for (int d = 0; d < kDevices; ++d) {
            std::ifstream a(f.Path("base", d)), b(f.Path("cur", d));
            std::string la, lb;
            bool differ = false;
            while (true) {
                const bool ga = static_cast<bool>(std::getline(a, la));
                const bool gb = static_cast<bool>(std::getline(b, lb));
                if (ga != gb || (ga && la != lb)) {
                    differ = true;
                    break;
                }
                if (!ga)
                    break;
            }
            changed += differ;
        }
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_PlainLineDiff)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            const auto peak = r.counters.find("peak_MB");
            if (peak != r.counters.end())
                peaks[r.benchmark_name()] = peak->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> peaks;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto compare = reporter.times.find("BM_ConfigCompare");
    const auto floor = reporter.times.find("BM_PlainLineDiff");
    if (compare != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
        std::printf("config compare with result file: %.1f ms, plain line diff: %.1f ms\n", compare->second,
                    floor->second);
    benchmark::Shutdown();
    // The figures that compare us with the plain engines, last.
    if (compare != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
        std::printf("ratio config_compare %.2f\n", compare->second / floor->second);
    PrintRouteTableRatios(reporter.times, reporter.peaks);
    std::fflush(stdout);
    return 0;
}
