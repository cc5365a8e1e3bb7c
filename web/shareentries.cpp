// The page's entry points for a shared setup (called by web/page/share.js):
// the setup a link gives the fields, the link of the fields' setup, and its
// QR code's pixels. Each keeps its answer until its next call.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "view/qrpicture.h"
#include "view/sharecodesize.h"
#include "web/pageshare.h"

namespace {

// Where the school serves the page (the build's VLNOSKA_PAGE_ADDRESS): a page
// opened from disk links there.
constexpr const char* SchoolAddress = VLNOSKA_PAGE_ADDRESS;

std::string& Answer()
{
    static std::string text;
    return text;
}

vlnoska::PixelBuffer& QrPixels()
{
    static vlnoska::PixelBuffer pixels;
    return pixels;
}

} // namespace

extern "C" {

// The fields' texts that the fragment (location.hash) gives, in the page's
// decimal separator, and what could not be used (see PageSetupJson);
// `atStartup` 1 when the page opens, 0 for a link given to the open page.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_setup_from_link(const char* fragment, int atStartup)
{
    Answer() = vlnoska::PageSetupJson(fragment, vlnoska::DecimalSeparator(), atStartup != 0);
    return Answer().c_str();
}

// The link to the setup of the fields' texts (see PageLinkJson), to the
// page's address `location` (or, from disk, the school's).
EMSCRIPTEN_KEEPALIVE const char* vlnoska_setup_link(const char* location, const char* mass, const char* stiffness,
                                                    const char* displacement, int slow)
{
    Answer() = vlnoska::PageLinkJson(location, SchoolAddress, mass, stiffness, displacement, slow != 0,
                                     vlnoska::DecimalSeparator());
    return Answer().c_str();
}

// The QR code of `link` as the dialog shows it in a viewport of width x
// height CSS px with `ratio` device pixels to a CSS pixel (ShareCodeSize):
// 32-bit pixels 0xAARRGGBB, vlnoska_qr_side() device pixels to a row; null
// after an error, whose error box text vlnoska_setup_error gives.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vlnoska_qr_code(const char* link, int width, int height, double ratio)
{
    try {
        QrPixels() = vlnoska::PixelBuffer(); // the last code's memory first
        const vlnoska::QrPicture code(link);
        QrPixels() = code.Pixels(vlnoska::ShareCodeSize::ModulePixels(code.SideModules(), width, height, ratio));
        return QrPixels().Pixels().data();
    } catch (...) {
        QrPixels() = vlnoska::PixelBuffer();
        Answer() = vlnoska::ErrorBoxText(vlnoska::ErrorMessage(std::current_exception()));
        return nullptr;
    }
}

// The kept QR code's side, device pixels (0 when none is kept).
EMSCRIPTEN_KEEPALIVE int vlnoska_qr_side()
{
    return QrPixels().Width();
}

// The error box's text of vlnoska_qr_code's last failure.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_setup_error()
{
    return Answer().c_str();
}

} // extern "C"
