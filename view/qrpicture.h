#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pixels/pixelbuffer.h"

// The QR code of a text (a setup's link) as pixels, black modules on white,
// made by libqrencode: error correction level M (a seventh of the code may be
// lost, a glare on the projector's screen or a finger, and it still reads),
// the smallest version that holds the text, and a quiet zone of four modules
// all round, as scanners need. Every module is a square of whole pixels, so
// the picture is sharp at any size the shell shows it at one image pixel per
// device pixel.
//
// Example: a link of 59 characters gives version 4, 33 modules a side, 41
// with the quiet zone; at 12 pixels a module the picture is 492 x 492.
namespace vlnoska {

class QrPicture {
public:
    // Modules of white on every side.
    static constexpr int QuietZone = 4;
    static constexpr std::uint32_t Dark = 0xFF000000u;  // black
    static constexpr std::uint32_t Light = 0xFFFFFFFFu; // white

    // Encodes `text` (bytes, as 8-bit data where they are not digits or
    // capitals). Raises Error when the library refuses it: a text too long
    // for any QR code, or one with a NUL byte.
    explicit QrPicture(std::string_view text);

    // The symbol's width in modules, without the quiet zone (21 to 177).
    int Modules() const { return modules_; }
    // The picture's width in modules, the quiet zone included.
    int SideModules() const { return modules_ + 2 * QuietZone; }
    // Whether the module at (column, row) of the symbol is dark.
    bool DarkAt(int column, int row) const;

    // The picture with `modulePixels` pixels a module (at least 1): a square
    // of SideModules() * modulePixels pixels a side.
    PixelBuffer Pixels(int modulePixels) const;

private:
    int modules_ = 0;
    std::vector<std::uint8_t> dark_; // modules_ x modules_, row after row; 1 dark
};

} // namespace vlnoska
