// Time of one spring frame (wipe, plate, spring and bob) drawn into the image
// control's 129 x 673 bitmap through the image canvas; no widget is involved.
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/core/softextended.h"
#include "view/springfigure.h"

namespace {

float Single(long double value)
{
    return static_cast<float>(value);
}

float Single(const vlnoska::SoftExtended& value)
{
    return value.ToSingle();
}

long double Root(long double value)
{
    return std::sqrt(value);
}

vlnoska::SoftExtended Root(const vlnoska::SoftExtended& value)
{
    return Sqrt(value);
}

// The arithmetic of one frame of DrawFrame (the row of the spring's end, L, s
// and every point) in the arithmetic type E, without drawing: the native long
// double and SoftExtended side by side (the portable type may add at most
// 10 us per frame). Returns the sum of the coordinates, so nothing is dropped.
template <class E>
std::int64_t FrameArithmetic(double x)
{
    const int endY = static_cast<int>(static_cast<E>(300) - static_cast<E>(10) * static_cast<E>(x));
    const int x1 = 60, y1 = 10, n = 30;
    const std::int32_t d2 = (endY - y1) * (endY - y1);
    const float length = Single(Root(static_cast<E>(d2)));
    const float step = Single(static_cast<E>(length) / n);
    std::int64_t sum = endY + static_cast<int>(static_cast<E>(y1) + step);
    for (std::int64_t m = 3; m <= 2 * n - 3; ++m) {
        const float zx = Single(static_cast<E>(x1) + (m % 2 != 0 ? -10 : 10));
        const float zy = Single(E(m) * step / 2 + y1);
        sum += static_cast<int>(static_cast<E>(zx)) + static_cast<int>(static_cast<E>(zy));
    }
    sum += static_cast<int>(E(2 * n - 2) * step / 2 + y1);
    sum += static_cast<int>(E(2 * n) * step / 2 + y1);
    return sum;
}

template <class E>
void BM_FrameArithmetic(benchmark::State& state)
{
    double x = 15.0; // m
    double v = 0.0;  // m per step
    for (auto _ : state) {
        benchmark::DoNotOptimize(FrameArithmetic<E>(x));
        v -= x * 0.05;
        x += v * 0.05;
    }
    state.SetLabel("us per frame's arithmetic");
}
BENCHMARK(BM_FrameArithmetic<long double>)->Name("BM_FrameArithmetic/native")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameArithmetic<vlnoska::SoftExtended>)
    ->Name("BM_FrameArithmetic/portable")
    ->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state)
{
    QImage image(129, 673, QImage::Format_RGB32);
    image.fill(Qt::white);
    vlnoska::ImageCanvas canvas(image);
    // Displacements in m over one swing of the default run, so the frames vary.
    double x = 15.0;
    double v = 0.0;
    for (auto _ : state) {
        vlnoska::DrawFrame(canvas, x);
        v -= x * 0.05;
        x += v * 0.05;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("us per frame, 129 x 673 RGB32");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// The wipe alone, to show how much of a frame it is.
void BM_Wipe(benchmark::State& state)
{
    QImage image(129, 673, QImage::Format_RGB32);
    vlnoska::ImageCanvas canvas(image);
    for (auto _ : state) {
        canvas.SetBrushColor(vlnoska::clWhite);
        canvas.FillRect(canvas.ClipRect());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Wipe)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
