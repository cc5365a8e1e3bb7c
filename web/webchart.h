#pragma once

#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/chartreadout.h"
#include "platform/chart/model/paperchart.h"
#include "platform/chart/model/readoutpointer.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/chart/model/zoomboxoverlay.h"
#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/rect.h"

// The browser's chart of x over t: a thin shell over the chart core, as the
// desktop's chart widget is. The model (which the window core's chart view
// drives), the kept picture and the pointer state machine decide everything;
// this class keeps the pixels the page shows.
//
// The page stacks two canvases at device pixels. The lower one shows
// Decoration(): the background, frame, grid and ticks, over which the page
// draws the layout's text runs with the browser's fonts. The upper one shows
// Traces(): the traces on transparent pixels. Stacked, they give the desktop's
// picture, where the text lies between the decoration and the traces: every
// trace pixel is opaque, so the upper canvas shows it exactly, and elsewhere
// it shows the lower canvas. The box of a left drag is drawn into the upper
// one (ZoomBoxOverlay) while the drag lasts.
namespace vlnoska {

class WebChart {
public:
    // A chart of width x height pixels (the page's layout gives it); the
    // text is measured through `measure`, which must outlive the chart.
    WebChart(int width, int height, const TextMeasure& measure);
    WebChart(const WebChart&) = delete;
    WebChart& operator=(const WebChart&) = delete;

    ChartModel& Model() { return model_; }
    const ChartModel& Model() const { return model_; }
    int Width() const { return width_; }   // pixels
    int Height() const { return height_; } // pixels
    // A new size, pixels (negative counts as 0), as the desktop's widget is
    // resized: the next Render lays the chart out anew at it, the traces and
    // the axes' ranges (a zoom too) kept.
    void SetSize(int width, int height);

    // Device pixels per chart pixel of the page's canvases (1 unless set; a
    // ratio that is not finite and positive counts as 1).
    void SetDeviceRatio(double ratio);
    double DeviceRatio() const { return ratio_; }

    // The pointers over the chart, in chart pixels (see ChartPointer).
    ChartPointer& Pointer() { return pointer_; }

    // What Render did.
    struct Frame {
        bool whole = false;          // both layers drawn anew: the page draws `texts` over Decoration()
        std::vector<TextRun> texts;  // whole only
        std::vector<Rect> decorated; // whole only: device pixels of Decoration() that changed
        std::vector<Rect> damage;    // device pixels of Traces() that may have changed
        bool Changed() const { return whole || !damage.empty(); }
    };
    // Applies the axes' range rule, then brings the layers up to date: anew
    // when the picture no longer shows the model at this size and ratio (the
    // decoration and the traces only where they changed, see
    // ChartPicture::Redecorate and RedrawTraces), else only the newest
    // trace's new segments; and the zoom box over the traces where the
    // pointer shows one.
    Frame Render();

    // Device pixels: opaque background and decoration; traces on transparent
    // pixels (0x00000000) with opaque trace pixels.
    const PixelBuffer& Decoration() const { return decoration_; }
    const PixelBuffer& Traces() const { return traces_; }

    // The chart for paper, as the desktop prints it (DrawPaperChart): width x
    // height pixels (page pixels) at `ratio` device pixels per pixel, the
    // background, the decoration and the traces into `raster` (opaque); the
    // text is left to the page, so that the printout keeps it as text. Raises
    // an error when there is no room (std::bad_alloc when the raster's memory
    // cannot be had).
    PaperChart RenderForPaper(PixelBuffer& raster, int width, int height, int ratio, TColor background,
                              const std::vector<std::string>& markLabels);

    // The readout's choice (see ChartReadout) and its mark, drawn into the
    // traces' layer by Render (the page shows its text beside it); a change
    // of what it shows marks the chart for Render.
    ChartReadout& Readout() { return readout_; }
    const ChartReadout& Readout() const { return readout_; }
    // When the pointers show the readout (beside Pointer, never instead).
    vlnoska::ReadoutPointer& ReadoutPointer() { return readoutPointer_; }
    const vlnoska::ReadoutPointer& ReadoutPointer() const { return readoutPointer_; }
    void ReadoutMoved() { readoutMoved_ = true; }

private:
    void SeriesChanged(const FastLineSeries& series);

    int width_, height_; // pixels
    const TextMeasure& measure_;
    double ratio_ = 1;
    ChartModel model_;
    ChartPicture picture_;
    ChartPointer pointer_{model_};
    ZoomBoxOverlay zoomBox_; // drawn into traces_
    PixelBuffer decoration_;
    PixelBuffer traces_;
    Rect pendingDamage_; // chart pixels the newest trace's appends changed since the last Render
    ChartReadout readout_{model_};
    vlnoska::ReadoutPointer readoutPointer_{readout_, pointer_.Rules()};
    ReadoutMark mark_; // over the traces' layer
    bool readoutMoved_ = false;
};

} // namespace vlnoska
