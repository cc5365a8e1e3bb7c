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

// The five updates of StepOscillator with SoftExtended, so that one program
// times both types: BM_StepOscillator is this build's own step (the native
// long double in the default build), BM_StepOscillator/portable this copy
// (the portable step must stay within 10x of the native one).
void StepPortable(OscillatorState& s)
{
    using E = SoftExtended;
    const auto store = [](const E& value) {
        const double stored = value.ToDouble();
        if (std::isinf(stored) && value.IsFinite())
            throw EOverflow();
        return stored;
    };
    s.F = store(-static_cast<E>(s.k) * static_cast<E>(s.x));
    if (s.m == 0) {
        if (s.F == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    s.a = store(static_cast<E>(s.F) / static_cast<E>(s.m));
    s.v = store(static_cast<E>(s.a) * static_cast<E>(s.dt) + static_cast<E>(s.v));
    s.x = store(static_cast<E>(s.v) * static_cast<E>(s.dt) + static_cast<E>(s.x));
    s.t = store(static_cast<E>(s.t) + static_cast<E>(s.dt));
}

// This build's step. The default run stays bounded (|x| <= 15.005 m), so
// every step does the same work however long the benchmark runs.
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
        StepPortable(s);
        benchmark::DoNotOptimize(s);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_StepOscillatorPortable)->Name("BM_StepOscillator/portable");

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

void BM_PortableStrToFloat(benchmark::State& bench, const char* text)
{
    const std::string input = text;
    for (auto _ : bench) {
        SoftExtended value = PortableStrToFloat(input, ".");
        benchmark::DoNotOptimize(value);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK_CAPTURE(BM_PortableStrToFloat, "15", "15");
BENCHMARK_CAPTURE(BM_PortableStrToFloat, "14.9625", "14.9625");
BENCHMARK_CAPTURE(BM_PortableStrToFloat, "1e-310", "1e-310");
BENCHMARK_CAPTURE(BM_PortableStrToFloat, "-.5e3", "-.5e3");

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
