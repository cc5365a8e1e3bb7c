/*
 * Gathers what a run does to the chart and the spring until Present hands it over. Chart calls
 * take effect at once and leave a flag; a spring frame waits, replaced by any newer one, until
 * Present draws it. Present clears the flags, so each call reports the changes since the one
 * before.
 */
#include "view/runwindow.h"

#include <cmath>
#include <utility>

#include "platform/chart/model/chartmodel.h"
#include "platform/core/messagetext.h"
#include "view/resultdescription.h"

namespace vlnoska {

RunWindow::RunWindow(ChartModel& chart, int imageWidth, int imageHeight)
    : chartView_(chart), spring_(imageWidth, imageHeight)
{
    chart.SetTitle(std::string(ChartTitle));
    chart.BottomAxis().SetTitle(std::string(TimeAxisTitle));
    chart.LeftAxis().SetTitle(std::string(DisplacementAxisTitle));
}

void RunWindow::ResetTraces()
{
    chartView_.ResetTraces();
    tracesEmptied_ = true;
}

void RunWindow::AppendPoint(double t, double x)
{
    chartView_.AppendPoint(t, x);
    pointsAppended_ = true;
}

void RunWindow::ClearTraces()
{
    chartView_.ClearTraces();
    tracesEmptied_ = true;
}

void RunWindow::DrawFrame(double x)
{
    // Drawn at once instead of waiting, so that the error leaves this call and not a later
    // Present.
    if (std::isnan(x)) {
        // The frame before it is the last drawn whole, as when every frame is drawn.
        if (pendingFrame_) {
            const double before = *pendingFrame_;
            pendingFrame_.reset();
            spring_.DrawFrame(before);
        }
        spring_.DrawFrame(x); // raises, after the figure's wipe
        return;
    }
    // Calls with 1, 2 and 3 before a Present draw only 3.
    pendingFrame_ = x;
}

RunWindow::Changes RunWindow::Present()
{
    if (pendingFrame_) {
        // Emptied before drawing, so a frame that raises is not tried again at the next Present.
        const double x = *pendingFrame_;
        pendingFrame_.reset();
        spring_.DrawFrame(x);
    }
    // Taken after the drawing above, so that the damage includes this frame's.
    const Changes changes{spring_.TakeDamage(), tracesEmptied_, pointsAppended_};
    tracesEmptied_ = false;
    pointsAppended_ = false;
    return changes;
}

RunWindow::Descriptions RunWindow::Describe(std::string_view decimalSeparator) const
{
    // A waiting frame goes before the shown one, so the text gives the newest displacement even
    // before Present draws it.
    return Descriptions{
        ChartDescription(chartView_.RunIndex() + 1, chartView_.NewestLastPoint(), decimalSeparator),
        SpringDescription(pendingFrame_ ? pendingFrame_ : spring_.ShownDisplacement(), decimalSeparator)};
}

std::optional<RunWindow::Announcement> RunWindow::Ended(Handler handler, const std::optional<std::string>& error,
                                                        std::string_view decimalSeparator) const
{
    // Other handlers announce nothing unless they failed.
    if (!error && handler != Handler::Start && handler != Handler::Clear)
        return std::nullopt;
    Announcement said = Described(decimalSeparator);
    // The descriptions have no full stop of their own: "No run" and "Displacement x = 15 m" become
    // "No run. Displacement x = 15 m."
    said.message = (error ? ErrorBoxText(*error) + " " : std::string()) + said.chart + ". " + said.spring + ".";
    return said;
}

RunWindow::Announcement RunWindow::Described(std::string_view decimalSeparator) const
{
    Descriptions texts = Describe(decimalSeparator);
    return Announcement{std::move(texts.chart), std::move(texts.spring), {}};
}

} // namespace vlnoska
