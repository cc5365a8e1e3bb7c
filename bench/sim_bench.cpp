#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/softextended.h"
#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"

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
