#pragma once

// How large the "Show code for the class" dialog shows a link's QR code: as
// large as the screen allows with the link's text and the dialog's button
// beneath it, so that the code scans off a projector from the back of a
// classroom. Both shells lay the dialog out by it; the picture then has the
// most whole device pixels a module that fit (QrPicture::ModulePixelsToFit).
//
// Example: a projector of 1024 x 768 gives a side of 628 px; a link of 59
// characters (41 modules with the quiet zone) is then shown at 15 px a module,
// 615 x 615, each module 5 mm on a screen 2 m wide.
namespace vlnoska::ShareCodeSize {

// What the dialog keeps beside and beneath the code, px: its margins, the
// link's text (two lines) and the button, and on the desktop the window's
// frame and title.
inline constexpr int SideMargin = 16;
inline constexpr int ReservedHeight = 140;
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

static_assert(Side(1024, 768) == 628 && Side(390, 844) == 358 && Side(100, 100) == MinimumSide);

} // namespace vlnoska::ShareCodeSize
