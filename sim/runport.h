#pragma once

#include <string>

// What the run controller needs of the window: the call sites of its handlers
// and of the run loop, nothing more. The main window implements it on the real
// controls; tests implement it with a recorder.
namespace vlnoska {

// The three input fields, in the order a Start reads them.
enum class InputField { Mass, Stiffness, Displacement }; // Edit1, Edit2, Edit4

// The buttons whose enabled flag the controller writes.
enum class RunButton { Start, Clear }; // Button1, Button3

class RunPort {
public:
    virtual ~RunPort() = default;

    // Controls.
    virtual std::string ReadText(InputField field) = 0; // current text, UTF-8
    virtual void SetEnabled(RunButton button, bool enabled) = 0;
    virtual bool SlowModeChecked() = 0; // CheckBox1.Checked

    // Chart view and its trace registry.
    virtual void ResetTraces() = 0; // RunIndex := -1
    virtual void PrepareAxes() = 0;
    virtual void OpenTrace() = 0;
    // What the newest trace's run starts with, once all three inputs have
    // converted: m in kg, k in N/m, x in m.
    virtual void SetTraceInputs(double m, double k, double x) = 0;
    virtual void AppendPoint(double t, double x) = 0; // t in s, x in m
    virtual void RelaxTimeAxis(double t) = 0;         // t in s
    virtual void ClearTraces() = 0;

    // Spring animation.
    virtual void DrawFrame(double x) = 0; // x in m

    // The pause of a step in ms (0 only yields the processor), and one pass of
    // the event pump that dispatches every pending event, paints included.
    virtual void Sleep(int milliseconds) = 0;
    virtual void PumpEvents() = 0;
    // True once the application has been asked to terminate.
    virtual bool Terminating() = 0;
};

} // namespace vlnoska
