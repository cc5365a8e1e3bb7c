#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/softextended.h"
#include "platform/core/strtofloat.h"
#include "sim/exactsolution.h"
#include "sim/oscillator.h"
#include "sim/runreplay.h"
#include "sim/stepvalues.h"

// Cost of one oscillator step and of one conversion of an input text, with
// this build's Extended and, side by side, with SoftExtended.
namespace {

using namespace vlnoska;

// This build's step (the native long double in the default build), and
// beside it the same code with SoftExtended (BM_StepOscillator/portable,
// which must stay within 10x of the native one). The default run stays
// bounded (|x| <= 15.005 m), so every step does the same work however long
// the benchmark runs.
void BM_StepOscillator(benchmark::State& bench)
{
    OscillatorState s;
    InitOscillator(s, 1, 1, 15);
    for (auto _ : bench) {
        StepOscillator(s);
        benchmark::DoNotOptimize(s);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_StepOscillator);

void BM_StepOscillatorPortable(benchmark::State& bench)
{
    OscillatorState s;
    InitOscillator(s, 1, 1, 15);
    for (auto _ : bench) {
        StepWith<SoftExtended>(s);
        benchmark::DoNotOptimize(s);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_StepOscillatorPortable)->Name("BM_StepOscillator/portable");

// Converts a text with this build's conversion, or with the portable one
// (exact big integers, no long double).
template <bool Portable>
void BM_Convert(benchmark::State& bench, const char* text)
{
    const std::string input = text;
    for (auto _ : bench) {
        if constexpr (Portable) {
            SoftExtended value = PortableStrToFloat(input, ".");
            benchmark::DoNotOptimize(value);
        } else {
            Extended value = StrToFloat(input, ".");
            benchmark::DoNotOptimize(value);
        }
    }
    bench.SetItemsProcessed(bench.iterations());
}
void RegisterConversions()
{
    for (const char* text : {"15", "14.9625", "1e-310", "-.5e3"}) {
        benchmark::RegisterBenchmark((std::string("BM_StrToFloat/") + text).c_str(), BM_Convert<false>, text);
        benchmark::RegisterBenchmark((std::string("BM_PortableStrToFloat/") + text).c_str(), BM_Convert<true>, text);
    }
}

void BM_StrToFloatRejected(benchmark::State& bench)
{
    const std::string input = "abc";
    for (auto _ : bench) {
        try {
            StrToFloat(input, ".");
        } catch (const EConvertError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_StrToFloatRejected);

// The values view's replay: laying the checkpoints and measuring, one step
// each (BM_RunReplayAdvance, per step), and reaching a random step of a run
// of 10^7 steps once they are laid (BM_RunReplayAt: at most 256 steps from
// the checkpoint below it, 128 on average); the exact solution of one step
// (BM_ExactDisplacement) and one row of the table with its text
// (BM_StepValuesRow).
void BM_RunReplayAdvance(benchmark::State& bench)
{
    RunReplay replay(1, 1, 15);
    std::uint64_t limit = 0;
    for (auto _ : bench)
        replay.Advance(++limit, 1);
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["bytes_per_step"] = static_cast<double>(replay.MemoryBytes()) / static_cast<double>(limit);
}
BENCHMARK(BM_RunReplayAdvance);

void BM_RunReplayAt(benchmark::State& bench)
{
    constexpr std::uint64_t Steps = 10'000'000;
    static RunReplay replay(1, 1, 15);
    replay.Advance(Steps, Steps);
    std::uint64_t n = 12345;
    for (auto _ : bench) {
        n = (n * 6364136223846793005ull + 1442695040888963407ull) % Steps + 1;
        benchmark::DoNotOptimize(replay.At(n));
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["replay_MB"] = static_cast<double>(replay.MemoryBytes()) / 1e6;
}
BENCHMARK(BM_RunReplayAt);

void BM_ExactDisplacement(benchmark::State& bench)
{
    const ExactSolution exact(1, 1, 15);
    double t = 0;
    for (auto _ : bench) {
        t += TimeStep;
        benchmark::DoNotOptimize(exact.Displacement(t));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ExactDisplacement);

void BM_StepValuesRow(benchmark::State& bench)
{
    const ExactSolution exact(1, 1, 15);
    OscillatorState s;
    InitOscillator(s, 1, 1, 15);
    std::string line;
    std::uint64_t n = 0;
    for (auto _ : bench) {
        StepOscillator(s);
        line.clear();
        AppendStepValues(line, ValuesOf(++n, s, exact), ",", ".");
        benchmark::DoNotOptimize(line.data());
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_StepValuesRow);

} // namespace

int main(int argc, char** argv)
{
    RegisterConversions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
