#pragma once

#include "sim/oscillator.h"

namespace vlnoska {

class RunPort;
enum class InputField;

// The logic behind "Start", "Stop", "Clear" and "pomalu". A run is a loop
// inside the Start handler: each pass steps the oscillator, hands the step to
// the chart and the spring, pauses, and pumps the window's events, through
// which Stop and the check box reach the loop. Errors propagate to the caller,
// which shows them; the controller is then halted until Stop.
class RunController {
public:
    explicit RunController(RunPort& port);

    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    void FormCreate();
    void Button1Click();   // Start: returns when the run has ended
    void Button2Click();   // Stop
    void Button3Click();   // Clear
    void CheckBox1Click(); // slow mode toggled

    // Pause after every step in ms: 50 in slow mode, else 0.
    static constexpr int SlowStepDelayMs = 50;

    const OscillatorState& State() const { return state_; }
    bool StopRequested() const { return stopRequested_; }
    int StepDelayMs() const { return stepDelayMs_; }

private:
    double ReadInput(InputField field); // stored as double: EOverflow beyond its range

    RunPort& port_;
    OscillatorState state_;
    bool stopRequested_ = false;
    int stepDelayMs_ = 0; // ms
};

} // namespace vlnoska
