// web-pixels STEPS MASS STIFFNESS DISPLACEMENT CHART.rgb SPRING.rgb
// Runs one run of STEPS steps from a fresh page as the page's controller does
// (PrepareAxes, OpenTrace, then per step AppendPoint, DrawFrame, RelaxTimeAxis)
// and writes the chart's and the spring's pixels as the page holds them:
// 32-bit words 0xFFRRGGBB, little-endian, row after row. The browser tests
// compare the canvases with these.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"
#include "web/webchart.h"
#include "web/webspring.h"

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: web-pixels STEPS MASS STIFFNESS DISPLACEMENT CHART.rgb SPRING.rgb\n";
        return 2;
    }
    try {
        const long steps = std::strtol(argv[1], nullptr, 10);
        vlnoska::WebChart chart(753, 690);
        vlnoska::WebSpring spring(129, 673);
        chart.ResetTraces();
        chart.PrepareAxes();
        chart.OpenTrace();
        vlnoska::OscillatorState state;
        vlnoska::InitOscillator(state, vlnoska::StoreDouble(vlnoska::StrToFloat(argv[2])),
                                vlnoska::StoreDouble(vlnoska::StrToFloat(argv[3])),
                                vlnoska::StoreDouble(vlnoska::StrToFloat(argv[4])));
        for (long i = 0; i < steps; ++i) {
            vlnoska::StepOscillator(state);
            chart.AppendPoint(state.t, state.x);
            spring.DrawFrame(state.x);
            chart.RelaxTimeAxis(state.t);
        }
        chart.Render();
        return Write(argv[5], chart.Pixels()) && Write(argv[6], spring.Pixels()) ? 0 : 1;
    } catch (const vlnoska::Error& error) {
        std::cerr << error.Message() << '\n';
        return 1;
    }
}
