#pragma once

#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/tform1.h"

// Timing the window's run loop, for run-bench and soak-bench.

// One real run in the window, timed step by step: presses Start, notes when
// each step's event pass begins (ns since the run began) and presses Stop once
// `steps` passes have begun. The time from one stamp to the next is one whole
// step, its paint included. Returns the stamps; fewer than `steps` when the run
// ended early (an error).
inline std::vector<double> StampedRun(vlnoska::TForm1& form, int steps)
{
    std::vector<double> stamps; // ns
    stamps.reserve(static_cast<std::size_t>(steps));
    QElapsedTimer clock;
    clock.start();
    form.SetStepObserver([&] {
        stamps.push_back(static_cast<double>(clock.nsecsElapsed()));
        if (static_cast<int>(stamps.size()) == steps)
            form.Button2->click();
    });
    form.Button1->click();
    form.SetStepObserver({});
    return stamps;
}

// Times `passes` passes of the window's event pump with nothing to paint,
// appending each one's µs to `us`: the floor under a step of a run. A few
// passes first take whatever showing the window left.
inline void TimeIdlePumps(vlnoska::TForm1& form, int passes, std::vector<double>& us)
{
    for (int i = 0; i < 10; ++i)
        form.PumpEvents();
    QElapsedTimer clock;
    for (int i = 0; i < passes; ++i) {
        clock.start();
        form.PumpEvents();
        us.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3);
    }
}

// The mean of the values; 0 for none. Of step times, a run's time over its
// steps: every paint counts, however rare.
inline double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double sum = 0;
    for (const double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

// The median of the values (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
