#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/chart/model/textmeasure.h"
#include "platform/pixels/pixelbuffer.h"
#include "platform/pointer/contextpress.h"
#include "platform/pointer/menuguard.h"
#include "sim/runcontroller.h"
#include "sim/runport.h"
#include "view/pacedpresenter.h"
#include "view/rundatawriter.h"
#include "view/runwindow.h"
#include "view/runwindowport.h"
#include "web/pageprotocol.h"
#include "web/pageside.h"
#include "web/webchart.h"
#include "web/webprintout.h"
#include "web/webvalues.h"

// The browser's window behind the run controller: the desktop's RunController
// driven through RunPort, over the same window core (RunWindow) as the
// desktop. The page's controls live in HTML; the page queues each click, and
// the controller receives it from PumpEvents (in a run) or from Dispatch
// (between runs), as the desktop's event loop hands it over. PumpEvents
// gives the browser its turn (the step's pause, or until the display's next
// frame) when the presenter says a frame is due, so the page paints and
// takes clicks while the run loop is suspended. It knows the page only through PageSide,
// so it builds and is tested natively.
namespace vlnoska {

class WebShell : public RunWindowPort<RunPort> {
public:
    // The page must outlive the shell; the chart's text is measured through
    // `measure` (the page's fonts), which must outlive it too.
    WebShell(PageSide& page, const TextMeasure& measure);

    // Handles every queued event; called by the page between runs. Returns
    // when the queue is empty (a Start returns after its run). A handler's
    // error ends the handler and opens the error box, as the desktop's event
    // loop does; nothing leaves this function.
    void Dispatch();

    // RunPort on the page (its chart and spring half: RunWindowPort).
    std::string ReadText(InputField field) override { return page_.ReadText(field); }
    void SetEnabled(RunButton button, bool enabled) override { page_.SetEnabled(button, enabled); }
    bool SlowModeChecked() override { return page_.SlowChecked(); }
    void Sleep(int milliseconds) override;
    void PumpEvents() override;
    bool Terminating() override { return false; } // a page is never asked to quit

    // Copies whatever changed to the page's canvases and text alternatives.
    void Present();
    // Device pixels per CSS pixel of the page's screen: the canvases are
    // drawn at device pixels. Draws everything anew at the new ratio.
    void SetDeviceRatio(double ratio);
    // The page's layout: the chart's size in CSS pixels, laid out and drawn
    // anew at it (traces and zoom kept); and the spring's device pixels per
    // pixel of its figure (0: the whole part of the device ratio, at least 1).
    void SetChartSize(int width, int height);
    void SetSpringFactor(int factor);
    // The spring's device pixels per figure pixel it is shown at.
    int SpringFactor() const;

    // A pointer's raw event on the chart (chart pixels, see ChartPointer) or
    // the spring (CSS pixels of its canvas, see ContextPress), then a
    // Present; what the target made of it: used (the page keeps the browser
    // from acting on it too), the target's menu to open, the deadline of a
    // long press to call Tick at, whether the page may pan from the chart.
    PointerOutcome Pointer(PageTarget target, const PointerEvent& event);
    // The target's deadline has come (`now`: ms, the events' clock).
    PointerOutcome Tick(PageTarget target, double now);
    // The chart's key of that place in InterfaceModel::ChartKeys() was
    // pressed while the chart has the keyboard: its zoom or scroll (the
    // chart core's rule), then a Present. A place that is none does nothing.
    // Example: the place of "Left" scrolls the chart a tenth of its span to
    // earlier times.
    PointerOutcome ChartKey(std::size_t binding);
    // A click on an open menu's entry at `now` is a choice (not the lifting
    // finger of the long press that opened it; see MenuGuard).
    bool MenuChoiceAllowed(double now) const { return menuGuard_.ChoiceAllowed(now); }
    // A key opened the chart's menu at `now`; it opens KeyMenuInset chart
    // pixels inside the chart's top-left corner.
    int KeyMenuOpened(double now);
    // The browser may show its own context menu at `now` (not the one that
    // follows the key that opened ours).
    bool BrowserMenuAllowed(double now) const { return menuGuard_.BrowserMenuAllowed(now); }

    // True when some trace has a point: the menu's data entries are live.
    bool HasRunData() const;
    // True once a frame of the spring has been drawn (as the desktop's image
    // control has a picture): the spring's picture entries are live.
    bool HasSpringPicture() const { return springDrawn_; }
    // Every trace's rows so far, the running one's too (see RunDataText), in
    // the page language's decimal separator; empty without a point.
    std::string RunData(PageData kind) const;
    // True when the page language's spreadsheet CSV differs from the plain
    // one, so that saving lets the user choose between them.
    static bool CsvChoice();

    // A long copy or save, written in slices between the page's frames: the
    // rows of every trace as they are now, as `kind` lays them out, every
    // `every`-th step of each (see RunDataWriter). BeginData returns the data
    // rows it will write (0 without a point); DataSlice writes the header
    // and then up to `rows` rows more, and gives them; DataDone is true once
    // all are written. A Clear drops the work (its traces are freed): then
    // DataActive is false and DataSlice gives nothing. EndData drops it.
    // Example: BeginData(PlainCsv) -> 2 for a run of two steps;
    // DataSlice(1) -> the header and step 1; DataSlice(1) -> step 2; done.
    std::size_t DataRows(PageData kind, std::size_t every = 1) const;
    // Before a save of the CSV a spreadsheet opens (the locale's, or the
    // plain one where that is the locale's) of more rows than a sheet has:
    // the question and the button that offer every `every`-th step
    // (SpreadsheetLimit's texts); `every` 1 when the rows fit or the CSV is
    // no spreadsheet's.
    struct SheetOffer {
        std::size_t every = 1;
        std::string question, everyButton;
    };
    SheetOffer SheetOfferFor(PageData kind) const;
    std::size_t BeginData(PageData kind, std::size_t every = 1);
    std::string DataSlice(std::size_t rows);
    bool DataActive() const { return writer_ != nullptr; }
    bool DataDone() const { return writer_ != nullptr && writer_->Done(); }
    std::size_t DataWritten() const { return writer_ != nullptr ? writer_->Written() : 0; }
    void EndData() { writer_.reset(); }

    // Lays out the printout of the chart and its runs on pages of
    // pageWidth x pageHeight page pixels, kept until ReleasePrintout.
    const WebPrintout& MakePrintout(int pageWidth, int pageHeight);
    void ReleasePrintout() { printout_.reset(); }
    const WebPrintout* Printout() const { return printout_.get(); } // null when none is kept

    // The readout (see ChartReadout): the point of the nearest trace a
    // hovering mouse or pen, or a finger held still, points near (from the
    // chart's pointer events, see ReadoutPointer), or the keyboard steps
    // through from the chart's menu; each change is presented at once and
    // told to the page (PageSide::ReadoutChanged). What the page shows beside
    // the mark: {"text", "box": [left, top, right, bottom]} in chart pixels,
    // or {} when no point is marked.
    void ReadoutLeave(); // the pointer left the chart
    bool ReadoutStart();
    void ReadoutStep(ReadoutStep step);
    void ReadoutEnd();
    std::string ReadoutJson() const;

    // The values view's panel, and the chart menu's exact solutions (the
    // chart presented anew).
    WebValues& Values() { return values_; }
    void ShowExactSolutions(bool shown);

    WebChart& Chart() { return chart_; }
    const RunWindow& GetWindow() const { return window_; }

    // The frame period the page's turns are paced to, ms: a little short of
    // a 60 Hz display's, so that a turn due after one frame's turn meets the
    // next frame (the page does not know the display's rate).
    static constexpr double FrameMs = 16;
    // How often a fast run looks at the page's clock, ms (see ClockStride).
    static constexpr double ClockEveryMs = 0.25;

protected:
    RunWindow& Window() override { return window_; }

private:
    // Runs the handler of a queued event inside the error guard (a Start
    // returns when its run has ended); then shows what it left and tells the
    // page's screen reader of it where the window core says so, and opens
    // the error box after an error.
    void Guarded(PageEvent event);
    void Handle(PageEvent event);
    // The spring's changed pixels, magnified to the page's device pixels.
    bool PresentSpring();

    PageSide& page_;
    const TextMeasure& measure_;
    WebChart chart_;
    RunWindow window_;
    RunController controller_;
    PixelBuffer springShown_;  // the spring at the page's device pixels
    bool springWhole_ = true;  // the spring canvas must be copied whole (new, or a new ratio)
    bool springDrawn_ = false; // a frame has changed the spring's pixels
    int springFactor_ = 0;     // device pixels per figure pixel; 0: from the ratio
    // A fast run's passes present when a frame is due; each presenting pass
    // is a browser turn, in which the page paints.
    PacedPresenter presenter_{PacedPresenter::Turn::Waits, FrameMs, ClockEveryMs};
    ContextPress spring_; // the spring's pointers: its menu only
    MenuGuard menuGuard_;
    std::unique_ptr<WebPrintout> printout_;
    std::unique_ptr<RunDataWriter> writer_; // a long copy's or save's rows, while it goes
    bool keyboardReadout_ = false;
    WebValues values_;
};

} // namespace vlnoska
