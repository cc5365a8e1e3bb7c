// web-pixels [--chart WIDTHxHEIGHT] [--spring-factor F] RATIO STEPS MASS STIFFNESS DISPLACEMENT CHART.rgb SPRING.rgb
// Runs one run of STEPS steps on a fresh chart view as the run controller
// drives it (PrepareAxes, OpenTrace, then per step AppendPoint and
// RelaxTimeAxis) and writes what the desktop's cores draw for it at the device
// pixel ratio RATIO: the whole chart as the desktop's chart widget draws it
// (without its text, which lies outside the plot), and only the spring's last
// frame, drawn whole on a white image (no band, no earlier frames: a band
// drawn frame equals it), magnified as the desktop's image control shows it.
// Pixels are 32-bit words 0xAARRGGBB, little-endian, row after row. The
// browser tests compare the page's canvases with these.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/pixelmagnification.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "platform/pixels/pixelbuffer.h"
#include "sim/oscillator.h"
#include "view/chartview.h"
#include "view/springfigure.h"
#include "view/windowdesign.h"

namespace {

using vlnoska::WindowDesign::ImageHeight;
using vlnoska::WindowDesign::ImageWidth;

// The text is not drawn here; its size moves nothing inside the plot.
class NoTextMeasure final : public vlnoska::TextMeasure {
public:
    int Advance(vlnoska::FontRole, std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
    int Ascent(vlnoska::FontRole) const override { return 11; }
    int Height(vlnoska::FontRole) const override { return 14; }
};

bool Write(const std::string& path, const vlnoska::PixelBuffer& pixels)
{
    std::ofstream out(path, std::ios::binary);
    for (std::uint32_t p : pixels.Pixels()) {
        const char bytes[4] = {static_cast<char>(p & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                               static_cast<char>((p >> 16) & 0xFF), static_cast<char>(p >> 24)};
        out.write(bytes, 4);
    }
    return static_cast<bool>(out);
}

// Every pixel as factor x factor pixels.
vlnoska::PixelBuffer Magnified(const vlnoska::PixelBuffer& image, int factor)
{
    vlnoska::PixelBuffer out(image.Width() * factor, image.Height() * factor);
    vlnoska::PixelMagnification::Magnify(image, vlnoska::Rect{0, 0, image.Width(), image.Height()}, factor, out.View());
    return out;
}

constexpr const char* Usage = "usage: web-pixels [--chart WIDTHxHEIGHT] [--spring-factor F] RATIO STEPS MASS "
                              "STIFFNESS DISPLACEMENT CHART.rgb SPRING.rgb\n";

// A whole number of 1 to `most` digits, all of `text`; -1 otherwise.
long Whole(std::string_view text, std::size_t most = 5)
{
    if (text.empty() || text.size() > most)
        return -1;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    long chartWidth = vlnoska::WindowDesign::ChartWidth; // pixels
    long chartHeight = vlnoska::WindowDesign::ChartHeight;
    long springFactor = 0; // 0: from the ratio
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-') {
        const std::string_view option = argv[first];
        const std::string_view value = argv[first + 1];
        if (option == "--chart") {
            const std::size_t x = value.find('x');
            chartWidth = x == std::string_view::npos ? -1 : Whole(value.substr(0, x));
            chartHeight = x == std::string_view::npos ? -1 : Whole(value.substr(x + 1));
            if (chartWidth < 0 || chartHeight < 0 || chartWidth > 10000 || chartHeight > 10000) {
                std::cerr << "web-pixels: --chart wants WIDTHxHEIGHT, each 0 to 10000 pixels\n";
                return 2;
            }
        } else if (option == "--spring-factor") {
            springFactor = Whole(value, 1);
            if (springFactor < 1) {
                std::cerr << "web-pixels: --spring-factor wants 1 to 9\n";
                return 2;
            }
        } else {
            std::cerr << Usage;
            return 2;
        }
        first += 2;
    }
    if (argc - first != 7) {
        std::cerr << Usage;
        return 2;
    }
    argv += first - 1;
    try {
        const double ratio = std::strtod(argv[1], nullptr);
        const long steps = std::strtol(argv[2], nullptr, 10);
        if (!(ratio > 0 && ratio <= 8) || steps < 0) {
            std::cerr << "web-pixels: RATIO must lie in (0, 8] and STEPS must not be negative\n";
            return 2;
        }
        vlnoska::ChartModel chart;
        vlnoska::ChartView view(chart);
        view.ResetTraces();
        view.PrepareAxes();
        view.OpenTrace();
        vlnoska::OscillatorState state;
        vlnoska::InitOscillator(state, vlnoska::StoreDouble(vlnoska::StrToFloat(argv[3])),
                                vlnoska::StoreDouble(vlnoska::StrToFloat(argv[4])),
                                vlnoska::StoreDouble(vlnoska::StrToFloat(argv[5])));
        vlnoska::PixelBuffer spring(ImageWidth, ImageHeight, 0xFFFFFFFFu);
        for (long i = 0; i < steps; ++i) {
            vlnoska::StepOscillator(state);
            view.AppendPoint(state.t, state.x);
            view.RelaxTimeAxis(state.t);
        }
        if (steps > 0) {
            vlnoska::ImageCanvas canvas(spring.View());
            vlnoska::DrawFrame(canvas, state.x);
        }

        chart.ApplyAxisRanges();
        const int width = static_cast<int>(chartWidth);
        const int height = static_cast<int>(chartHeight);
        vlnoska::PixelBuffer pixels(vlnoska::ChartPicture::DeviceLength(width, ratio),
                                    vlnoska::ChartPicture::DeviceLength(height, ratio));
        vlnoska::ChartPicture picture;
        const NoTextMeasure measure;
        picture.Begin(pixels.View(), chart, width, height, ratio, measure);
        picture.DrawTraces(pixels.View(), chart, vlnoska::ChartPicture::TraceDrawing::Indexed);
        const int factor
            = springFactor > 0 ? static_cast<int>(springFactor) : vlnoska::PixelMagnification::Factor(ratio);
        return Write(argv[6], pixels) && Write(argv[7], Magnified(spring, factor)) ? 0 : 1;
    } catch (...) {
        std::cerr << vlnoska::ErrorMessage(std::current_exception()) << '\n';
        return 1;
    }
}
