#pragma once

#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// The chart drawn once for paper, the same for every shell: laid out at the
// size of its box on the page, its background, decoration and traces in a
// raster of more device pixels per pixel than a screen's, in a picture of its
// own (the screen's kept picture stays as it is). The text is left to the
// shell, so that the paper keeps it as text.
//
// Example: a box of 700 x 500 pixels at ratio 4 takes a raster of
// 2800 x 2000 device pixels; the texts and marks come back in the box's own
// pixels, for the shell's painter to draw over the raster at 1/4 of its scale.
namespace vlnoska {

class ChartModel;
class TextMeasure;

struct PaperChart {
    std::vector<TextRun> texts; // the layout's titles and labels, pixels
    std::vector<TextRun> marks; // beside the traces' last points (ChartPicture::EndMarks)
    Rect plot;                  // the plot area the marks are clipped to, pixels
};

// Raises an error when a box of width x height pixels at `ratio` device
// pixels per pixel leaves the chart no room. A shell asks before it makes the
// raster.
void CheckPaperChartRoom(int width, int height, int ratio);

// Draws `model` (its axes' ranges applied first, as a paint does) laid out at
// width x height pixels into `raster`, of ChartPicture::DeviceLength(width,
// ratio) x DeviceLength(height, ratio) device pixels, over `background`;
// markLabels[i] marks series i at its last point (see ChartPicture::EndMarks).
PaperChart DrawPaperChart(const PixelView& raster, ChartModel& model, int width, int height, int ratio,
                          const TextMeasure& measure, TColor background, const std::vector<std::string>& markLabels);

} // namespace vlnoska
