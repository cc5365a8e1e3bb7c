/*
 * Turns the browser's mouse numbers into the cores' values and writes the JSON that the page works
 * from. PageConstantsJson gathers enum numbers, control names, fonts, menus and equations without
 * the user's language, since PageMarkup::Constants puts them into the page when it is built.
 * InterfaceJson and SheetOfferJson put texts through Translate, so they give the words of the
 * language in force at the call. Menus and CsvDialog serve both sides through their `texts` flag:
 * false leaves ids and keys, true adds the words. No state is kept between calls.
 */
#include "web/pageprotocol.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "sim/runport.h"
#include "view/equationlayout.h"
#include "view/equations.h"
#include "view/interfacetexts.h"
#include "view/slicepacer.h"
#include "view/windowdesign.h"
#include "web/pagelayout.h"
#include "web/pagetexts.h"

namespace vlnoska {

// The DOM's -1 means that no button changed, as in a pointer move. These are button numbers, not
// the mask PageButtons takes, and the two disagree in order: the middle button is 1 here but 4 in
// the mask, the right one is 2 in both.
PointerButton PageButton(int domButton)
{
    switch (domButton) {
    case -1:
        return PointerButton::None;
    case 0:
        return PointerButton::Left;
    case 1:
        return PointerButton::Middle;
    case 2:
        return PointerButton::Right;
    default:
        return PointerButton::Other;
    }
}

// Keeps the three named bits and folds all others into the single Other bit. Example: 9 (left 1
// and a side button 8) gives Left and Other; 24 (two side buttons) gives Other alone.
unsigned PageButtons(int domButtons)
{
    // The DOM's first three bits are the cores' (left 1, right 2, middle 4).
    constexpr unsigned Named
        = ButtonBit(PointerButton::Left) | ButtonBit(PointerButton::Right) | ButtonBit(PointerButton::Middle);
    // A negative number counts as no buttons; cast as it is, it would set high bits and so report
    // Other.
    const unsigned bits = domButtons < 0 ? 0u : static_cast<unsigned>(domButtons);
    return (bits & Named) | ((bits & ~Named) != 0 ? ButtonBit(PointerButton::Other) : 0u);
}

// Gives a wheel delta of 120 a notch, positive when the wheel turns away from the user. The DOM's
// deltaY grows the other way, hence the minus. Example: 100 pixels, 3 lines or 1 page down each
// give -120.
int PageWheelDelta(double deltaY, int deltaMode)
{
    constexpr double Notch = 120;                     // eighths of a degree
    const double perUnit = deltaMode == 1 ? Notch / 3 // lines
        : deltaMode == 2                  ? Notch     // pages
                                          : Notch / 100;               // pixels (and any other mode)
    // Rounds to the nearest whole number, halves upward (1.5 gives 2, -1.5 gives -1). One pixel
    // down is -1.2 and gives -1; a move under about 0.4 pixel gives 0, and its remainder is not
    // carried over to the next event.
    const double delta = std::floor(-deltaY * perUnit + 0.5);
    // Written as a negated comparison so that NaN, for which every comparison is false, is caught
    // with the infinities. The bound also keeps the cast below within int's range, outside which
    // it is undefined.
    if (!(std::fabs(delta) < 1e9))
        return 0; // not a number a wheel gives
    return static_cast<int>(delta);
}

// The number is both the value under "fontRoles" and the index into "fonts" in PageConstantsJson,
// so the numbers must run from 0 without a gap. A role other than Title shares the label's number.
int PageFontRole(FontRole role)
{
    return role == FontRole::Title ? 0 : 1;
}

namespace {

using nlohmann::json;

// The equation panel's face in CSS: italic for the letters, upright for the
// signs, at the type's size in CSS pixels, the stand-in and the page's own
// serif faces after the face.
std::string EquationFace(bool italic)
{
    // CSS wants the style before the size and the families last. The quotes keep a family name
    // with spaces in one piece.
    return std::string(italic ? "italic " : "") + std::to_string(EquationTypePixels) + "px \""
        + std::string(EquationLayout::Family) + "\", \"" + std::string(EquationLayout::StandIn) + "\", Times, serif";
}

// What the page's equation panel draws: the lines as text (for a screen
// reader), its two faces, and every run it measures and draws where the
// module's layout (vlnoska_equation_layout) places it.
json EquationsJson()
{
    // Made an array from the start, so that an empty list is written as [] and not as null.
    json lines = json::array();
    for (const EquationLine& line : Equations())
        lines.push_back(EquationText(line));
    json runs = json::array();
    // Each run becomes the array [text, italic]. As runs is already an array, the braces add one
    // element and are not read as a key with its value.
    for (const EquationLayout::Run& run : EquationLayout::Runs())
        runs.push_back({run.text, run.italic});
    // The JSON library makes an object of a braced list when each element is a pair that begins
    // with a string, and an array otherwise. An entry of another shape would silently turn the
    // whole object into an array.
    return {{"lines", std::move(lines)},
            {"faces", {{"letter", EquationFace(true)}, {"sign", EquationFace(false)}}},
            {"runs", std::move(runs)}};
}

// A colour as [red, green, blue].
json Rgb(TColor colour)
{
    return {RedOf(colour), GreenOf(colour), BlueOf(colour)};
}

// EquationPanel leaves the switch for the last return, which so also answers for a value outside
// the enum. There is no default label, so that a compiler can warn of a kind not handled.
std::string_view KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Window:
        return "Window";
    case ControlKind::Panel:
        return "Panel";
    case ControlKind::Chart:
        return "Chart";
    case ControlKind::Image:
        return "Image";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::Label:
        return "Label";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::Button:
        return "Button";
    case ControlKind::CheckBox:
        return "CheckBox";
    case ControlKind::Memo:
        return "Memo";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::ValuesGrid:
        return "ValuesGrid";
    case ControlKind::StaticText:
        return "StaticText";
    case ControlKind::EquationPanel:
        break;
    }
    return "EquationPanel";
}

// Described uses "runs" and "spring" as its keys, and InterfaceJson writes the name for each
// control, "" for one without a description.
std::string_view DescriptionName(ControlDescription description)
{
    switch (description) {
    case ControlDescription::Runs:
        return "runs";
    case ControlDescription::Spring:
        return "spring";
    case ControlDescription::Equations:
        return "equations";
    case ControlDescription::None:
        break;
    }
    return "";
}

// What an entry needs to be live, as the page names it ("" nothing).
std::string_view NeedName(EntryNeed need)
{
    switch (need) {
    case EntryNeed::RunData:
        return "data";
    case EntryNeed::SpringPicture:
        return "springPicture";
    case EntryNeed::Nothing:
        break;
    }
    return "";
}

// A key as the page compares a keyboard event with it, and (with `texts`)
// as it names and shows it.
json Keys(const KeyChord& keys, bool texts)
{
    // An entry without a shortcut gets null, not an object with empty fields, so a reader must
    // test for null first.
    if (keys.Empty())
        return nullptr;
    // In a keyboard event the key depends on the user's layout and the code names the physical
    // key; both are given for the comparison.
    json out = {{"ctrl", keys.ctrl},
                {"shift", keys.shift},
                {"alt", keys.alt},
                {"key", keys.BrowserKey()},
                {"code", keys.BrowserCode()}};
    if (texts) {
        out["aria"] = keys.AriaText();
        out["shown"] = keys.ShownText();
    }
    return out;
}

// The menus; with `texts` their entries' texts and failures and their names
// in the user's language, else the key of each failure's page text.
json Menus(bool texts)
{
    json menus = json::array();
    for (const UiMenu& menu : InterfaceModel::Menus()) {
        json entries = json::array();
        for (const MenuEntry& entry : menu.entries) {
            json e = {{"id", entry.id},
                      {"keys", Keys(entry.keys, texts)},
                      {"separatorBefore", entry.separatorBefore},
                      {"checkable", entry.checkable},
                      {"needs", NeedName(entry.needs)}};
            // The entry's text has no key here because MenuMarkup already writes it into the page
            // with its data-text key. The failure's text is not in that markup, so its key must
            // come from here.
            if (texts) {
                e["text"] = Translate(entry.text);
                e["failure"] = Translate(entry.failure);
            } else {
                e["failureKey"] = EntryFailureKey(entry.id);
            }
            entries.push_back(std::move(e));
        }
        json openKeys = json::array();
        for (const KeyChord& keys : menu.openKeys)
            openKeys.push_back(Keys(keys, texts));
        json m = {
            {"id", menu.id}, {"owner", menu.owner}, {"openKeys", std::move(openKeys)}, {"entries", std::move(entries)}};
        if (texts) {
            // With no owner found the name is an empty string, so the field is there for each
            // menu; MenuMarkup leaves the aria-label out in that case.
            const UiControl* owner = InterfaceModel::Control(menu.owner);
            m["name"] = owner != nullptr ? InterfaceModel::AccessibleName(*owner) : std::string();
        }
        menus.push_back(std::move(m));
    }
    return menus;
}

// The CSV dialog's ids and values, and with `texts` its texts in the user's language.
json CsvDialog(bool texts)
{
    const ChoiceDialog& dialog = InterfaceModel::CsvDialog();
    // One shape for choices and buttons alike: id, value and, on request, the text.
    const auto part = [texts](std::string_view id, std::string_view value, const UiText& text) {
        json out = {{"id", id}, {"value", value}};
        if (texts)
            out["text"] = Translate(text);
        return out;
    };
    json choices = json::array();
    for (const DialogChoice& choice : dialog.choices)
        choices.push_back(part(choice.id, choice.value, choice.text));
    // "accept" and "cancel" must equal the value attributes that DialogMarkup gives the two
    // buttons: a form with method "dialog" closes its dialog with the pressed button's value as
    // the result.
    json out = {{"id", dialog.id},
                {"choices", std::move(choices)},
                {"accept", part(dialog.acceptId, "accept", dialog.accept)},
                {"cancel", part(dialog.cancelId, "cancel", dialog.cancel)}};
    if (texts) {
        out["title"] = Translate(dialog.title);
        out["question"] = Translate(dialog.question);
    }
    return out;
}

// The controls whose descriptions the window core gives (RunWindow::Describe:
// the runs, the spring), and the elements that hold them.
json Described()
{
    json described = json::object();
    for (const UiControl& control : InterfaceModel::MainWindow()) {
        const std::string_view what = DescriptionName(control.description);
        // The same two descriptions as in the markup's own Described, whose controls get a
        // description element in PageMarkup::Boxes; a kind added in one place only would leave an
        // id without its element. The equations are left out, as EquationPanelName reports their
        // control. Of two controls with one description, the later would replace the earlier.
        if (control.description == ControlDescription::Runs || control.description == ControlDescription::Spring)
            described[std::string(what)] = {{"control", control.name}, {"description", DescriptionId(control.name)}};
    }
    return described;
}

// The control that shows the equations.
std::string_view EquationPanelName()
{
    // The first match wins; without one the name is empty.
    for (const UiControl& control : InterfaceModel::MainWindow())
        if (control.description == ControlDescription::Equations)
            return control.name;
    return "";
}

// Keeps the model's order, which is the meaning of the list.
json TabChain()
{
    json chain = json::array();
    for (std::string_view name : InterfaceModel::TabChain())
        chain.push_back(name);
    return chain;
}

// A CSS font: bold, the size, the face, its stand-in and the generic family.
json Font(FontRole role)
{
    const FontFace face = ChartFontFace(role);
    const std::string css = std::string(face.bold ? "bold " : "") + std::to_string(face.pixelSize) + "px \""
        + std::string(face.family) + "\", " + std::string(face.standIn) + ", sans-serif";
    return {{"css", css},
            {"family", face.family},
            {"standIn", face.standIn},
            {"size", face.pixelSize},
            {"weight", face.bold ? "bold" : "normal"}};
}

} // namespace

// The numbers are cast from the enums themselves, so the page need not repeat them by hand. They
// are fixed when the page is built: after a change to an enum, page and module must be built again
// together.
std::string PageConstantsJson()
{
    const auto event = [](PageEvent e) { return static_cast<int>(e); };
    const auto phase = [](PointerPhase p) { return static_cast<int>(p); };
    const auto kind = [](PointerKind k) { return static_cast<int>(k); };
    const auto answer = [](PageAnswer a) { return static_cast<int>(a); };
    const auto metric = [](PageFontMetric m) { return static_cast<int>(m); };
    // Indexing a JSON array past its end grows it and fills the gap with null, so the names can be
    // set in any order and land at their enum's value. Example: setting place 2 of an empty array
    // gives [null, null, name]. A value without an entry below the highest one stays null;
    // runButtons works alike.
    json fields = json::array();
    fields[static_cast<std::size_t>(InputField::Mass)] = "Edit1";
    fields[static_cast<std::size_t>(InputField::Stiffness)] = "Edit2";
    fields[static_cast<std::size_t>(InputField::Displacement)] = "Edit4";
    json runButtons = json::array();
    runButtons[static_cast<std::size_t>(RunButton::Start)] = "Button1";
    runButtons[static_cast<std::size_t>(RunButton::Clear)] = "Button3";
    json fonts = json::array();
    // Placed by PageFontRole, so the page finds a font under the number that "fontRoles" gives:
    // the title at 0, the label at 1.
    for (const FontRole role : {FontRole::Title, FontRole::Label})
        fonts[static_cast<std::size_t>(PageFontRole(role))] = Font(role);
    const PrintPaper& paper = InterfaceModel::Paper;
    // The library's default object sorts its keys, so the order of the entries here does not reach
    // the output.
    const json constants = {
        // The chart's size before the page lays it out, CSS px.
        {"design", {{"chartWidth", WindowDesign::ChartWidth}, {"chartHeight", WindowDesign::ChartHeight}}},
        {"events",
         {{"None", event(PageEvent::None)},
          {"Start", event(PageEvent::Start)},
          {"Stop", event(PageEvent::Stop)},
          {"Clear", event(PageEvent::Clear)},
          {"SlowToggled", event(PageEvent::SlowToggled)}}},
        {"pointerPhases",
         {{"Down", phase(PointerPhase::Down)},
          {"Move", phase(PointerPhase::Move)},
          {"Up", phase(PointerPhase::Up)},
          {"Cancel", phase(PointerPhase::Cancel)},
          {"Wheel", phase(PointerPhase::Wheel)},
          {"DoubleClick", phase(PointerPhase::DoubleClick)}}},
        {"pointerKinds",
         {{"mouse", kind(PointerKind::Mouse)}, {"pen", kind(PointerKind::Pen)}, {"touch", kind(PointerKind::Touch)}}},
        {"pointerTargets",
         {{"Chart", static_cast<int>(PageTarget::Chart)}, {"Spring", static_cast<int>(PageTarget::Spring)}}},
        {"pointerAnswer",
         {{"Used", answer(PageAnswer::Used)},
          {"Menu", answer(PageAnswer::Menu)},
          {"PageMayPan", answer(PageAnswer::PageMayPan)},
          {"Deadline", answer(PageAnswer::Deadline)}}},
        {"fontRoles", {{"Title", PageFontRole(FontRole::Title)}, {"Label", PageFontRole(FontRole::Label)}}},
        {"fontMetrics", {{"Ascent", metric(PageFontMetric::Ascent)}, {"Height", metric(PageFontMetric::Height)}}},
        {"dataKinds",
         {{"Clipboard", static_cast<int>(PageData::Clipboard)},
          {"LocaleCsv", static_cast<int>(PageData::LocaleCsv)},
          {"PlainCsv", static_cast<int>(PageData::PlainCsv)}}},
        {"print",
         {{"paperWidthMm", paper.widthMm},
          {"paperHeightMm", paper.heightMm},
          {"marginMm", paper.marginMm},
          {"landscape", paper.landscape},
          {"areaWidth", PrintAreaWidth},
          {"areaHeight", PrintAreaHeight},
          {"pagePixelsPerInch", PagePixelsPerInch}}},
        {"fields", std::move(fields)},
        {"runButtons", std::move(runButtons)},
        {"clicks",
         {{"Button1", event(PageEvent::Start)},
          {"Button2", event(PageEvent::Stop)},
          {"Button3", event(PageEvent::Clear)},
          {"CheckBox1", event(PageEvent::SlowToggled)}}},
        {"slowMode", "CheckBox1"},
        {"described", Described()},
        {"equationPanel", EquationPanelName()},
        {"tabChain", TabChain()},
        {"fonts", std::move(fonts)},
        {"menus", Menus(false)},
        {"chartKeys",
         [] {
             // In the model's order: the page sends a key's place in it.
             json keys = json::array();
             for (const ChartKeyBinding& binding : InterfaceModel::ChartKeys())
                 keys.push_back(binding.keys.BrowserKey());
             return keys;
         }()},
        {"csvDialog", CsvDialog(false)},
        {"slices",
         {{"sliceMs", SlicePacer::SliceMs},
          {"progressAfterMs", SlicePacer::ProgressAfterMs},
          {"rowsPerLook", SlicePacer::RowsPerLook}}},
        {"files",
         {{"data", InterfaceModel::DataFileName},
          {"picture", InterfaceModel::PictureFileName},
          {"values", InterfaceModel::ValuesFileName}}},
        {"equations", EquationsJson()},
    };
    // dump throws on a string that is not valid UTF-8. While the page is being built, the
    // program's main catches that and ends with status 1.
    return constants.dump();
}

// Lists the main window's controls flat, the form itself among them, each with its parent's name,
// from which the tree can be rebuilt. The caption is the design's as it stands, while the
// accessible name comes through InterfaceModel.
std::string InterfaceJson()
{
    json controls = json::array();
    for (const UiControl& c : InterfaceModel::MainWindow())
        controls.push_back({{"name", c.name},
                            {"kind", KindName(c.kind)},
                            {"parent", c.parent},
                            {"left", c.box.left},
                            {"top", c.box.top},
                            {"width", c.box.width},
                            {"height", c.box.height},
                            {"caption", c.caption},
                            {"tabOrder", c.tabOrder},
                            {"enabled", c.enabled},
                            {"labelFor", c.labelFor},
                            {"accessibleName", InterfaceModel::AccessibleName(c)},
                            {"description", DescriptionName(c.description)}});
    // The tab chain and the file names are also in PageConstantsJson, under the same keys; keep
    // the two alike. Colours are number triples here, where the style sheet's properties have CSS
    // text.
    const json model = {
        {"controls", std::move(controls)},
        {"tabChain", TabChain()},
        {"menus", Menus(true)},
        {"csvDialog", CsvDialog(true)},
        {"files",
         {{"data", InterfaceModel::DataFileName},
          {"picture", InterfaceModel::PictureFileName},
          {"values", InterfaceModel::ValuesFileName}}},
        {"windowFont", {{"family", InterfaceModel::WindowFont.family}, {"size", InterfaceModel::WindowFont.pixelSize}}},
        {"faceColour", Rgb(InterfaceModel::FaceColour)},
        {"equationColours",
         {{"ink", Rgb(EquationLayout::Ink)},
          {"paper", Rgb(EquationLayout::Paper)},
          {"shadow", Rgb(EquationLayout::Shadow)}}},
        {"flowingText",
         {{"caption", PageLayout::CaptionTextSize},
          {"captionLine", PageLayout::CaptionLineHeight},
          {"touch", PageLayout::TouchTextSize},
          {"stackedLabel", PageLayout::StackedLabelSize}}}};
    return model.dump();
}

// The question and the first button's text arrive finished and are written unchanged, while the
// other two are translated here. The caller must therefore have made its texts in the language now
// in force, or the offer mixes two.
std::string SheetOfferJson(std::size_t every, const std::string& question, const std::string& everyButton)
{
    return json{{"every", every},
                {"question", question},
                {"everyButton", everyButton},
                {"allButton", Translate(Texts::AllRows)},
                {"cancel", Translate(Texts::Cancel)}}
        .dump();
}

} // namespace vlnoska
