#pragma once

#include "view/clockstride.h"
#include "view/framepacer.h"

// The paced presenting of a run, written once for every shell: in which pass
// of a step's event pump the window shows what its core changed, what that
// pass's paint is taken to have cost, and what the frame pacer learns. A
// shell tells it of each step's pause (from RunPort::Sleep) and lets it run
// each pass of the event pump (RunPort::PumpEvents); the shell's own turn of
// its event loop, and its handling of events, stay the shell's.
//
// A pass presents when the run is not paced (no run, or its loop has ended),
// when its step paused (only the slow mode pauses: each slow step shows,
// whatever the pace), and when the pacer says a display frame is due; the
// shell's turn then shows it. A paint begins when presenting does and ends
// when the turn returns; what it cost the run depends on the shell's turn:
//  - Turn::Paints, the desktop: its pass of the event loop paints what was
//    presented, so all of it is the paint's cost;
//  - Turn::Waits, the page: its turn gives the browser a frame, which the
//    browser paints (and takes its input) in its own time, so only the
//    presenting is the paint's cost and the browser's time in the turn is
//    left to it: counting it would thin the turns out to every second frame
//    or fewer. A costly presenting still spaces the turns out to twice its
//    time after the turn.
// A shell whose clock costs much more than a step has it read only every
// few passes (clockEveryMs, see ClockStride).
//
// Worked example, a display of 60 Hz (16.67 ms), times in ms of the shell's
// clock:
//   RunStarted(16.67)
//   Pass at 0        presents (the run's first step); Turn::Paints ends at 3:
//                    the pacer learns Painted(0, 3, 3), due again from 16.67
//   Pass at 10       does not present; the shell's turn still runs
//   Paused(50), Pass at 12   presents: a slow step
//   RunEnded(), Pass at 13   presents, unpaced
// With Turn::Waits, presenting from 0 to 1 and a turn that returns at 16,
// the pacer learns Painted(0, 16, 1): due again from 18.
namespace vlnoska {

class PacedPresenter {
public:
    enum class Turn { Paints, Waits };

    // What a shell does for the presenter in a pass.
    class Shell {
    public:
        virtual double Now() = 0;   // ms, the shell's monotonic clock
        virtual void Present() = 0; // shows what the window core changed
        // The shell's turn of its event loop in this pass: `presented`, Present
        // ran in it; pauseMs (ms), the pause of the pass's step, for a shell
        // whose turn is its pause (0 for a fast step).
        virtual void Turn(bool presented, int pauseMs) = 0;

    protected:
        ~Shell() = default;
    };

    // framePeriodMs: the display's frame period until a run says otherwise;
    // clockEveryMs: how often a fast run's passes look at the shell's clock
    // (see ClockStride), 0 for every pass. The passes between two looks do
    // not present, and a slow step's pass always looks.
    explicit PacedPresenter(Turn turn, double framePeriodMs = FramePacer::FramePeriodMs(FramePacer::DefaultRefreshHz),
                            double clockEveryMs = 0);

    // A run's loop begins, on a display of framePeriodMs (see
    // FramePacer::FramePeriodMs): its first step presents.
    void RunStarted(double framePeriodMs);
    // The run's loop has ended (by Stop, the window's closing or an error):
    // every pass after it presents, unpaced.
    void RunEnded() { running_ = false; }
    // True between RunStarted and RunEnded: passes are paced.
    bool Running() const { return running_; }

    // The pause of the step whose pass comes next, ms (RunPort::Sleep's; the
    // slow mode's pause, or 0).
    void Paused(int milliseconds) { pauseMs_ = milliseconds > 0 ? milliseconds : 0; }
    // One pass of a step's event pump: presents if it is due, then the
    // shell's turn, and the pacer learns the paint.
    void Pass(Shell& shell);

    const FramePacer& Pacer() const { return pacer_; }

private:
    Turn turn_;
    FramePacer pacer_;
    ClockStride clock_;
    bool running_ = false;
    int pauseMs_ = 0; // ms, the pause of the step whose pass comes next
};

} // namespace vlnoska
