#pragma once
// Ratios of our time (or memory) to a plain engine's, measured in the same
// run: a benchmark program declares them and runs through
// RunBenchmarksWithRatios, which prints one line "ratio <name> <value>" per
// figure after the usual report, so that a script can read them.
#include <string>

namespace benchsupport {

// The real time per iteration of benchmark `ours` over that of `plain`
// (names without their "/..." arguments); with repetitions, the median of
// each.
void AddTimeRatio(const std::string& name, const std::string& ours, const std::string& plain);
// A figure that the program measures itself (peak memory, say); given
// again under the same name (once per repetition), the median is printed.
void AddRatioValue(const std::string& name, double value);

// The order the repetitions of the benchmarks run in. Interleaved: in a
// random order across all benchmarks (unless the command line says
// otherwise), so that a busy spell of the machine slows our runs and the
// plain engine's alike; only for benchmarks whose runs need no other first.
enum class RunOrder { AsRegistered, Interleaved };

// Runs the selected benchmarks like BENCHMARK_MAIN, then prints the ratios
// whose benchmarks ran. The exit code of the run.
int RunBenchmarksWithRatios(int argc, char** argv, RunOrder order = RunOrder::AsRegistered);

} // namespace benchsupport
