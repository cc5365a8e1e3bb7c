#pragma once

#include "platform/pixels/rect.h"
#include "view/screenlayout.h"
#include "view/windowdesign.h"

// How the page arranges the window on the screen it is shown on, all in CSS
// pixels, by the rule both shells share (ScreenLayout: Window, Beside,
// Stacked): in the page Window is the desktop window's resize rule, Beside
// puts the controls in a column of ColumnWidth with targets of TouchTarget,
// then the spring, then the chart taking the rest, and Stacked the controls on
// top and the spring and the chart under them.
//
// Example: 1366 x 657 without touch -> Window, the chart 1020 x 655;
// 1024 x 768 with touch -> Beside; 844 x 390 -> Beside; 390 x 844 -> Stacked.
namespace vlnoska {

struct PageLayout : ScreenLayout {
    // The least height and width of a touch target, CSS px.
    static constexpr int TouchTarget = 40;
    // Between the flowing parts and round them, CSS px.
    static constexpr int Gap = 6;
    // Stacked leaves the spring and the chart at least this height, CSS px.
    static constexpr int MinStageHeight = 240;
    // The flowing layouts' text, CSS px: the group box's caption and the
    // fields' labels at CaptionTextSize on lines of CaptionLineHeight (whole
    // pixels, so that every row, and the stage under them, starts on a whole
    // pixel); what a finger works (the fields, the buttons, pomalu, the text
    // box, the error box's button) at TouchTextSize, which phones do not
    // zoom into; Stacked's labels at StackedLabelSize, so that each stays on
    // one line in a third of a phone's width (390 px less a classic scroll
    // bar's 12) and pomalu beside its box in a quarter down to 320 px.
    static constexpr int CaptionTextSize = 14;
    static constexpr int CaptionLineHeight = 17;
    static constexpr int TouchTextSize = 16;
    static constexpr int StackedLabelSize = 13;
    // The menus' entries where the pointer is a finger, in any layout, CSS px.
    static constexpr int TouchMenuTextSize = 15;
    // The least height of such an entry, CSS px: a finger's target.
    static constexpr int TouchMenuEntryHeight = 40;
    // The flowing layouts show of the spring's image only the figure's
    // columns (FrameLeft to FrameRight) with this many to spare either side,
    // image pixels.
    static constexpr int FigureMargin = 2;
    // The spring in a flowing layout is shown at up to this many CSS px per
    // pixel of its figure, so that a finger's screen shows it as large as a
    // desktop at twice its design size.
    static constexpr int MostCssPerPixel = 2;
    // The rows of the spring's image a flowing layout keeps in view: those
    // that a frame of the design's displacement either way (15 m, Edit4's
    // first text) draws into, FrameBottom(-15); a wider swing goes on below
    // and is cut off there, as the desktop's image cuts one beyond 37 m.
    static int SpringRows();

    // The chart and the left column of the Window layout for a viewport of
    // width x height CSS px, by the desktop window's resize rule
    // (WindowDesign::ChartBox, ColumnBox): the chart right of the column and
    // inside Panel1's bevel, down to nothing.
    // Example: 1920 x 1080 -> the chart {345, 1, 1919, 1079}, 1574 x 1078,
    // and the column {1, 1, 345, 1079}.
    static Rect WindowChart(int width, int height);
    static Rect WindowColumn(int width, int height);

    // The stage's height (the spring and the chart) in a flowing layout,
    // CSS px: Beside gives it the viewport's height less a gap above and
    // below; Stacked what is left below its top (`top`, CSS px from the
    // page's top, as the browser laid it out) less a gap, and at least
    // MinStageHeight. Example: 390 high -> 378 beside; 844 high, the stage's
    // top at 212.5 -> 625 stacked, at 700 -> 240.
    static int StageHeight(int viewportHeight);
    static int StageHeightBelow(int viewportHeight, double top);

    // The spring's factor (SpringFactor) in a flowing layout of a viewport
    // `viewportWidth` CSS px wide: Beside gives the spring a sixth of the
    // width, or less where the chart would be narrower than MinChartWidth,
    // Stacked the width of its cell (`cellWidth`, as laid out); as high as
    // the stage. Example: Beside, ratio 3, 844 wide, a stage of 378 -> a box
    // of 140 x 378 -> 2; ratio 2, 768 wide, a stage of 1012 -> 92 x 1012
    // (the chart keeps 400) -> 2.
    static int SpringFactorIn(Kind kind, double ratio, int viewportWidth, int cellWidth, int stageHeight);

    // Device pixels per pixel of the spring's figure, shown in a box of at
    // most maxWidth x maxHeight CSS px at `ratio` device pixels per CSS
    // pixel: the largest whole number, up to MostCssPerPixel CSS px per
    // pixel, at which the figure's columns with their margins (FrameLeft to
    // FrameRight and FigureMargin either side, 48 pixels: the image's other
    // columns stay white) fit the width and
    // SpringRows() rows the height, and where one does, at which the image's
    // 129 pixels are a whole number of CSS px wide (a browser stretches a
    // canvas to whole CSS px); 1 when none fits (the image is then cut off at
    // the bottom, as the desktop cuts a low left column). Never a fraction:
    // every pixel of the figure stays a square of whole device pixels, and
    // the whole figure's width is shown.
    // Example (SpringRows() 457): ratio 3, 140 x 378 (a phone held sideways)
    // -> 2 (914 device pixels of the 1134); ratio 3, 58 x 625 (held upright)
    // -> 3; ratio 2, 128 x 1012 -> 4, 2 CSS px a pixel; ratio 2, 170 x 756
    // (a tablet sideways) -> 2, as 3 would make the image 193.5 CSS px wide;
    // ratio 1, 300 x 1000 -> 2, no more; ratio 3, 25 x 700 -> 1 (at 2 the
    // figure is 32 wide).
    static int SpringFactor(double ratio, int maxWidth, int maxHeight);
};

} // namespace vlnoska
