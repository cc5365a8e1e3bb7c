#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/chart/model/dataextent.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// The chart's picture at device pixels, and what it was drawn for, so that it
// can be kept between paints: finished traces never change, so while the
// widget's size, the device pixel ratio and the shown range stay the same and
// only the newest trace grows, a paint draws just its new segments over the
// kept picture, and each appended point damages only its newest segment's box
// (plus the pen's width). Anything else (a new or deleted series, a change of
// an older one, a title, an axis, a zoom, a resize) draws the picture anew.
//
// A whole picture is drawn in three steps, so that a shell's text lies where
// it always did, between the decoration and the traces: Begin fills the
// background and the decoration's boxes and returns the text runs; the shell
// draws them; DrawTraces draws the traces, the newest on top. The pixels
// belong to the shell (of DeviceSize; Format Rgb32 or Argb32).
namespace vlnoska {

class ChartModel;
class FastLineSeries;
class TextMeasure;

class ChartPicture {
public:
    ChartPicture();
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;
    ~ChartPicture();

    // The chart's own background, also seen through the unfilled plot area.
    static constexpr TColor BackgroundColor = 0xF0F0F0;

    // How traces are drawn: newest first, each pixel only by the first trace
    // that reaches it (a coverage), through the per-column min/max index
    // (what a paint uses) or segment by segment; or oldest first, segment by
    // segment with plain overdraw (the definition the others must match).
    enum class TraceDrawing { Indexed, EverySegment, Overdraw };

    // Device pixels of a widget of width x height pixels at the ratio.
    static int DeviceLength(int pixels, double ratio) { return ChartLayout::ToDevice(pixels, ratio); }

    // Step 1: forgets the kept picture, fills the background (the screen's
    // BackgroundColor unless told otherwise: paper is white) and the
    // decoration of the model's visible range into the pixels, and keeps what
    // the picture is drawn for. Returns the text runs to draw next.
    std::vector<TextRun> Begin(const PixelView& pixels, const ChartModel& model, int width, int height, double ratio,
                               const TextMeasure& measure, TColor background = BackgroundColor);
    // Step 1 into pixels that still hold the decoration that the last Begin
    // or Redecorate drew (the shell keeps them; a Forget leaves them): the
    // same, but it fills only where the new decoration differs from that one
    // (ChangedFills: a grid line or a tick that moved, the frame when the
    // size changed; nothing when the axes' ranges kept their ticks) and
    // puts those boxes, device pixels, into `changed`; all of the pixels when
    // nothing was drawn before. Drawing every pixel of a phone's chart anew
    // at each frame of a fast run was a sixth of its frame's time.
    std::vector<TextRun> Redecorate(const PixelView& pixels, const ChartModel& model, int width, int height,
                                    double ratio, const TextMeasure& measure, std::vector<Rect>& changed,
                                    TColor background = BackgroundColor);
    // Step 3: draws every trace of the model (nothing when the plot is too
    // small to draw in).
    void DrawTraces(const PixelView& pixels, const ChartModel& model, TraceDrawing drawing);
    // Step 3 for a shell that keeps the traces in a layer of their own
    // (pixels holding only traces, `clear` elsewhere): draws every trace
    // (Indexed) over what the last RedrawTraces drew into the same layer,
    // with AddNewestPoints since, changing only the columns whose trace
    // pixels change (the runs of rows the traces paint there, compared), and
    // returns the boxes of device pixels that changed. Without such a layer
    // (nothing drawn yet, another size, plot or pen), clears the pixels and
    // draws them whole; the box is then all of them.
    // A fast run's time axis grows at every frame, and every frame draws the
    // traces anew, mostly to the same pixels once a trace fills its band: a
    // phone's chart (990 x 1860 device pixels) took 3.4 ms a frame to draw
    // with its traces drawn whole, 1.1 ms so (the page's fast run on the
    // emulated phone, its chart's drawing timed in the module).
    std::vector<Rect> RedrawTraces(const PixelView& pixels, const ChartModel& model, std::uint32_t clear);

    // Marks beside the last point of each series in the picture Begin drew,
    // for paper, where colours repeat and the marks tell the traces apart:
    // labels[i] (UTF-8; empty or missing: no mark) for series i, in the
    // series' colour, as baseline-left label runs in widget pixels, right of
    // and above the point, flipped left or below where the plot's edge is
    // near, and moved a line up or down where an earlier mark lies. No mark
    // for a series without points or whose last point lies outside the plot.
    // The shell clips them to the plot. Example: on a 753 x 690 chart
    // showing 0..50 s and -16..16 m, a trace ending at (25 s, 0 m) lies at
    // widget pixel (400, 336): its mark "1" starts at x 404, in a line box
    // whose bottom lies 4 pixels above row 336.
    std::vector<TextRun> EndMarks(const ChartModel& model, const std::vector<std::string>& labels,
                                  const TextMeasure& measure) const;

    // Forgets the kept picture: the next paint draws anew.
    void Forget();
    bool Kept() const { return frame_ != nullptr; }

    // True when the kept picture shows the model at this size and ratio, but
    // for points appended to the newest trace since (AddNewestPoints).
    bool Shows(const ChartModel& model, int width, int height, double ratio) const;
    // Draws the newest trace's points appended since the picture was drawn
    // (from its last point drawn) over the kept picture.
    void AddNewestPoints(const PixelView& pixels, const ChartModel& model);

    // What a change of one series (points appended, a new colour) means for
    // the kept picture: draw it anew, repaint it whole (the shown range
    // moves: the paint draws anew), or repaint only the damaged box.
    struct Update {
        enum class Kind { Redraw, Repaint, Damage } kind;
        Rect damage; // widget pixels, Damage only; may be empty (nothing to show)
    };
    Update AfterSeriesChanged(const ChartModel& model, const FastLineSeries& series) const;

    // The widget pixels that the newest segment of the newest trace changes in
    // the kept picture: the box of its two ends within the plot, grown by the
    // pen's width right and down, rounded out to widget pixels; empty when
    // there is no segment or no plot. The kept picture must show `series` as
    // its newest trace.
    Rect NewestSegmentDamage(const FastLineSeries& series) const;

private:
    struct Frame;
    std::vector<TextRun> Decorate(const PixelView& pixels, const ChartModel& model, int width, int height, double ratio,
                                  const TextMeasure& measure, TColor background, std::vector<Rect>* changed);

    // Every trace, newest first, each pixel only by the first trace that
    // reaches it, into the pixels (when `write`) and its runs of rows into
    // `spans` (when not null). The frame's painter must be set.
    void DrawCovered(const PixelView& pixels, const ChartModel& model, TraceDrawing drawing,
                     std::vector<TraceSpan>* spans, bool write) const;

    std::unique_ptr<Frame> frame_;
    // The layer RedrawTraces keeps: the runs of rows its traces cover, by
    // column and row (disjoint: each pixel is painted once), and what
    // AddNewestPoints painted over them since.
    struct Layer {
        bool kept = false;
        int width = 0, height = 0; // pixels
        Rect plot;                 // device pixels
        int penWidth = 0;          // device pixels
        std::vector<TraceSpan> spans;
        std::vector<TraceSpan> appended;
    };
    Layer layer_;
    // What the last Begin or Redecorate filled, the background first; none
    // before the first.
    std::vector<FillPrimitive> lastFills_;
    bool decorated_ = false;
};

} // namespace vlnoska
