#include "view/runwindow.h"

#include "platform/chart/model/chartmodel.h"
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

RunWindow::Changes RunWindow::Present()
{
    const Changes changes{spring_.TakeDamage(), tracesEmptied_, pointsAppended_};
    tracesEmptied_ = false;
    pointsAppended_ = false;
    return changes;
}

RunWindow::Descriptions RunWindow::Describe(std::string_view decimalSeparator) const
{
    return Descriptions{ChartDescription(chartView_.RunIndex() + 1, chartView_.NewestLastPoint(), decimalSeparator),
                        SpringDescription(spring_.ShownDisplacement(), decimalSeparator)};
}

} // namespace vlnoska
