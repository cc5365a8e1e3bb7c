#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/runport.h"

namespace vlnoska {

// A RunPort that records every call, in order, as text such as
// "SetEnabled(Start,false)" or "AppendPoint(0.05,14.9625)" (numbers in their
// shortest round-trip form), and lets a test script what happens inside the
// N-th pass of the event pump (counted from 1 over the port's whole life).
class RecordingPort : public RunPort {
public:
    std::string ReadText(InputField field) override;
    void SetEnabled(RunButton button, bool enabled) override;
    bool SlowModeChecked() override;
    void ResetTraces() override;
    void PrepareAxes() override;
    void OpenTrace() override;
    void SetTraceInputs(double m, double k, double x) override;
    void AppendPoint(double t, double x) override;
    void RelaxTimeAxis(double t) override;
    void ClearTraces() override;
    void DrawFrame(double x) override;
    void Sleep(int milliseconds) override;
    void PumpEvents() override;
    bool Terminating() override;

    // The calls whose text begins with the given prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    std::vector<std::string> calls;
    std::map<InputField, std::string> texts{
        {InputField::Mass, "1"}, {InputField::Stiffness, "1"}, {InputField::Displacement, "15"}};
    std::map<RunButton, bool> enabled{{RunButton::Start, true}, {RunButton::Clear, true}};
    bool slowModeChecked = false;
    bool terminating = false;
    int pumpCount = 0;
    // Called inside PumpEvents with the pass number (1, 2, ...).
    std::function<void(int pass)> onPump;
    // Called inside DrawFrame with the frame number; may throw like a real drawing.
    std::function<void(int frame)> onDrawFrame;

private:
    int frameCount_ = 0;
};

// Shortest text that reads back to the same double ("0.05", "14.9625").
std::string ShortestText(double value);

} // namespace vlnoska
