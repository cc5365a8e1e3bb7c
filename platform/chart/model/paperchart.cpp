/*
 * Checks the size, applies the model's axis ranges and then runs one local picture through Begin,
 * DrawTraces and EndMarks, gathering the texts and marks that are left for the shell.
 */
#include "platform/chart/model/paperchart.h"

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/core/errors.h"

namespace vlnoska {

void CheckPaperChartRoom(int width, int height, int ratio)
{
    if (width <= 0 || height <= 0 || ratio <= 0)
        throw Error("The chart has no room on the page");
}

PaperChart DrawPaperChart(const PixelView& raster, ChartModel& model, int width, int height, int ratio,
                          const TextMeasure& measure, TColor background, const std::vector<std::string>& markLabels)
{
    CheckPaperChartRoom(width, height, ratio);
    // Done before Begin, so that the layout and the traces use the ranges just applied.
    model.ApplyAxisRanges();
    ChartPicture picture;
    PaperChart paper;
    paper.texts = picture.Begin(raster, model, width, height, ratio, measure, background);
    picture.DrawTraces(raster, model, ChartPicture::TraceDrawing::Indexed);
    paper.marks = picture.EndMarks(model, markLabels, measure);
    paper.plot = ChartLayout::PlotRect(width, height);
    return paper;
}

} // namespace vlnoska
