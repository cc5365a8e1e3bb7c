#pragma once

#include <string>

#include "sim/runcontroller.h"
#include "sim/runport.h"
#include "web/webchart.h"
#include "web/webspring.h"
#include "web/webtextmeasure.h"

// The browser's window behind the run controller: the desktop's RunController
// driven through RunPort by the page. The page's controls live in HTML; the
// page queues each click, and the controller receives it from PumpEvents (in
// a run) or from Dispatch (between runs), as the desktop's event loop hands
// it over. Sleep and PumpEvents give the browser its turn (Asyncify), so the
// page paints and takes clicks while the run loop is suspended.
namespace vlnoska {

// The page's events, as the page queues them.
enum class PageEvent { None = 0, Start = 1, Stop = 2, Clear = 3, SlowToggled = 4 };

class WebShell : public RunPort {
public:
    WebShell();

    // Handles every queued event; called by the page between runs. Returns
    // when the queue is empty (a Start returns after its run).
    void Dispatch();

    // RunPort
    std::string ReadText(InputField field) override;
    void SetEnabled(RunButton button, bool enabled) override;
    bool SlowModeChecked() override;
    void ResetTraces() override { chart_.View().ResetTraces(); }
    void PrepareAxes() override { chart_.View().PrepareAxes(); }
    void OpenTrace() override { chart_.View().OpenTrace(); }
    void SetTraceInputs(double m, double k, double x0) override { chart_.View().SetTraceInputs(m, k, x0); }
    void AppendPoint(double t, double x) override { chart_.View().AppendPoint(t, x); }
    void RelaxTimeAxis(double t) override { chart_.View().RelaxTimeAxis(t); }
    void ClearTraces() override { chart_.View().ClearTraces(); }
    void DrawFrame(double x) override { spring_.DrawFrame(x); }
    void Sleep(int milliseconds) override;
    void PumpEvents() override;
    bool Terminating() override { return false; } // a page is never asked to quit

    // Copies whatever changed to the page's canvases and text alternatives.
    void Present();
    // Device pixels per CSS pixel of the page's screen: the canvases are
    // drawn at device pixels. Draws everything anew at the new ratio.
    void SetDeviceRatio(double ratio);

    WebChart& Chart() { return chart_; }
    const WebSpring& Spring() const { return spring_; }

    // Chart and image sizes of the window, pixels.
    static constexpr int ChartWidth = 753;
    static constexpr int ChartHeight = 690;
    static constexpr int ImageWidth = 129;
    static constexpr int ImageHeight = 673;
    // A fast run gives the browser its turn at least this often, ms.
    static constexpr double FrameMs = 16;

private:
    // Handles one event; false for a Start inside a run (left queued).
    bool Handle(PageEvent event);
    // Runs a handler; an error ends it and shows the error box, as the
    // desktop's event loop does.
    void Guarded(PageEvent event);
    void Yield(int milliseconds);

    WebTextMeasure measure_;
    WebChart chart_;
    WebSpring spring_;
    RunController controller_;
    double lastYield_ = 0;     // ms, performance.now()
    bool springStale_ = false; // the spring canvas must be copied again (a new ratio)
};

} // namespace vlnoska
