#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"

// Cost of one oscillator step and of one conversion of an input text.
namespace {

using namespace vlnoska;

// The default run stays bounded (|x| <= 15.005 m), so every step does the
// same work however long the benchmark runs.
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

void BM_StrToFloat(benchmark::State& bench, const char* text)
{
    const std::string input = text;
    for (auto _ : bench) {
        Extended value = StrToFloat(input, ".");
        benchmark::DoNotOptimize(value);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK_CAPTURE(BM_StrToFloat, "15", "15");
BENCHMARK_CAPTURE(BM_StrToFloat, "14.9625", "14.9625");
BENCHMARK_CAPTURE(BM_StrToFloat, "1e-310", "1e-310");
BENCHMARK_CAPTURE(BM_StrToFloat, "-.5e3", "-.5e3");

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

} // namespace

BENCHMARK_MAIN();
