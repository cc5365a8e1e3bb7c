// Time of one spring frame (wipe, plate, spring and bob) drawn into the image
// control's 129 x 673 bitmap through the image canvas: the whole frame as the
// figure draws it on a bare canvas, and the frame as the spring view draws it,
// wiping only the band the figure reaches; no repaint is involved.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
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

void BM_DrawFrame(benchmark::State& state)
{
    QImage image(129, 673, QImage::Format_RGB32);
    image.fill(Qt::white);
    vlnoska::ImageCanvas canvas(image);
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
    vlnoska::ImageCanvas canvas(image);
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
