// web-data SEPARATOR LAYOUT STEPS MASS STIFFNESS DISPLACEMENT [STEPS MASS STIFFNESS DISPLACEMENT]...
// Runs each run of STEPS steps on one chart view, one after another, as the
// run controller drives it (PrepareAxes, OpenTrace, the inputs converted with
// the decimal SEPARATOR, then per step AppendPoint and RelaxTimeAxis), and
// writes to standard output the rows the desktop's data menu gives for them
// in LAYOUT: "clipboard" (Copy data), "csv" (the CSV of a spreadsheet with
// that separator) or "plain" (the plain CSV). The browser tests compare the
// page's copied text and downloads with these bytes.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/chart/model/chartmodel.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"
#include "view/chartview.h"
#include "view/rundata.h"

int main(int argc, char** argv)
{
    if (argc < 7 || (argc - 3) % 4 != 0) {
        std::cerr << "usage: web-data SEPARATOR clipboard|csv|plain STEPS MASS STIFFNESS DISPLACEMENT...\n";
        return 2;
    }
    try {
        const std::string separator = argv[1];
        const std::string_view kind = argv[2];
        vlnoska::DataLayout layout;
        if (kind == "clipboard") {
            layout = vlnoska::ClipboardLayout(separator);
        } else if (kind == "csv") {
            layout = vlnoska::LocaleCsvLayout(separator);
        } else if (kind == "plain") {
            layout = vlnoska::PlainCsvLayout();
        } else {
            std::cerr << "web-data: LAYOUT must be clipboard, csv or plain\n";
            return 2;
        }
        vlnoska::SetDecimalSeparator(separator);
        vlnoska::ChartModel chart;
        vlnoska::ChartView view(chart);
        view.ResetTraces();
        for (int arg = 3; arg < argc; arg += 4) {
            char* end = nullptr;
            const long steps = std::strtol(argv[arg], &end, 10);
            if (*end != '\0' || steps < 0) {
                std::cerr << "web-data: STEPS must be a whole number, not negative\n";
                return 2;
            }
            view.PrepareAxes();
            view.OpenTrace();
            const double m = vlnoska::StoreDouble(vlnoska::StrToFloat(argv[arg + 1]));
            const double k = vlnoska::StoreDouble(vlnoska::StrToFloat(argv[arg + 2]));
            const double x = vlnoska::StoreDouble(vlnoska::StrToFloat(argv[arg + 3]));
            view.SetTraceInputs(m, k, x);
            vlnoska::OscillatorState state;
            vlnoska::InitOscillator(state, m, k, x);
            for (long i = 0; i < steps; ++i) {
                vlnoska::StepOscillator(state);
                view.AppendPoint(state.t, state.x);
                view.RelaxTimeAxis(state.t);
            }
        }
        const std::string text = vlnoska::RunDataText(view.RunTraces(), layout);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (...) {
        std::cerr << vlnoska::ErrorMessage(std::current_exception()) << '\n';
        return 1;
    }
}
