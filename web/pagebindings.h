#pragma once

#include "web/canvaspixels.h"
#include "web/pageside.h"

// The page's side as the page's script (web/page/*.js) answers it,
// through globalThis.vlnoskaPage: the module's only JavaScript bindings
// besides the text measure. Nothing here decides anything: the canvases'
// pixels are handed over in the canvas's byte order (CanvasPixels).
namespace vlnoska {

class PageBindings final : public PageSide {
public:
    std::string ReadText(InputField field) override;
    void SetEnabled(RunButton button, bool enabled) override;
    bool SlowChecked() override;
    PageEvent NextEvent(bool startAllowed) override;
    double Now() override;
    void ChartDecoration(const PixelBuffer& pixels, double ratio, const std::vector<Rect>& changed,
                         const std::vector<TextRun>& texts) override;
    void ChartTraces(const PixelBuffer& pixels, const std::vector<Rect>& boxes) override;
    void Spring(const PixelBuffer& pixels, const Rect& box, double scale) override;
    void Describe(const PageDescription& description) override;
    void Announce(const PageAnnouncement& announcement) override;
    void Yield(int milliseconds) override;
    bool InputPending() override;
    void ShowError(const std::string& text) override;
    void ValuesChanged() override;
    void ReadoutChanged() override;
    // The error box for an error of an entry that cannot wait for the box
    // (the page calls it without suspending the module): the page opens it
    // once the entry has returned, after any box that is open.
    void ReportError(const std::string& text);

private:
    CanvasPixels decoration_;
    CanvasPixels traces_;
    CanvasPixels spring_;
};

} // namespace vlnoska
