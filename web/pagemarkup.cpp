#include "web/pagemarkup.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "view/equationlayout.h"
#include "view/interfacemodel.h"
#include "view/interfacetexts.h"
#include "view/sharecodesize.h"
#include "view/springfigure.h"
#include "view/windowdesign.h"
#include "web/pagelayout.h"
#include "web/pageprotocol.h"
#include "web/pagetexts.h"

namespace vlnoska {

namespace {

std::string Attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + PageMarkup::Escape(value) + "\"";
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "--name: 12px;"
std::string Pixels(std::string_view name, int value)
{
    return "--" + std::string(name) + ": " + std::to_string(value) + "px; ";
}

// "--name: #f0f0f0;"
std::string Colour(std::string_view name, TColor colour)
{
    return "--" + std::string(name) + ": " + PageMarkup::CssColour(colour) + "; ";
}

// A CSS font: the size, the face, its stand-in and the generic family.
std::string CssFont(const FontFace& face)
{
    return std::string(face.bold ? "bold " : "") + std::to_string(face.pixelSize) + "px \"" + std::string(face.family)
        + "\", " + std::string(face.standIn) + ", sans-serif";
}

// A control's accessible name where the page must say it (its caption or
// its label names it otherwise): the design's, or a text of the page's by key.
std::string Name(const UiWindow& window, const UiControl& control)
{
    if (control.accessibleName.Empty())
        return std::string();
    std::string out = Attribute("aria-label", window.AccessibleName(control));
    if (control.accessibleName.Translated())
        out += Attribute("data-label", NameKey(control.name));
    return out;
}

// What a screen reader hears of the control beyond its name: the element
// that the page fills with the window core's description.
std::string Described(const UiControl& control)
{
    const bool described
        = control.description == ControlDescription::Runs || control.description == ControlDescription::Spring;
    return described ? Attribute("aria-describedby", DescriptionId(control.name)) : std::string();
}

// A text of the page's by key, as an element's content.
std::string Text(std::string_view key)
{
    return PageMarkup::Escape(PageTextOf(key));
}

// A parent's children in the order the page writes them: the model's
// creation order, its tab stops in tab order among themselves (the
// browser's Tab follows the markup), and each label just before the field
// it names, so that a screen reader reads them together.
std::vector<const UiControl*> PageOrder(const UiWindow& window, std::string_view parent)
{
    std::vector<const UiControl*> children = window.ChildrenOf(parent);
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->tabOrder >= 0)
            stops.push_back(i);
    std::vector<const UiControl*> sorted;
    for (std::size_t i : stops)
        sorted.push_back(children[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UiControl* a, const UiControl* b) { return a->tabOrder < b->tabOrder; });
    for (std::size_t i = 0; i < stops.size(); ++i)
        children[stops[i]] = sorted[i];
    std::vector<const UiControl*> ordered;
    for (const UiControl* child : children) {
        if (child->kind == ControlKind::Label && !child->labelFor.empty())
            continue;
        for (const UiControl* label : children)
            if (label->kind == ControlKind::Label && label->labelFor == child->name)
                ordered.push_back(label);
        ordered.push_back(child);
    }
    return ordered;
}

std::string ControlMarkup(const UiWindow& window, const UiControl& control);

std::string ChildrenMarkup(const UiWindow& window, std::string_view parent)
{
    std::string out;
    for (const UiControl* child : PageOrder(window, parent))
        out += ControlMarkup(window, *child);
    return out;
}

std::string ControlMarkup(const UiWindow& window, const UiControl& c)
{
    const std::string id = Attribute("id", c.name);
    const std::string disabled = c.enabled ? "" : " disabled";
    // The design's caption as it stands, or the interface's own in the
    // user's language (set anew by the page from its key).
    const std::string caption = c.caption.empty() && !c.text.Empty()
        ? "<span" + Attribute("data-text", CaptionKey(c.name)) + ">" + PageMarkup::Escape(c.text.Shown()) + "</span>"
        : PageMarkup::Escape(c.caption);
    switch (c.kind) {
    case ControlKind::Window:
        return "<main" + id + Attribute("aria-label", window.AccessibleName(c)) + ">\n" + ChildrenMarkup(window, c.name)
            + "</main>\n";
    case ControlKind::Panel:
        return "<div" + id + " class=\"panel\">\n" + ChildrenMarkup(window, c.name) + "</div>\n";
    case ControlKind::Chart: {
        // The decoration and the text, and the traces over them (the main
        // window's chart has the page's first canvases). The main chart
        // takes the keyboard from a click (its keys zoom and scroll it), and
        // is no tab stop.
        const bool main = &window == &InterfaceModel::MainWindow();
        const std::string name(c.name);
        return "<div" + id + " role=\"img\"" + (main ? " tabindex=\"-1\"" : "") + Name(window, c) + Described(c)
            + ">\n<canvas" + Attribute("id", main ? "chartCanvas" : name + "Canvas")
            + " aria-hidden=\"true\"></canvas>\n<canvas" + Attribute("id", main ? "traceCanvas" : name + "Traces")
            + " aria-hidden=\"true\"></canvas>\n</div>\n";
    }
    case ControlKind::Image:
        return "<div" + id + ">\n<canvas id=\"springCanvas\" role=\"img\"" + Name(window, c) + Described(c)
            + "></canvas>\n</div>\n";
    case ControlKind::GroupBox:
        return "<fieldset" + id + disabled + ">\n<legend>" + caption + "</legend>\n" + ChildrenMarkup(window, c.name)
            + "</fieldset>\n";
    case ControlKind::Label:
        return "<label" + id + Attribute("for", c.labelFor) + ">" + caption + "</label>\n";
    case ControlKind::Edit:
        // Any keyboard: the fields take negative numbers, and a phone's
        // decimal keypad may have no minus.
        return "<input" + id + " type=\"text\"" + Attribute("value", c.caption)
            + " autocomplete=\"off\" spellcheck=\"false\" inputmode=\"text\"" + disabled + Name(window, c) + ">\n";
    case ControlKind::Button:
        return "<button" + id + " type=\"button\"" + disabled + Name(window, c) + ">" + caption + "</button>\n";
    case ControlKind::CheckBox:
        // The box left of its caption, the whole caption its label.
        return "<label" + Attribute("id", std::string(c.name) + "Label") + "><input" + id + " type=\"checkbox\""
            + disabled + Name(window, c) + "> " + caption + "</label>\n";
    case ControlKind::Memo:
        return "<textarea" + id + disabled + Name(window, c) + "></textarea>\n";
    case ControlKind::EquationPanel:
        // The page writes the equations into it (MathML, and their text).
        return "<div" + id + " role=\"group\"" + Name(window, c) + "></div>\n";
    case ControlKind::ComboBox:
        return "<select" + id + disabled + Name(window, c) + "></select>\n";
    case ControlKind::ValuesGrid:
        // The rows the view shows, written by the page from the module's
        // (ValuesScroll); the spacer gives the scroll bar the table's length.
        return "<div" + id + " role=\"grid\" tabindex=\"0\"" + Name(window, c)
            + ">\n<div class=\"head\" role=\"row\"></div>\n<div class=\"body\"><div class=\"spacer\"></div>"
              "<div class=\"rows\" role=\"rowgroup\"></div></div>\n</div>\n";
    case ControlKind::StaticText:
        return "<div" + id + " role=\"status\"" + Name(window, c) + "></div>\n";
    }
    return std::string();
}

std::string MenuMarkup(const UiMenu& menu)
{
    const UiControl* owner = InterfaceModel::Control(menu.owner);
    std::string out = "<div" + Attribute("id", menu.id) + " class=\"menu\" role=\"menu\"";
    if (owner != nullptr) {
        out += Attribute("aria-label", InterfaceModel::AccessibleName(*owner));
        if (owner->accessibleName.Translated())
            out += Attribute("data-label", NameKey(owner->name));
    }
    out += " hidden>\n";
    for (const MenuEntry& entry : menu.entries) {
        if (entry.separatorBefore)
            out += "<div role=\"separator\"></div>\n";
        out += std::string(entry.checkable ? "<div role=\"menuitemcheckbox\"" : "<div role=\"menuitem\"")
            + " tabindex=\"-1\"" + Attribute("data-action", entry.id)
            + (entry.checkable ? " aria-checked=\"false\"" : "");
        if (!entry.keys.Empty())
            out += Attribute("aria-keyshortcuts", entry.keys.AriaText());
        out += "><span" + Attribute("data-text", EntryTextKey(entry.id)) + ">" + Text(EntryTextKey(entry.id))
            + "</span>";
        if (!entry.keys.Empty())
            out += "<span class=\"keys\" aria-hidden=\"true\"" + Attribute("data-text", EntryKeysKey(entry.id)) + ">"
                + Text(EntryKeysKey(entry.id)) + "</span>";
        out += "</div>\n";
    }
    return out + "</div>\n";
}

std::string DialogMarkup(const ChoiceDialog& dialog)
{
    const std::string title = std::string(dialog.id) + "Title";
    const auto text = [&dialog](std::string_view part) {
        const std::string key = DialogKey(dialog.id, part);
        return Attribute("data-text", key) + ">" + Text(key);
    };
    std::string out = "<dialog" + Attribute("id", dialog.id) + Attribute("aria-labelledby", title)
        + ">\n<form method=\"dialog\">\n<div" + Attribute("id", title) + " class=\"title\"" + text("title")
        + "</div>\n<fieldset class=\"body\">\n<legend" + text("question") + "</legend>\n";
    bool first = true;
    for (const DialogChoice& choice : dialog.choices) {
        out += "<label><input" + Attribute("id", choice.id) + " type=\"radio\"" + Attribute("name", dialog.choiceName)
            + Attribute("value", choice.value) + (first ? " checked" : "") + "> <span" + text(choice.id)
            + "</span></label>\n";
        first = false;
    }
    return out + "</fieldset>\n<div class=\"buttons\"><button" + Attribute("id", dialog.acceptId) + " value=\"accept\""
        + text("accept") + "</button> <button" + Attribute("id", dialog.cancelId) + " value=\"cancel\"" + text("cancel")
        + "</button></div>\n</form>\n</dialog>\n";
}

// The code for the class: its title, the line above the code, the code's
// canvas (the page draws it at device pixels), the link beneath and Close.
std::string DialogMarkup(const CodeDialog& dialog)
{
    const auto text = [&dialog](std::string_view part) {
        const std::string key = DialogKey(dialog.id, part);
        return Attribute("data-text", key) + ">" + Text(key);
    };
    const std::string hintKey = DialogKey(dialog.id, "hint");
    return "<dialog" + Attribute("id", dialog.id) + Attribute("aria-labelledby", dialog.Part("Title"))
        + Attribute("aria-describedby", dialog.Part("Hint")) + ">\n<div" + Attribute("id", dialog.Part("Title"))
        + " class=\"title\"" + text("title") + "</div>\n<div class=\"body\">\n<p" + Attribute("id", dialog.Part("Hint"))
        + text("hint") + "</p>\n<canvas" + Attribute("id", dialog.Part("Code")) + " role=\"img\""
        + Attribute("aria-label", PageTextOf(hintKey)) + Attribute("data-label", hintKey) + "></canvas>\n<p"
        + Attribute("id", dialog.Part("Link")) + "></p>\n</div>\n<div class=\"buttons\"><button"
        + Attribute("id", dialog.closeId) + " type=\"button\"" + text("close") + "</button></div>\n</dialog>\n";
}

// Replaces the one `place` in `page` by `content`.
void Put(std::string& page, std::string_view place, std::string_view content)
{
    const std::size_t at = page.find(place);
    if (at == std::string::npos || page.find(place, at + 1) != std::string::npos)
        throw std::runtime_error("The page's template must have " + std::string(place) + " once");
    page.replace(at, place.size(), content);
}

} // namespace

std::string PageMarkup::Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PageMarkup::CssColour(TColor colour)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string hex = "#";
    for (const int part : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        hex += Digits[part / 16];
        hex += Digits[part % 16];
    }
    return hex;
}

std::string PageMarkup::Style()
{
    using namespace WindowDesign;
    std::string out = ":root { ";
    // The design's window: its client area, the left column, the chart and the spring's image.
    out += Pixels("client-width", ClientWidth) + Pixels("client-height", ClientHeight)
        + Pixels("left-column-width", LeftColumnWidth) + Pixels("column-height", ColumnHeight)
        + Pixels("chart-left", ChartLeft) + Pixels("chart-top", ChartTop) + Pixels("chart-width", ChartWidth)
        + Pixels("chart-height", ChartHeight) + Pixels("image-left", ImageLeft) + Pixels("image-top", ImageTop)
        + Pixels("image-width", ImageWidth) + Pixels("image-height", ImageHeight);
    // Every control's place: --edit1-left, --edit1-top, --edit1-width, --edit1-height.
    for (const UiControl& control : InterfaceModel::MainWindow()) {
        if (control.kind == ControlKind::Window)
            continue;
        const std::string name = Lower(control.name);
        out += Pixels(name + "-left", control.box.left) + Pixels(name + "-top", control.box.top)
            + Pixels(name + "-width", control.box.width) + Pixels(name + "-height", control.box.height);
    }
    // The controls' common sizes, the group box's caption, the window's font
    // and face colour, and the equation panel's border and colours.
    out += Pixels("button-width", Controls::ButtonWidth) + Pixels("button-height", Controls::ButtonHeight)
        + Pixels("label-height", Controls::LabelHeight) + Pixels("caption-left", Controls::CaptionLeft)
        + Pixels("caption-gap", Controls::CaptionGap) + Pixels("frame-top", Controls::FrameTop) + "--window-font: "
        + CssFont(InterfaceModel::WindowFont) + "; " + Colour("face-colour", InterfaceModel::FaceColour)
        + Pixels("equation-border", EquationLayout::Border) + Colour("equation-ink", EquationLayout::Ink)
        + Colour("equation-paper", EquationLayout::Paper) + Colour("equation-shadow", EquationLayout::Shadow);
    // The flowing layouts' sizes and text, CSS px (the figure's in image pixels).
    out += Pixels("column-width", PageLayout::ColumnWidth) + Pixels("touch-target", PageLayout::TouchTarget)
        + Pixels("gap", PageLayout::Gap) + Pixels("min-stage-height", PageLayout::MinStageHeight)
        + Pixels("figure-left", FrameLeft - PageLayout::FigureMargin)
        + Pixels("figure-width", FrameRight - FrameLeft + 2 * PageLayout::FigureMargin)
        + Pixels("caption-text-size", PageLayout::CaptionTextSize)
        + Pixels("caption-line-height", PageLayout::CaptionLineHeight)
        + Pixels("touch-text-size", PageLayout::TouchTextSize)
        + Pixels("stacked-label-size", PageLayout::StackedLabelSize)
        + Pixels("touch-menu-text-size", PageLayout::TouchMenuTextSize)
        + Pixels("touch-menu-entry-height", PageLayout::TouchMenuEntryHeight);
    // The code for the class: its margins and its texts' size.
    out += Pixels("share-margin", ShareCodeSize::SideMargin) + Pixels("share-text-size", ShareCodeSize::TextPixels);
    return out + "}";
}

std::string PageMarkup::Constants()
{
    // Inside a <script> element: "</" must not end it early ("<\/" is the same JSON).
    std::string json = PageConstantsJson();
    for (std::size_t at = json.find("</"); at != std::string::npos; at = json.find("</", at + 3))
        json.replace(at, 2, "<\\/");
    return json;
}

std::string PageMarkup::Window()
{
    return WindowOf(InterfaceModel::MainWindow());
}

std::string PageMarkup::WindowOf(const UiWindow& window)
{
    return ControlMarkup(window, window.Form());
}

namespace {

// The values view's controls before its table in a bar of their own, so
// that the page lays them out in a row.
std::string Bar(std::string controls)
{
    const std::size_t table = controls.find("<div id=\"ValuesGrid\"");
    if (table == std::string::npos)
        throw std::runtime_error("The values view has no table");
    controls.insert(table, "</div>\n");
    return "<div class=\"bar\">\n" + controls;
}

} // namespace

std::string PageMarkup::ValuesPanel()
{
    // The values view: a panel of the page (a sheet over the chart on a
    // small screen), hidden until the chart's menu opens it, with a button
    // that closes it.
    const UiWindow& window = InterfaceModel::ValuesWindow();
    const UiControl& form = window.Form();
    return "<section" + Attribute("id", form.name) + " class=\"values\" role=\"region\""
        + Attribute("aria-label", window.AccessibleName(form)) + Attribute("data-label", NameKey(form.name))
        + " hidden>\n<div class=\"title\"><span" + Attribute("data-text", NameKey(form.name)) + ">"
        + PageMarkup::Escape(window.AccessibleName(form)) + "</span><button id=\"ValuesClose\" type=\"button\""
        + Attribute("data-text", "valuesClose") + ">" + Text("valuesClose") + "</button></div>\n"
        + Bar(ChildrenMarkup(window, form.name)) + "</section>\n";
}

std::string PageMarkup::Boxes()
{
    // The window core's descriptions of the chart and the spring (the page
    // fills them in), for the controls' aria-describedby.
    std::string out = "<div hidden>";
    for (const UiControl& control : InterfaceModel::MainWindow())
        if (!Described(control).empty())
            out += "<span" + Attribute("id", DescriptionId(control.name)) + "></span>";
    out += "</div>\n";
    // The error box: the application's title, the message, OK.
    // Its words for a page that cannot start, in English: there may be no
    // module to give them in the user's language.
    out += "<dialog id=\"errorBox\" aria-labelledby=\"errorTitle\" aria-describedby=\"errorText\""
        + Attribute("data-start-failed", Texts::CannotStart.source)
        + Attribute("data-not-loaded", Texts::ModuleNotLoaded.source)
        + ">\n"
          "<div id=\"errorTitle\" class=\"title\">"
        + Escape(InterfaceModel::WindowCaption)
        + "</div>\n<div class=\"body\"><span class=\"stop\" aria-hidden=\"true\">\u2716</span><p "
          "id=\"errorText\"></p></div>\n<div class=\"buttons\"><button id=\"errorOk\" type=\"button\" "
          "data-text=\"ok\">"
        + Text("ok") + "</button></div>\n</dialog>\n";
    for (const UiMenu& menu : InterfaceModel::Menus())
        out += MenuMarkup(menu);
    out += ValuesPanel();
    return out + DialogMarkup(InterfaceModel::CsvDialog()) + DialogMarkup(InterfaceModel::SetupCodeDialog());
}

std::string PageMarkup::Page(std::string_view pageTemplate, std::string_view script)
{
    if (script.find("</script") != std::string_view::npos)
        throw std::runtime_error("The page's script must not contain </script");
    std::string page(pageTemplate);
    Put(page, "@VLNOSKA_TITLE@", Escape(InterfaceModel::WindowCaption));
    Put(page, "@VLNOSKA_STYLE@", Style());
    Put(page, "@VLNOSKA_WINDOW@", Window());
    Put(page, "@VLNOSKA_BOXES@", Boxes());
    Put(page, "@VLNOSKA_CONSTANTS@", Constants());
    Put(page, "@VLNOSKA_SCRIPT@", script); // last: the script's text is not searched
    return page;
}

} // namespace vlnoska
