// Generation speed against a plain copy of the bytes it produces: absolute
// times on shared machines wander, the ratio is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "check/script_check.h"
#include "generator/frame.h"
#include "settings/model.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

const ClockTexts kClock{"12:00:00", "14/12/2026"};

Settings DefaultState() { return Settings{}; }

// Every switch on, keys on, Xbox: the largest script.
Settings LargestState() {
    Settings s;
    ClickSwitch(s, "ledXbox");
    ClickSwitch(s, "ledKey");
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch && d.name != "ledPS") SetSwitch(s, d.name, true);
    return s;
}

void Generation(benchmark::State& state, Settings s) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        GenerationResult r = Generate(s, kClock);
        const std::string_view text = r.delivered();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void CopyBaseline(benchmark::State& state, Settings s) {
    const GenerationResult generated = Generate(s, kClock);
    const std::string source(generated.delivered());
    for (auto _ : state) {
        std::string copy(source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["bytes"] = static_cast<double>(source.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

// The script check over a whole script, as Generate and the preview run it.
void ScriptCheck(benchmark::State& state, Settings s) {
    const GenerationResult result = Generate(s, kClock);
    const std::string script(result.delivered());
    for (auto _ : state) {
        std::vector<CheckProblem> problems = CheckScript(script);
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["bytes"] = static_cast<double>(script.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

void ControllerRefill(benchmark::State& state) {
    Settings s;
    ClickSwitch(s, "ledKey");
    for (auto _ : state) {
        ClickSwitch(s, s.ledPS ? "ledXbox" : "ledPS");
        benchmark::DoNotOptimize(s);
    }
}

void LoadSettingsFile(benchmark::State& state) {
    const std::string text = WriteSettingsText(LargestState());
    for (auto _ : state) {
        Settings s;
        Problems p = ApplySettingsText(s, text);
        benchmark::DoNotOptimize(p);
    }
}

// A hostile file of many keys: read in time proportional to its size, and
// refused for having more keys than there are names.
void LoadManyKeys(benchmark::State& state) {
    std::string text = "{";
    for (int64_t i = 0; i < state.range(0); ++i) text += "\"key" + std::to_string(i) + "\": 1,";
    text.back() = '}';
    for (auto _ : state) {
        Settings s;
        Problems p = ApplySettingsText(s, text);
        benchmark::DoNotOptimize(p);
    }
    state.SetComplexityN(state.range(0));
}

// Hostile scripts: n '(' then n ']', and one function with n parameters. The
// fitted complexity shows the check linear in the input.
std::string Brackets(std::size_t n) { return std::string(n, '(') + std::string(n, ']'); }
std::string Parameters(std::size_t n) {
    std::string text = "function F(";
    for (std::size_t i = 0; i < n; ++i) text += (i ? ", p" : "p") + std::to_string(i);
    return text + ") { return p1; }\n";
}
void CheckHostile(benchmark::State& state, std::string (*make)(std::size_t)) {
    const std::string text = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CheckScriptReport(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(CheckHostile, brackets, Brackets)
    ->Arg(50000)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(CheckHostile, parameters, Parameters)
    ->Arg(40000)->Arg(160000)->Arg(320000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_CAPTURE(Generation, default_script, DefaultState());
BENCHMARK_CAPTURE(CopyBaseline, default_script, DefaultState());
BENCHMARK_CAPTURE(Generation, largest_script, LargestState());
BENCHMARK_CAPTURE(CopyBaseline, largest_script, LargestState());
BENCHMARK_CAPTURE(ScriptCheck, default_script, DefaultState());
BENCHMARK_CAPTURE(ScriptCheck, largest_script, LargestState());
BENCHMARK(ControllerRefill);
BENCHMARK(LoadSettingsFile);
BENCHMARK(LoadManyKeys)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

// Prints generation / copy (CPU time) for both scripts after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* which : {"default_script", "largest_script"}) {
            const double gen = times_[std::string("Generation/") + which];
            const double copy = times_[std::string("CopyBaseline/") + which];
            if (gen > 0 && copy > 0)
                std::printf("ratio generation/copy, %s: %.1f\n", which, gen / copy);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace padwright

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    padwright::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
