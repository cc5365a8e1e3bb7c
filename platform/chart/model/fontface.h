#pragma once

#include <string_view>

#include "platform/chart/model/textmeasure.h"

// A face the interface draws text in, as every shell asks its toolkit for it:
// the face, a stand-in with the same metrics where the face is missing, the
// size and weight, and how the glyphs are hinted (where the toolkit lets a
// program choose: the desktop's does, a browser's does not).
//
// Example: ChartFontFace(FontRole::Title) -> "Liberation Sans" (stand-in
// "Arial"), 14 px, bold, fully hinted.
namespace vlnoska {

struct FontFace {
    enum class Hinting { Full, Vertical };

    std::string_view family;
    std::string_view standIn; // a face with the same metrics
    int pixelSize = 0;        // px
    bool bold = false;
    Hinting hinting = Hinting::Full;
};

// The chart's two fonts: the title 14 px bold, the tick labels and axis
// titles 12 px, in a face with the metrics of the classic Windows sans face,
// hinted fully so that the labels' widths are whole pixels.
constexpr FontFace ChartFontFace(FontRole role)
{
    return role == FontRole::Title ? FontFace{"Liberation Sans", "Arial", 14, true, FontFace::Hinting::Full}
                                   : FontFace{"Liberation Sans", "Arial", 12, false, FontFace::Hinting::Full};
}

} // namespace vlnoska
