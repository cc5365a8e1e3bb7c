#pragma once

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "view/uiwindow.h"

// The page's markup, written from the interface's model when the page is
// built (vlnoska-page-markup): the window's controls as elements with the
// design's names as their ids and its captions and default texts, the menus,
// the dialogs and the error box, and the design's places, sizes, font and
// face colour, and the page layout's sizes and text sizes, as CSS custom
// properties (--edit1-left, --window-font, --face-colour, --touch-text-size,
// ...) that the style sheets use. Texts beyond the design's are written in English and marked by
// their key (see PageTexts), for the page to show them in the user's
// language. Nothing of it is written into the page's files by hand.
//
// Example: Button1 -> <button id="Button1" type="button">Start</button>;
// its place -> --button1-left: 16px; --button1-top: 448px; ...
namespace vlnoska {

class PageMarkup {
public:
    // The template's places: @VLNOSKA_TITLE@ (the window's caption),
    // @VLNOSKA_STYLE@ (the custom properties, inside a <style>),
    // @VLNOSKA_WINDOW@ (the window's controls), @VLNOSKA_BOXES@ (the menus,
    // the dialogs, the error box and the text alternatives' descriptions),
    // @VLNOSKA_CONSTANTS@ (PageConstantsJson, inside a <script
    // type="application/json">) and @VLNOSKA_SCRIPT@ (the page's script,
    // inside its <script>). Each must be there once; the script must not end
    // its element.
    static std::string Page(std::string_view pageTemplate, std::string_view script);

    static std::string Style();
    // The main window's controls; those of another window of the model.
    static std::string Window();
    static std::string WindowOf(const UiWindow& window);
    static std::string Boxes();
    // The values view's panel (within Boxes), from InterfaceModel::ValuesWindow.
    static std::string ValuesPanel();
    static std::string Constants();

    // Text for HTML content or a quoted attribute: & < > " ' escaped.
    static std::string Escape(std::string_view text);
    // A colour (0x00BBGGRR) as CSS writes it. Example: clRed -> "#ff0000";
    // InterfaceModel::FaceColour -> "#f0f0f0".
    static std::string CssColour(TColor colour);
};

} // namespace vlnoska
