// Time of one spring frame (wipe, plate, spring and bob) drawn into the image
// control's 129 x 673 bitmap through the image canvas: the whole frame as the
// figure draws it on a bare canvas, and the frame as the spring view draws it,
// wiping only the band the figure reaches; no repaint is involved.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/canvas/canvas.h"
#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/core/extended.h"
#include "platform/core/softextended.h"
#include "platform/shell/qimagepixels.h"
#include "view/springfigure.h"
#include "view/springimage.h"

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

// A canvas that draws nothing: it only sums the coordinates it is given, so
// that a frame on it costs the figure's own arithmetic and calls.
class SumCanvas final : public vlnoska::Canvas {
public:
    void SetPenColor(vlnoska::TColor color) override { pen_ = color; }
    void SetPenWidth(int width) override { width_ = width; }
    void SetPenStyle(vlnoska::PenStyle style) override { style_ = style; }
    vlnoska::TColor GetPenColor() const override { return pen_; }
    int GetPenWidth() const override { return width_; }
    vlnoska::PenStyle GetPenStyle() const override { return style_; }
    void SetBrushColor(vlnoska::TColor color) override { brush_ = color; }
    vlnoska::TColor GetBrushColor() const override { return brush_; }
    vlnoska::Rect ClipRect() const override { return {0, 0, 129, 673}; }
    void FillRect(const vlnoska::Rect& rect) override { sum_ += rect.left + rect.top + rect.right + rect.bottom; }
    void Rectangle(int left, int top, int right, int bottom) override { sum_ += left + top + right + bottom; }
    void Ellipse(int left, int top, int right, int bottom) override { sum_ += left + top + right + bottom; }
    void MoveTo(int x, int y) override { sum_ += x + y; }
    void LineTo(int x, int y) override { sum_ += x + y; }
    std::int64_t Sum() const { return sum_; }

private:
    vlnoska::TColor pen_ = vlnoska::clBlack;
    vlnoska::TColor brush_ = vlnoska::clWhite;
    int width_ = 1; // pixels
    vlnoska::PenStyle style_ = vlnoska::PenStyle::Solid;
    std::int64_t sum_ = 0; // pixels
};

// The arithmetic of one frame of DrawFrame (the row of the spring's end, L, s
// and every point) with this build's Extended and with SoftExtended, on a
// canvas that draws nothing (the portable type may add at most 10 us per
// frame).
template <class E>
void BM_FrameArithmetic(benchmark::State& state)
{
    Swing swing;
    SumCanvas canvas;
    for (auto _ : state) {
        vlnoska::DrawFrameWith<E>(canvas, swing.Next());
        benchmark::DoNotOptimize(canvas.Sum());
    }
    state.SetLabel("us per frame's arithmetic");
}
BENCHMARK(BM_FrameArithmetic<vlnoska::Extended>)->Name("BM_FrameArithmetic/native")->Unit(benchmark::kMicrosecond);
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

void BM_SpringImageFrame(benchmark::State& state)
{
    vlnoska::ImageControl image;
    image.resize(129, 673);
    vlnoska::SpringImage picture(129, 673);
    Swing swing;
    for (auto _ : state) {
        picture.DrawFrame(swing.Next());
        image.ShowPixels(picture.Pixels(), picture.TakeDamage());
        benchmark::DoNotOptimize(image.Picture()->constBits());
    }
    state.SetLabel("us per frame, band wiped");
}
BENCHMARK(BM_SpringImageFrame)->Unit(benchmark::kMicrosecond);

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
