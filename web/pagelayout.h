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
    // The flowing layouts show of the spring's image only the figure's
    // columns (FrameLeft to FrameRight) with this many to spare either side,
    // image pixels.
    static constexpr int FigureMargin = 2;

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
    // width, Stacked the width of its cell (`cellWidth`, as laid out); as
    // high as the stage. Example: Beside, 844 wide, ratio 3, a stage of 378
    // -> a box of 140 x 378 -> 1.
    static int SpringFactorIn(Kind kind, double ratio, int viewportWidth, int cellWidth, int stageHeight);

    // Device pixels per pixel of the spring's figure, shown in a box of at
    // most maxWidth x maxHeight CSS px at `ratio` device pixels per CSS
    // pixel: the largest whole number up to the ratio's whole part at which
    // the image's height and the figure's columns (FrameLeft to FrameRight,
    // 44 pixels: the image's other columns stay white) fit, and 1 when none
    // fits (the image is then cut off at the bottom, as the desktop cuts a
    // low left column). Never a fraction: every pixel of the figure stays a
    // square of whole device pixels.
    // Example: ratio 3, 390 x 300 -> 1 (673 rows are 224.3 CSS px; at 2,
    // 448.7); ratio 2, 200 x 700 -> 2 (673 CSS px); ratio 3, 25 x 700 -> 1
    // (at 2 the figure is 29.3 wide); ratio 1, 129 x 400 -> 1 (cut off).
    static int SpringFactor(double ratio, int maxWidth, int maxHeight);
};

} // namespace vlnoska
