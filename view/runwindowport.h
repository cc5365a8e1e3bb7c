#pragma once

#include "view/runwindow.h"

// The run port's chart and spring half, written once for every shell: each of
// the port's chart and spring calls goes to the shell's window core. A shell
// derives from RunWindowPort<RunPort> and implements the rest of the port
// (fields, buttons, the pause, the event pump) and Window().
//
// Example: class TForm1 : public QWidget, public RunWindowPort<RunPort>; the
// run controller's port.AppendPoint(t, x) then appends to Window()'s chart
// view, and its port.DrawFrame(x) draws Window()'s spring picture.
namespace vlnoska {

template <class Port>
class RunWindowPort : public Port {
public:
    void ResetTraces() override { Window().ResetTraces(); }
    void PrepareAxes() override { Window().PrepareAxes(); }
    void OpenTrace() override { Window().OpenTrace(); }
    void SetTraceInputs(double m, double k, double x0) override { Window().SetTraceInputs(m, k, x0); } // kg, N/m, m
    void AppendPoint(double t, double x) override { Window().AppendPoint(t, x); }                      // s, m
    void RelaxTimeAxis(double t) override { Window().RelaxTimeAxis(t); }                               // s
    void ClearTraces() override { Window().ClearTraces(); }
    void DrawFrame(double x) override { Window().DrawFrame(x); } // m

protected:
    // The shell's window core.
    virtual RunWindow& Window() = 0;
};

} // namespace vlnoska
