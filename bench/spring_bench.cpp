// Time of one spring frame (wipe, plate, spring and bob) drawn into the image
// control's 129 x 673 bitmap through the image canvas; no widget is involved.
#include <QImage>
#include <benchmark/benchmark.h>

#include "platform/canvas/imagecanvas.h"
#include "view/springfigure.h"

namespace {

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
