// Configuration comparison of two data sets of 2,000 devices (a few percent
// of the files changed) with the result file written, beside the floor: a
// plain line-by-line diff of the same files. Prints the ratio of the two
// (the median of three runs of each).
#include "RouteTableBench.h"

#include "outside/basekit/QXFileSystem.h"
#include "platform/core/benchsupport/BenchRatio.h"
#include "resultdiff/CAnalysisProcess.h"
#include "resultdiff/CTaskElement.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kDevices = 2000;
constexpr int kLines = 150;

// Writes the configuration files of both data sets once and lists the same devices in element, so
// both benchmarks work on identical input. Folder names are joined by plain concatenation, which
// is why workspace ends with a slash.
struct Fixture {
    std::string root;
    std::string workspace;
    CTaskElement element;

    Fixture()
    {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and tmpl then holds
        // the real folder name.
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
            // Each temporary stream is closed at the end of its statement, so the files are
            // complete before a benchmark reads them. The remainder picks devices 0, 33, up to
            // 1980, which is 61 of 2,000.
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

// Built on the first call. Both benchmarks call it ahead of their loops, which keeps the writing
// of the files out of the measured time.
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
        // A fresh process per iteration, because repeated Analyze calls on one process append
        // their rows to the same table.
        CAnalysisProcess process;
        volatile bool stop = false;
        process.Initialize(&f.element, "base", "cur", &stop);
        process.Analyze(0, result.c_str());
        benchmark::DoNotOptimize(process.GetResult(0)->GetRowCount());
    }
}
BENCHMARK(BM_ConfigCompare)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.2);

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
                // For a changed device the 301 common lines match, then base has ended while cur
                // still gives "!changed", so ga and gb differ. The texts are compared only when
                // both reads succeeded.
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
BENCHMARK(BM_PlainLineDiff)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.2);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::AddTimeRatio("config_compare", "BM_ConfigCompare", "BM_PlainLineDiff");
    AddRouteTableRatios();
    return benchsupport::RunBenchmarksWithRatios(argc, argv);
}
