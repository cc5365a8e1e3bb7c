#include "view/pacedpresenter.h"

namespace vlnoska {

PacedPresenter::PacedPresenter(Turn turn, double framePeriodMs, double clockEveryMs)
    : turn_(turn), pacer_(framePeriodMs), clock_(clockEveryMs)
{
}

void PacedPresenter::RunStarted(double framePeriodMs)
{
    pacer_.SetFramePeriod(framePeriodMs);
    pacer_.RunEnded(); // the first step presents
    running_ = true;
    pauseMs_ = 0;
    clock_.Reset();
}

void PacedPresenter::Pass(Shell& shell)
{
    const int pause = pauseMs_;
    pauseMs_ = 0;
    // A fast step's pass between two looks at the clock is not due.
    if (running_ && pause == 0 && !clock_.Due()) {
        shell.Turn(false, 0);
        return;
    }
    const double start = shell.Now();
    if (running_)
        clock_.Looked(start);
    const bool present = !running_ || pacer_.PaintDue(start, pause > 0);
    if (present)
        shell.Present();
    const bool paced = present && running_;
    const double presented = paced && turn_ == Turn::Waits ? shell.Now() : start;
    shell.Turn(present, pause);
    if (!paced)
        return;
    const double end = shell.Now();
    pacer_.Painted(start, end, turn_ == Turn::Paints ? end - start : presented - start);
    clock_.Restart(end); // the turn's time is no pass's
}

} // namespace vlnoska
