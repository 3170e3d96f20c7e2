// The runner's speed: one simulated minute of the largest script (every
// switch on, keys on) under seeded random play, the menu opened now and then.
// The goal is a thousand times faster than real time: under 60 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "generator/frame.h"
#include "runner/runner.h"
#include "runner/timeline.h"
#include "settings/model.h"

namespace padwright {
namespace {

std::string LargestScript() {
    Settings s;
    ClickSwitch(s, "ledKey");
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch && d.name != "ledPS" && d.name != "ledXbox") SetSwitch(s, d.name, true);
    const GenerationResult r = Generate(s, {"12:00:00", "14/12/2026"});
    return std::string(r.delivered());
}

void RunnerSimulatedMinute(benchmark::State& state) {
    const std::string script = LargestScript();
    for (auto _ : state) {
        runner::Runner run;
        if (!run.Load(script).empty()) {
            state.SkipWithError("the largest script does not load");
            return;
        }
        run.SetSeed(45);
        runner::RandomPlay play(45);
        while (run.timeMs() < 60'000) {
            play.Apply(run);
            run.Step();
        }
        benchmark::DoNotOptimize(run.Output(0));
    }
    state.counters["script_bytes"] = static_cast<double>(script.size());
    state.counters["realtime_factor"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RunnerSimulatedMinute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace padwright
