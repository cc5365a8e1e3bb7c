#include "view/qrpicture.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "platform/core/errors.h"
#include "view/uitext.h"

namespace vlnoska {

namespace {

constexpr UiText TooLong = VLNOSKA_TEXT("QR code", "The link is too long for a QR code");
constexpr UiText NotEncoded = VLNOSKA_TEXT("QR code", "The QR code could not be made");

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QrPicture::QrPicture(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        throw Error(Translate(NotEncoded));
    const std::string terminated(text);
    errno = 0;
    // Case-sensitive: the link's small letters stay small (8-bit data); the
    // library picks the shortest modes for runs of digits.
    const std::unique_ptr<QRcode, QrCodeFree> code(
        QRcode_encodeString(terminated.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        throw Error(Translate(errno == ERANGE ? TooLong : NotEncoded));
    }
    modules_ = code->width;
    const auto count = static_cast<std::size_t>(modules_) * static_cast<std::size_t>(modules_);
    dark_.resize(count);
    // The library's bit 0 of each module says dark; its other bits say what
    // the module is part of.
    for (std::size_t i = 0; i < count; ++i)
        dark_[i] = code->data[i] & 1u;
}

bool QrPicture::DarkAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= modules_ || row >= modules_)
        return false; // the quiet zone, and beyond
    return dark_[static_cast<std::size_t>(row) * static_cast<std::size_t>(modules_) + static_cast<std::size_t>(column)]
        != 0;
}

PixelBuffer QrPicture::Pixels(int modulePixels) const
{
    modulePixels = std::max(1, modulePixels);
    const int side = SideModules() * modulePixels;
    PixelBuffer picture(side, side, Light);
    for (int row = 0; row < modules_; ++row) {
        for (int column = 0; column < modules_; ++column) {
            if (!DarkAt(column, row))
                continue;
            const int left = (QuietZone + column) * modulePixels;
            const int top = (QuietZone + row) * modulePixels;
            for (int y = top; y < top + modulePixels; ++y)
                for (int x = left; x < left + modulePixels; ++x)
                    picture.SetPixel(x, y, Dark);
        }
    }
    return picture;
}

} // namespace vlnoska
