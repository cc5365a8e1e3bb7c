#pragma once

#include <vector>

#include "platform/chart/model/chartlayout.h"

class QImage;

// Draws the text runs of the chart's layout into its picture with QPainter,
// in the fonts of ChartTextMeasure, at the image's device pixel ratio.
namespace vlnoska {

void DrawTextRuns(QImage& image, const std::vector<TextRun>& runs);

} // namespace vlnoska
