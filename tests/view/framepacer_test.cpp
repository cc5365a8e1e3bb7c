#include "view/framepacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vlnoska {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Hz60 = 1000.0 / 60; // ms

TEST(FramePacer, FramePeriodOfARefreshRate)
{
    struct Case {
        double hz;
        double ms;
    };
    const Case cases[] = {
        {60, Hz60},  {50, 20},     {144, 1000.0 / 144}, {10, 100},   {1000, 1}, // displays
        {0, Hz60},   {-60, Hz60},  {NaN, Hz60},         {Inf, Hz60},            // unknown
        {9.9, Hz60}, {1001, Hz60},                                              // no display's
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePacer::FramePeriodMs(c.hz), c.ms) << c.hz << " Hz";

    for (const double bad : {0.0, -5.0, NaN, Inf}) {
        EXPECT_DOUBLE_EQ(FramePacer(bad).FramePeriod(), Hz60) << bad;
        FramePacer pacer(20);
        pacer.SetFramePeriod(bad);
        EXPECT_DOUBLE_EQ(pacer.FramePeriod(), Hz60) << bad;
    }
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.FramePeriod(), Hz60);
    pacer.SetFramePeriod(7);
    EXPECT_DOUBLE_EQ(pacer.FramePeriod(), 7);
}

struct Paint {
    double start;     // ms
    double end;       // ms
    double cost = -1; // ms of it that cost the run; < 0: all of it
};

struct DueCase {
    const char* what;
    double periodMs;
    std::vector<Paint> paints;
    bool runEnded; // RunEnded after the paints
    double now;    // ms
    bool slowStep;
    bool due;
};

TEST(FramePacer, PaintDueByTheFrameAndTheLastPaintsDuration)
{
    const DueCase cases[] = {
        {"nothing painted yet", Hz60, {}, false, 0, false, true},
        // A short paint: a frame after its start.
        {"3 ms paint, within the frame", Hz60, {{100, 103}}, false, 116.6, false, false},
        {"3 ms paint, a frame after its start", Hz60, {{100, 103}}, false, 116.7, false, true},
        {"5 ms paint, a frame after its start", Hz60, {{100, 105}}, false, 116.7, false, true},
        // A long paint: twice its duration after its end.
        {"10 ms paint, a frame after its start", Hz60, {{100, 110}}, false, 129.9, false, false},
        {"10 ms paint, twice it after its end", Hz60, {{100, 110}}, false, 130, false, true},
        {"19 ms paint, a frame after", Hz60, {{120, 139}}, false, 160, false, false},
        {"19 ms paint, just before twice it", Hz60, {{120, 139}}, false, 176.9, false, false},
        {"19 ms paint, twice it after its end", Hz60, {{120, 139}}, false, 177, false, true},
        {"a faster display, short paint", 1000.0 / 144, {{100, 101}}, false, 106.9, false, false},
        {"a faster display, a frame after", 1000.0 / 144, {{100, 101}}, false, 107, false, true},
        {"a faster display, 4 ms paint", 1000.0 / 144, {{100, 104}}, false, 111.9, false, false},
        {"the latest paint counts", Hz60, {{100, 130}, {200, 201}}, false, 216.7, false, true},
        // A turn that cost the run only its presenting: twice that after it.
        {"15 ms turn, 4 of them presenting", Hz60, {{200, 215, 4}}, false, 222.9, false, false},
        {"15 ms turn, twice the presenting after", Hz60, {{200, 215, 4}}, false, 223, false, true},
        {"a short turn of little cost: a frame", Hz60, {{200, 203, 1}}, false, 216.6, false, false},
        {"a cost beyond the paint is the paint", Hz60, {{100, 103, 9}}, false, 116.7, false, true},
        // Slow steps and the run's end paint whatever the pace.
        {"a slow step", Hz60, {{100, 103}}, false, 105, true, true},
        {"a slow step after a long paint", Hz60, {{100, 200}}, false, 201, true, true},
        {"the run's end", Hz60, {{100, 103}}, true, 104, false, true},
        // Times that make no sense paint rather than stop the display.
        {"a clock earlier than the paint's end", Hz60, {{100, 103}}, false, 90, false, true},
        {"now is not a number", Hz60, {{100, 103}}, false, NaN, false, true},
        {"a paint of unknown times", Hz60, {{100, 103}, {NaN, 110}}, false, 111, false, true},
        {"an end before the start: no duration", Hz60, {{110, 100}}, false, 116, false, false},
        {"an end before the start: a frame after", Hz60, {{110, 100}}, false, 116.7, false, true},
    };
    for (const DueCase& c : cases) {
        FramePacer pacer(c.periodMs);
        for (const Paint& p : c.paints)
            if (p.cost < 0)
                pacer.Painted(p.start, p.end);
            else
                pacer.Painted(p.start, p.end, p.cost);
        if (c.runEnded)
            pacer.RunEnded();
        EXPECT_EQ(pacer.PaintDue(c.now, c.slowStep), c.due) << c.what;
    }
}

TEST(FramePacer, NextPaintAndTheRunsEnd)
{
    FramePacer pacer(Hz60);
    pacer.Painted(120, 139);
    EXPECT_DOUBLE_EQ(pacer.NextPaintMs(), 177);
    pacer.Painted(200, 203);
    EXPECT_DOUBLE_EQ(pacer.NextPaintMs(), 200 + Hz60);
    pacer.RunEnded();
    EXPECT_TRUE(pacer.PaintDue(204));
    pacer.Painted(204, 205); // the run's end shown: paced again
    EXPECT_FALSE(pacer.PaintDue(206));
}

// A fast run of steps of stepMs that paints for paintMs whenever the pacer
// lets it: the share of its time spent painting, and the paints per second.
struct RunFigures {
    double paintShare;
    double paintsPerSecond;
};

RunFigures SimulateFastRun(double paintMs, double stepMs, double periodMs)
{
    FramePacer pacer(periodMs);
    double now = 0;      // ms
    double painting = 0; // ms
    int paints = 0;
    const double runMs = 10000;
    while (now < runMs) {
        now += stepMs;
        if (pacer.PaintDue(now)) {
            pacer.Painted(now, now + paintMs);
            now += paintMs;
            painting += paintMs;
            ++paints;
        }
    }
    return {painting / now, paints * 1000.0 / now};
}

TEST(FramePacer, AFastRunPaintsOncePerFrameAtMostAndAThirdOfItsTimeAtMost)
{
    struct Case {
        double paintMs;
        double periodMs;
        double maxShare;
        double maxPaintsPerSecond;
    };
    const Case cases[] = {
        {0.05, Hz60, 0.01, 60.5},       // an empty chart: the display's rate
        {0.6, Hz60, 0.04, 60.5},        // a small chart
        {5, Hz60, 0.31, 60.5},          // a paint within its frame: still the display's rate
        {19, Hz60, 1.0 / 3 + 0.01, 18}, // the whole chart of 256 traces: 1000 / (19 + 38)
        {200, Hz60, 1.0 / 3 + 0.01, 2}, {0.6, 1000.0 / 144, 0.09, 144.5},
    };
    for (const Case& c : cases) {
        const RunFigures f = SimulateFastRun(c.paintMs, 0.05, c.periodMs);
        EXPECT_LE(f.paintShare, c.maxShare) << c.paintMs << " ms paints";
        EXPECT_LE(f.paintsPerSecond, c.maxPaintsPerSecond) << c.paintMs << " ms paints";
        // Paced, not starved: at least two thirds of what the rule allows.
        const double allowed = 1000.0 / std::max(c.periodMs, 3 * c.paintMs);
        EXPECT_GE(f.paintsPerSecond, allowed * 2 / 3) << c.paintMs << " ms paints";
    }
}

} // namespace
} // namespace vlnoska
