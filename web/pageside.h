#pragma once

#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/rect.h"
#include "sim/runport.h"
#include "view/runwindow.h"
#include "web/pageprotocol.h"

// What the page's logic (WebShell) needs of the page itself: its controls,
// its queue of clicks, its canvases and text alternatives, the error box and
// the browser's turn. In the browser the page's script answers (PageBindings);
// tests answer with a recorder.
namespace vlnoska {

// What the chart holds and shows (for the browser tests and the bench), at
// every change; the text alternatives change only by Announce.
struct PageDescription {
    int runs = 0;
    int points = 0; // of the newest trace
    ChartViewRange shown;
};

// What the page tells a screen reader, as the window core says when
// (RunWindow::Ended): the chart's and the spring's text alternatives, and
// the one message its live region speaks (empty: nothing is spoken, as at
// start-up). Example: after a run of one step from the defaults, chart
// "Běhů: 1, poslední: t = 0,05 s, x = 14,9625 m", spring "Výchylka x =
// 14,9625 m", message "Běhů: 1, … m. Výchylka x = 14,9625 m.".
using PageAnnouncement = RunWindow::Announcement;

class PageSide {
public:
    virtual ~PageSide() = default;

    virtual std::string ReadText(InputField field) = 0; // UTF-8
    virtual void SetEnabled(RunButton button, bool enabled) = 0;
    virtual bool SlowChecked() = 0;
    // The next queued event, or None; a Start stays queued unless allowed.
    virtual PageEvent NextEvent(bool startAllowed) = 0;
    virtual double Now() = 0; // ms

    // The chart's lower canvas drawn anew at device pixels (ratio per chart
    // pixel), changed within the boxes `changed` (device pixels), with its
    // text runs over it, in chart pixels.
    virtual void ChartDecoration(const PixelBuffer& pixels, double ratio, const std::vector<Rect>& changed,
                                 const std::vector<TextRun>& texts)
        = 0;
    // The chart's upper canvas: the traces' pixels within the boxes (where
    // they may have changed).
    virtual void ChartTraces(const PixelBuffer& pixels, const std::vector<Rect>& boxes) = 0;
    // The spring's canvas: the box of its device pixels (already magnified);
    // `scale` is CSS pixels per device pixel of the canvas.
    virtual void Spring(const PixelBuffer& pixels, const Rect& box, double scale) = 0;
    virtual void Describe(const PageDescription& description) = 0;
    virtual void Announce(const PageAnnouncement& announcement) = 0;

    // The browser's turn: a pause of at least `milliseconds`, or for 0 until
    // the page has had the chance to paint. The module is suspended meanwhile.
    virtual void Yield(int milliseconds) = 0;
    // True when the browser holds a press, a release or a key for the page
    // (not a move) that it would hand over in a turn; false where the
    // browser cannot tell.
    virtual bool InputPending() = 0;
    // The error box; returns when the user has closed it.
    virtual void ShowError(const std::string& text) = 0;
    // What the values view shows changed (it is open): the page asks for it.
    virtual void ValuesChanged() { }
    // The readout marks another point, or none: the page asks what to show.
    virtual void ReadoutChanged() { }
};

} // namespace vlnoska
