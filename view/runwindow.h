#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pixels/rect.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/springimage.h"

// The window behind the run controller, without any toolkit: what the run
// port does for the chart and the spring, the chart's titles and the texts a
// screen reader reads of them. The desktop's main window and the browser's
// page both hold one and forward the port's chart and spring calls to it; a
// shell itself only reads fields, enables buttons, pumps events and shows
// pixels and text.
//
// Nothing here pushes a repaint: a shell asks Present() what changed since it
// last showed the window and shows that, when its toolkit lets it paint.
//
// Example: after OpenTrace, AppendPoint(0.05, 14.9625) and DrawFrame(14.9625),
// Present() returns the box of the spring's pixels the frame changed, and
// Describe(",") gives "1 run: t = 0,05 s, x = 14,9625 m" and
// "Displacement x = 14,9625 m" in English.
namespace vlnoska {

class ChartModel;

class RunWindow {
public:
    // The chart's titles, set on the chart's model.
    static constexpr std::string_view ChartTitle = InterfaceModel::ChartTitle;
    static constexpr std::string_view TimeAxisTitle = InterfaceModel::TimeAxisTitle;
    static constexpr std::string_view DisplacementAxisTitle = InterfaceModel::DisplacementAxisTitle;

    // Works on the shell's chart model, which must outlive the window; the
    // spring's picture is imageWidth x imageHeight pixels.
    RunWindow(ChartModel& chart, int imageWidth, int imageHeight);
    RunWindow(const RunWindow&) = delete;
    RunWindow& operator=(const RunWindow&) = delete;

    // The run port's chart and spring half (see RunPort).
    void ResetTraces();
    void PrepareAxes() { chartView_.PrepareAxes(); }
    void OpenTrace() { chartView_.OpenTrace(); }
    void SetTraceInputs(double m, double k, double x0) { chartView_.SetTraceInputs(m, k, x0); } // kg, N/m, m
    void AppendPoint(double t, double x);                                                       // s, m
    void RelaxTimeAxis(double t) { chartView_.RelaxTimeAxis(t); }                               // s
    void ClearTraces();
    // Keeps x (m) as the spring's newest frame; Present draws it. Only the
    // frame a shell shows is drawn, and its pixels are those of drawing every
    // frame (each frame wipes the band the one before it reached). A frame
    // that cannot be drawn (x not a number) is drawn at once, so that its
    // error reaches the step that gave it.
    void DrawFrame(double x);

    // What changed since the last Present, for the shell to show, after
    // drawing the spring's newest frame: the box of the spring's pixels
    // (empty when none changed), and whether traces were
    // emptied or points appended (for what a shell offers of the data). The
    // chart's model tells its own changes to the chart's shell, which renders
    // it.
    struct Changes {
        Rect spring;                 // pixels of Spring()
        bool tracesEmptied = false;  // ResetTraces or ClearTraces
        bool pointsAppended = false; // AppendPoint
    };
    // An error of the newest frame's figure goes to the caller (its pixels
    // so far are in the next Present's box).
    Changes Present();

    // The texts a screen reader reads of the chart and of the spring, with
    // numbers in the decimal separator given.
    struct Descriptions {
        std::string chart;
        std::string spring;
        friend bool operator==(const Descriptions&, const Descriptions&) = default;
    };
    Descriptions Describe(std::string_view decimalSeparator) const;

    // When a screen reader is told what the window shows, the same in every
    // shell: after a Start's handler (its run has ended, by Stop, the
    // window's closing or an error), after Clear, and after any handler that
    // failed; never once per step, nor after a Stop or a click of the check
    // box that went well. A shell shows what it is handed: the text
    // alternatives of the chart and the spring, and the message that a
    // screen reader speaks once (empty: nothing is spoken).
    enum class Handler { Start, Stop, Clear, SlowMode };
    struct Announcement {
        std::string chart;
        std::string spring;
        std::string message;
        friend bool operator==(const Announcement&, const Announcement&) = default;
    };
    // After `handler` has ended, with the message of its error (nothing when
    // it returned): the announcement, or nothing when the end calls for none.
    // The message is the error box's text (ErrorBoxText), if any, then both
    // alternatives, each ending in a full stop.
    // Example in English, separator ",": after a Start whose run of one step
    // from the defaults Stop ended, chart "1 run: t = 0,05 s, x = 14,9625 m",
    // spring "Displacement x = 14,9625 m" and message "1 run: t = 0,05 s,
    // x = 14,9625 m. Displacement x = 14,9625 m."; had the mass been "abc",
    // "'abc' is not a valid floating point value. 1 run, without points.
    // No run." with chart "1 run, without points" (in Czech "1 běh, bez bodů").
    std::optional<Announcement> Ended(Handler handler, const std::optional<std::string>& error,
                                      std::string_view decimalSeparator) const;
    // The text alternatives as they stand, with nothing spoken: at start-up
    // and when the decimal separator has changed.
    Announcement Described(std::string_view decimalSeparator) const;

    ChartView& Chart() { return chartView_; }
    const ChartView& Chart() const { return chartView_; }
    // The spring's picture as last presented (frames kept since are not in it).
    const SpringImage& Spring() const { return spring_; }

private:
    ChartView chartView_;
    SpringImage spring_;
    std::optional<double> pendingFrame_; // m; kept by DrawFrame, not drawn yet
    bool tracesEmptied_ = false;
    bool pointsAppended_ = false;
};

} // namespace vlnoska
