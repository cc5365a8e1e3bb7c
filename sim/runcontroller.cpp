#include "sim/runcontroller.h"

#include "platform/core/strtofloat.h"
#include "sim/runport.h"

namespace vlnoska {

RunController::RunController(RunPort& port) : port_(port)
{
}

void RunController::FormCreate()
{
    port_.ResetTraces();
}

double RunController::ReadInput(InputField field)
{
    return StoreDouble(StrToFloat(port_.ReadText(field)));
}

void RunController::Button1Click()
{
    port_.PrepareAxes();
    port_.SetEnabled(RunButton::Start, false);
    port_.SetEnabled(RunButton::Clear, false);
    port_.OpenTrace();
    stopRequested_ = false;

    // Read in order; the first failure ends the Start and later fields are not read.
    const double m = ReadInput(InputField::Mass);
    const double k = ReadInput(InputField::Stiffness);
    const double x = ReadInput(InputField::Displacement);
    InitOscillator(state_, m, k, x);
    port_.SetTraceInputs(m, k, x);

    // The state is read afresh after the pump: a Start nested inside the pump
    // (possible once Stop has re-enabled the button) takes the state over, and
    // this loop then finishes on the nested run's time.
    do {
        StepOscillator(state_);
        port_.AppendPoint(state_.t, state_.x);
        port_.DrawFrame(state_.x);
        port_.Sleep(stepDelayMs_);
        port_.PumpEvents();
        port_.RelaxTimeAxis(state_.t);
    } while (!stopRequested_ && !port_.Terminating());
}

void RunController::Button2Click()
{
    port_.SetEnabled(RunButton::Clear, true);
    port_.SetEnabled(RunButton::Start, true);
    stopRequested_ = true;
}

void RunController::Button3Click()
{
    port_.ClearTraces();
}

void RunController::CheckBox1Click()
{
    stepDelayMs_ = port_.SlowModeChecked() ? SlowStepDelayMs : 0;
}

} // namespace vlnoska
