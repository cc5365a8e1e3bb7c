#pragma once

#include <cstdint>

// Colours as 32-bit values with red in the low byte (0x00BBGGRR), the form the
// run colours and the spring figure are defined in.
namespace vlnoska {

using TColor = std::uint32_t;

inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr int RedOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The opaque 32-bit pixel (0xFFRRGGBB, as QRgb and QImage::Format_RGB32 hold
// it) of a colour; the colour's high byte is ignored.
constexpr std::uint32_t OpaquePixel(TColor c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) | (static_cast<std::uint32_t>(GreenOf(c)) << 8)
        | static_cast<std::uint32_t>(BlueOf(c));
}

} // namespace vlnoska
