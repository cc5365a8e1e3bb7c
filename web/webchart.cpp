#include "web/webchart.h"

#include <algorithm>
#include <cmath>

namespace vlnoska {

namespace {

// Transparent pixels for the traces' layer: the page's canvas shows the
// decoration through them.
constexpr std::uint32_t Transparent = 0x00000000u;

PixelView LayerView(PixelBuffer& buffer)
{
    PixelView view = buffer.View();
    view.format = PixelFormat::Argb32;
    return view;
}

} // namespace

WebChart::WebChart(int width, int height, const TextMeasure& measure)
    : width_(width), height_(height), measure_(measure)
{
    // A change that is not an append to the newest trace draws anew (the
    // picture sees most by itself; a deleted series it must be told of).
    model_.SetChangedHandler([this] { picture_.Forget(); });
    model_.SetSeriesChangedHandler([this](const FastLineSeries& series) { SeriesChanged(series); });
}

void WebChart::SetDeviceRatio(double ratio)
{
    ratio_ = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

void WebChart::SetSize(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

void WebChart::SeriesChanged(const FastLineSeries& series)
{
    const ChartPicture::Update next = picture_.AfterSeriesChanged(model_, series);
    if (next.kind == ChartPicture::Update::Kind::Redraw)
        picture_.Forget();
    else if (next.kind == ChartPicture::Update::Kind::Damage)
        pendingDamage_ = pendingDamage_.United(next.damage);
    // Repaint: the shown range moves, and Render sees that the picture no
    // longer shows the model.
}

WebChart::Frame WebChart::Render()
{
    model_.ApplyAxisRanges();
    Frame frame;
    const int deviceWidth = ChartPicture::DeviceLength(width_, ratio_);
    const int deviceHeight = ChartPicture::DeviceLength(height_, ratio_);
    const bool sized = decoration_.Width() == deviceWidth && decoration_.Height() == deviceHeight;
    const Rect layer{0, 0, deviceWidth, deviceHeight};
    Rect overlayDamage; // device pixels the zoom box, the readout's mark and new points changed
    if (!sized || !picture_.Shows(model_, width_, height_, ratio_)) {
        frame.whole = true;
        if (!sized) {
            zoomBox_.Forget();
            mark_.Forget();
            decoration_ = PixelBuffer(deviceWidth, deviceHeight);
            traces_ = PixelBuffer(deviceWidth, deviceHeight, Transparent);
            frame.texts = picture_.Begin(decoration_.View(), model_, width_, height_, ratio_, measure_);
            frame.decorated = {layer};
        } else {
            // The traces are drawn over the last ones: the box and the mark
            // come off first (the last drawn first), and go on again below.
            overlayDamage = zoomBox_.Erase(LayerView(traces_));
            overlayDamage = overlayDamage.United(mark_.Erase(LayerView(traces_)));
            frame.texts
                = picture_.Redecorate(decoration_.View(), model_, width_, height_, ratio_, measure_, frame.decorated);
        }
        frame.damage = picture_.RedrawTraces(LayerView(traces_), model_, Transparent);
    } else {
        // The box and the mark come off (the last drawn first) before new
        // segments go under them, and go on again below (unless they stay
        // as they are over unchanged pixels).
        Rect box;
        const bool boxKept = !pointer_.ZoomBox(box) ? !zoomBox_.Shown() : zoomBox_.Shows(box, ratio_);
        if (pendingDamage_.Empty() && !readoutMoved_ && boxKept) {
            pendingDamage_ = {};
            return frame;
        }
        overlayDamage = zoomBox_.Erase(LayerView(traces_));
        overlayDamage = overlayDamage.United(mark_.Erase(LayerView(traces_)));
        if (!pendingDamage_.Empty()) {
            picture_.AddNewestPoints(LayerView(traces_), model_);
            // The chart pixels' box in device pixels, rounded outwards.
            overlayDamage = overlayDamage.United(Rect{static_cast<int>(std::floor(pendingDamage_.left * ratio_)),
                                                      static_cast<int>(std::floor(pendingDamage_.top * ratio_)),
                                                      static_cast<int>(std::ceil(pendingDamage_.right * ratio_)),
                                                      static_cast<int>(std::ceil(pendingDamage_.bottom * ratio_))});
        }
    }
    // The readout's mark, then the zoom box, over the traces.
    if (const std::optional<ReadoutPoint> shown = readout_.Shown(); shown && !traces_.Empty())
        overlayDamage = overlayDamage.United(mark_.Draw(LayerView(traces_), model_, *shown, width_, height_, ratio_));
    Rect box;
    if (pointer_.ZoomBox(box))
        overlayDamage = overlayDamage.United(zoomBox_.Draw(LayerView(traces_), box, ratio_));
    const Rect more = overlayDamage.Intersected(layer);
    if (!more.Empty())
        frame.damage.push_back(more);
    pendingDamage_ = {};
    readoutMoved_ = false;
    return frame;
}

PaperChart WebChart::RenderForPaper(PixelBuffer& raster, int width, int height, int ratio, TColor background,
                                    const std::vector<std::string>& markLabels)
{
    CheckPaperChartRoom(width, height, ratio);
    raster = PixelBuffer(ChartPicture::DeviceLength(width, ratio), ChartPicture::DeviceLength(height, ratio));
    return DrawPaperChart(raster.View(), model_, width, height, ratio, measure_, background, markLabels);
}

} // namespace vlnoska
