#pragma once

// How large the "Show code for the class" dialog shows a link's QR code: as
// large as the screen allows with the link's text and the dialog's button
// beneath it, so that the code scans off a projector from the back of a
// classroom. Both shells lay the dialog out by it and draw the picture with
// ModulePixels device pixels a module.
//
// Example: a projector of 1024 x 768 gives a side of 588 px; a link of 59
// characters (41 modules with the quiet zone) is then shown at 14 px a module,
// 574 x 574: on a screen 2 m wide each module is 2.7 cm, which a phone's
// camera reads from 10 m.
namespace vlnoska::ShareCodeSize {

// What the dialog keeps beside and beneath the code, px: its margins, the
// link's text (two lines) and the button, and on the desktop the window's
// frame and title.
inline constexpr int SideMargin = 16;
inline constexpr int ReservedHeight = 180;
// The hint above the code and the link beneath it, px: large enough to read
// off a projector.
inline constexpr int TextPixels = 16;
// Never smaller than this, px: a screen too small scrolls the dialog.
inline constexpr int MinimumSide = 200;

// The code's side for a screen (or a page's viewport) of width x height, px.
constexpr int Side(int screenWidth, int screenHeight)
{
    const int wide = screenWidth - 2 * SideMargin;
    const int high = screenHeight - ReservedHeight;
    const int side = wide < high ? wide : high;
    return side > MinimumSide ? side : MinimumSide;
}

static_assert(Side(1024, 768) == 588 && Side(390, 844) == 358 && Side(100, 100) == MinimumSide);

// Device pixels a module for a code of `sideModules` (the quiet zone
// included) on a screen of width x height px with `ratio` device pixels a
// px: the most that fit Side, or up to 4 fewer where that makes the picture
// a whole number of px (a page lays a canvas out in fractions of a px, and
// one that falls between device pixels is resampled); at least 1.
// Example: 41 modules on a phone of 390 x 844 at 3: 26 fit (1,066 device
// pixels, 355.33 px), 24 make 328 px exactly.
constexpr int ModulePixels(int sideModules, int screenWidth, int screenHeight, double ratio)
{
    if (sideModules < 1)
        return 1;
    if (!(ratio > 0))
        ratio = 1;
    const int fit = static_cast<int>(Side(screenWidth, screenHeight) * ratio) / sideModules;
    for (int pixels = fit; pixels >= 1 && pixels >= fit - 4; --pixels) {
        const double css = sideModules * pixels / ratio;
        const double whole = static_cast<double>(static_cast<long long>(css + 0.5));
        if (css - whole < 1e-9 && whole - css < 1e-9)
            return pixels;
    }
    return fit > 1 ? fit : 1;
}

static_assert(ModulePixels(41, 1024, 768, 1.0) == 14 && ModulePixels(41, 390, 844, 3.0) == 24
              && ModulePixels(41, 2560, 1440, 1.5) == 45 && ModulePixels(41, 100, 100, 1.0) == 4);

} // namespace vlnoska::ShareCodeSize
