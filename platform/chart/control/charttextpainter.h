#pragma once

#include <vector>

#include "platform/chart/model/chartlayout.h"

class QImage;
class QPainter;

// Draws the text runs of the chart's layout into its picture with QPainter,
// in the fonts of ChartTextMeasure, at the image's device pixel ratio.
namespace vlnoska {

void DrawTextRuns(QImage& image, const std::vector<TextRun>& runs);

// The same with a painter that is set up already: its transform maps widget
// pixels onto the device (a printer's page takes the text as text).
void DrawTextRuns(QPainter& painter, const std::vector<TextRun>& runs);

} // namespace vlnoska
