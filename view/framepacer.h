#pragma once

// When a fast run's window paints. A run steps as fast as it can and passes
// the window's events once per step; painting at every one of those passes
// would spend most of the run painting once a paint takes longer than a step
// (a time axis that moves at every step redraws the whole chart). The pacer
// lets a pass paint only when
//  - a display frame has passed since the last paint began (the display
//    shows one picture a frame; counted from the start, so that a paint
//    shorter than a frame leaves the display its rate), and
//  - twice the last paint's cost has passed since it ended, so that a fast
//    run spends at most about a third of its time painting, however long a
//    paint takes;
// except that a slow step (one the run paused: the slow mode's) always
// paints, and so does the pass after a run's end (its last step must show).
// A paint's cost is all of it where the shell paints itself; where the
// shell's turn only gives the display its frame (the page's browser), it is
// the shell's own presenting, and the browser's time in the turn is the
// browser's (see PacedPresenter).
//
// Worked example, 60 Hz (a frame of 16.67 ms), times in ms of one clock:
//   Painted(100, 103)    a 3 ms paint: due from max(100 + 16.67, 103 + 2 * 3) = 116.67
//   PaintDue(110)        false (a fast step, within the frame)
//   PaintDue(110, true)  true  (a slow step always paints)
//   PaintDue(117)        true
//   Painted(120, 139)    a 19 ms paint: due from max(136.67, 139 + 2 * 19) = 177,
//                        so the run steps 38 ms for every 19 ms it paints
//   Painted(200, 215, 4) a turn of 15 ms that cost the run 4 (its presenting):
//                        due from max(216.67, 215 + 2 * 4) = 223
//   RunEnded()           then PaintDue(230) is true: the last step shows
//
// What a paint is, on each shell's clock, is PacedPresenter's to say.
namespace vlnoska {

class FramePacer {
public:
    // A display's refresh rate where the screen does not tell one, Hz.
    static constexpr double DefaultRefreshHz = 60;
    // The next paint waits this many times the last paint's cost after it.
    static constexpr double DurationFactor = 2;

    // The frame period of a display refreshing at refreshHz (QScreen's
    // refreshRate()), ms: 1000 / refreshHz, or that of DefaultRefreshHz where
    // the rate is unknown (0, not a number) or no display's (below 10 Hz or
    // above 1000 Hz). FramePeriodMs(50) = 20, FramePeriodMs(0) = 16.67.
    static double FramePeriodMs(double refreshHz);

    // framePeriodMs: the display's frame period, ms; one that is not a
    // positive finite number is taken as DefaultRefreshHz's.
    explicit FramePacer(double framePeriodMs = FramePeriodMs(DefaultRefreshHz));

    double FramePeriod() const { return framePeriodMs_; } // ms
    // A new display (the window moved to another screen), ms as above.
    void SetFramePeriod(double framePeriodMs);

    // Whether the pass of the event pump at nowMs (ms) should paint what
    // changed; `slowStep`: its step is a slow one, which paints whatever the
    // pace, so that each step of a slow run shows. True before the first
    // paint, after RunEnded, and whenever the clock reads earlier than the
    // last paint's end or any time is not a finite number (a paint too many
    // rather than a window that stops showing the run).
    bool PaintDue(double nowMs, bool slowStep = false) const;
    // The earliest time a fast step paints (ms); valid after a paint.
    double NextPaintMs() const;

    // A paint that started at startMs and ended at endMs (ms), costing the
    // run costMs of it (ms; all of it when not given, and at most all of it);
    // an end before the start counts as a paint of no duration.
    void Painted(double startMs, double endMs);
    void Painted(double startMs, double endMs, double costMs);
    // The run's loop has ended: the next pass paints.
    void RunEnded() { painted_ = false; }

private:
    double framePeriodMs_;   // ms
    bool painted_ = false;   // a paint was recorded since the start or the last RunEnded
    double lastStartMs_ = 0; // ms
    double lastEndMs_ = 0;   // ms
    double lastCostMs_ = 0;  // ms
};

} // namespace vlnoska
