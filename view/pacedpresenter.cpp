#include "view/pacedpresenter.h"

namespace vlnoska {

PacedPresenter::PacedPresenter(Turn turn, double framePeriodMs) : turn_(turn), pacer_(framePeriodMs)
{
}

void PacedPresenter::RunStarted(double framePeriodMs)
{
    pacer_.SetFramePeriod(framePeriodMs);
    pacer_.RunEnded(); // the first step presents
    running_ = true;
    pauseMs_ = 0;
}

void PacedPresenter::Pass(Shell& shell)
{
    const int pause = pauseMs_;
    pauseMs_ = 0;
    const double start = shell.Now();
    const bool present = !running_ || pacer_.PaintDue(start, pause > 0);
    if (present)
        shell.Present();
    const bool paced = present && running_;
    const double presented = paced && turn_ == Turn::Waits ? shell.Now() : start;
    shell.Turn(present, pause);
    if (!paced)
        return;
    const double end = shell.Now();
    pacer_.Painted(turn_ == Turn::Paints ? start : end - (presented - start), end);
}

} // namespace vlnoska
