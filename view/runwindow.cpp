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

RunWindow::Descriptions RunWindow::Describe(std::string_view decimalSeparator) const
{
    return Descriptions{
        ChartDescription(chartView_.RunIndex() + 1, chartView_.NewestLastPoint(), decimalSeparator),
        SpringDescription(spring_.ShownDisplacement(), decimalSeparator)};
}

} // namespace vlnoska
