#pragma once

#include <string_view>

// How the chart's text is measured, in widget pixels: the shell implements it
// with the fonts it draws the text in, so the layout computed in the core puts
// each text run exactly where the shell's own text drawing would.
namespace vlnoska {

// The chart's two fonts: the chart title (14 pixels, bold) and the tick
// labels and axis titles (12 pixels).
enum class FontRole { Title, Label };

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of the UTF-8 text, pixels.
    virtual int Advance(FontRole role, std::string_view text) const = 0;
    // The font's ascent and line height, pixels.
    virtual int Ascent(FontRole role) const = 0;
    virtual int Height(FontRole role) const = 0;
};

} // namespace vlnoska
