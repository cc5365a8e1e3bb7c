#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/softextended.h"
#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"

// Cost of one oscillator step and of one conversion of an input text, with
// this build's Extended and, side by side, with the native long double and
// SoftExtended (the portable type must stay within 10x of the native one).
namespace {

using namespace vlnoska;

double Store(long double value)
{
    if (std::isfinite(value) && std::fabs(value) >= 0x1.fffffffffffff8p1023L)
        throw EOverflow();
    return static_cast<double>(value);
}

double Store(const SoftExtended& value)
{
    const double stored = value.ToDouble();
    if (std::isinf(stored) && value.IsFinite())
        throw EOverflow();
    return stored;
}

// The five updates of StepOscillator in the arithmetic type E.
template <class E>
void StepWith(OscillatorState& s)
{
    s.F = Store(-static_cast<E>(s.k) * static_cast<E>(s.x));
    if (s.m == 0) {
        if (s.F == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    s.a = Store(static_cast<E>(s.F) / static_cast<E>(s.m));
    s.v = Store(static_cast<E>(s.a) * static_cast<E>(s.dt) + static_cast<E>(s.v));
    s.x = Store(static_cast<E>(s.v) * static_cast<E>(s.dt) + static_cast<E>(s.x));
    s.t = Store(static_cast<E>(s.t) + static_cast<E>(s.dt));
}

template <class E>
void BM_Step(benchmark::State& bench)
{
    OscillatorState s;
    InitOscillator(s, 1, 1, 15);
    for (auto _ : bench) {
        StepWith<E>(s);
        benchmark::DoNotOptimize(s);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_Step<long double>)->Name("BM_Step/native");
BENCHMARK(BM_Step<SoftExtended>)->Name("BM_Step/portable");

// The build's own step. The default run stays bounded (|x| <= 15.005 m), so every step does the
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
