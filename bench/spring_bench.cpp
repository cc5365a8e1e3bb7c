// Time of one spring frame (wipe, plate, spring and bob) drawn into the image
// control's 129 x 673 bitmap through the image canvas: the whole frame as the
// figure draws it on a bare canvas, and the frame as the spring view draws it,
// wiping only the band the figure reaches; no repaint is involved.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/core/softextended.h"
#include "platform/shell/qimagepixels.h"
#include "view/springfigure.h"
#include "view/springview.h"

namespace {

// Displacements in m over one swing of the default run, so the frames vary.
class Swing {
public:
    double Next()
    {
        const double now = x_;
        v_ -= x_ * 0.05;
        x_ += v_ * 0.05;
        return now;
    }

private:
    double x_ = 15.0; // m
    double v_ = 0.0;  // m/s
};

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
    Swing swing;
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameArithmetic<E>(swing.Next()));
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
    vlnoska::ImageCanvas canvas(vlnoska::PixelViewOf(image));
    Swing swing;
    for (auto _ : state) {
        vlnoska::DrawFrame(canvas, swing.Next());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("us per frame, whole bitmap wiped");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

void BM_SpringViewFrame(benchmark::State& state)
{
    vlnoska::ImageControl image;
    image.resize(129, 673);
    vlnoska::SpringView view(image);
    Swing swing;
    for (auto _ : state) {
        view.DrawFrame(swing.Next());
        benchmark::DoNotOptimize(image.Picture()->constBits());
    }
    state.SetLabel("us per frame, band wiped");
}
BENCHMARK(BM_SpringViewFrame)->Unit(benchmark::kMicrosecond);

// The wipe alone, to show how much of a frame it is.
void BM_Wipe(benchmark::State& state)
{
    QImage image(129, 673, QImage::Format_RGB32);
    vlnoska::ImageCanvas canvas(vlnoska::PixelViewOf(image));
    for (auto _ : state) {
        canvas.SetBrushColor(vlnoska::clWhite);
        canvas.FillRect(canvas.ClipRect());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Wipe)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The image control is a widget; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
