#include "web/pageprotocol.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "sim/runport.h"
#include "view/equations.h"
#include "view/springfigure.h"
#include "view/windowdesign.h"
#include "web/pagelayout.h"

namespace vlnoska {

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

unsigned PageButtons(int domButtons)
{
    // The DOM's first three bits are the cores' (left 1, right 2, middle 4).
    constexpr unsigned Named
        = ButtonBit(PointerButton::Left) | ButtonBit(PointerButton::Right) | ButtonBit(PointerButton::Middle);
    const unsigned bits = domButtons < 0 ? 0u : static_cast<unsigned>(domButtons);
    return (bits & Named) | ((bits & ~Named) != 0 ? ButtonBit(PointerButton::Other) : 0u);
}

int PageWheelDelta(double deltaY, int deltaMode)
{
    constexpr double Notch = 120;                     // eighths of a degree
    const double perUnit = deltaMode == 1 ? Notch / 3 // lines
        : deltaMode == 2                  ? Notch     // pages
                                          : Notch / 100;               // pixels (and any other mode)
    const double delta = std::floor(-deltaY * perUnit + 0.5);
    if (!(std::fabs(delta) < 1e9))
        return 0; // not a number a wheel gives
    return static_cast<int>(delta);
}

int PageFontRole(FontRole role)
{
    return role == FontRole::Title ? 0 : 1;
}

namespace {

using Names = std::initializer_list<std::pair<std::string_view, int>>;

// "name": {"a": 1, "b": 2}
std::string Object(std::string_view name, Names values)
{
    std::string out = "\"" + std::string(name) + "\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += (first ? "\"" : ", \"") + std::string(key) + "\": " + std::to_string(value);
        first = false;
    }
    return out + "}";
}

// "controls": {"GroupBox1": {"left": 8, "top": 0, "width": 193, "height": 681}, ...}
std::string ControlsJson()
{
    using namespace WindowDesign::Controls;
    const std::pair<std::string_view, WindowDesign::ControlBox> controls[] = {
        {"GroupBox1", GroupBox1}, {"Label1", Label1}, {"Label2", Label2},   {"Label4", Label4},   {"Edit1", Edit1},
        {"Edit2", Edit2},         {"Edit4", Edit4},   {"Button1", Button1}, {"Button2", Button2}, {"Button3", Button3},
        {"CheckBox1", CheckBox1}, {"Output", Output}, {"tlumene", tlumene}};
    std::string out = "\"controls\": {";
    for (const auto& [name, box] : controls)
        out += (out.back() == '{' ? "" : ", ")
            + Object(name, {{"left", box.left}, {"top", box.top}, {"width", box.width}, {"height", box.height}});
    return out + "}";
}

// "equations": [{"text": "F = −k·x", "pieces": [["Letter", "F"], ...]}, ...]
std::string EquationsJson()
{
    const auto kindName = [](EquationPiece::Kind kind) {
        switch (kind) {
        case EquationPiece::Kind::Letter:
            return "Letter";
        case EquationPiece::Kind::Operator:
            return "Operator";
        case EquationPiece::Kind::Sign:
            return "Sign";
        case EquationPiece::Kind::Fraction:
            break;
        }
        return "Fraction";
    };
    std::string out = "\"equations\": [";
    for (const EquationLine& line : Equations()) {
        out += (out.back() == '[' ? "" : ", ") + std::string("{\"text\": ") + JsonString(EquationText(line))
            + ", \"pieces\": [";
        bool first = true;
        for (const EquationPiece& piece : line) {
            out += (first ? "[" : ", [") + JsonString(kindName(piece.kind)) + ", " + JsonString(piece.text);
            if (piece.kind == EquationPiece::Kind::Fraction)
                out += ", " + JsonString(piece.denominator);
            out += "]";
            first = false;
        }
        out += "]}";
    }
    return out + "]";
}

} // namespace

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string PageConstantsJson()
{
    using namespace WindowDesign;
    const auto event = [](PageEvent e) { return static_cast<int>(e); };
    const auto phase = [](PointerPhase p) { return static_cast<int>(p); };
    const auto kind = [](PointerKind k) { return static_cast<int>(k); };
    const auto answer = [](PageAnswer a) { return static_cast<int>(a); };
    const auto metric = [](PageFontMetric m) { return static_cast<int>(m); };
    const std::string parts[] = {
        Object("design",
               {{"clientWidth", ClientWidth},
                {"clientHeight", ClientHeight},
                {"leftColumnWidth", LeftColumnWidth},
                {"columnHeight", ColumnHeight},
                {"chartLeft", ChartLeft},
                {"chartTop", ChartTop},
                {"chartWidth", ChartWidth},
                {"chartHeight", ChartHeight},
                {"imageLeft", ImageLeft},
                {"imageTop", ImageTop},
                {"imageWidth", ImageWidth},
                {"imageHeight", ImageHeight}}),
        // The flowing layouts' sizes, CSS px (the figure's in image pixels).
        Object("layout",
               {{"columnWidth", PageLayout::ColumnWidth},
                {"touchTarget", PageLayout::TouchTarget},
                {"gap", PageLayout::Gap},
                {"minStageHeight", PageLayout::MinStageHeight},
                {"figureLeft", FrameLeft - PageLayout::FigureMargin},
                {"figureWidth", FrameRight - FrameLeft + 2 * PageLayout::FigureMargin}}),
        Object("events",
               {{"None", event(PageEvent::None)},
                {"Start", event(PageEvent::Start)},
                {"Stop", event(PageEvent::Stop)},
                {"Clear", event(PageEvent::Clear)},
                {"SlowToggled", event(PageEvent::SlowToggled)}}),
        Object("pointerPhases",
               {{"Down", phase(PointerPhase::Down)},
                {"Move", phase(PointerPhase::Move)},
                {"Up", phase(PointerPhase::Up)},
                {"Cancel", phase(PointerPhase::Cancel)},
                {"Wheel", phase(PointerPhase::Wheel)},
                {"DoubleClick", phase(PointerPhase::DoubleClick)}}),
        Object("pointerKinds",
               {{"mouse", kind(PointerKind::Mouse)},
                {"pen", kind(PointerKind::Pen)},
                {"touch", kind(PointerKind::Touch)}}),
        Object("pointerTargets",
               {{"Chart", static_cast<int>(PageTarget::Chart)}, {"Spring", static_cast<int>(PageTarget::Spring)}}),
        Object("pointerAnswer",
               {{"Used", answer(PageAnswer::Used)},
                {"Menu", answer(PageAnswer::Menu)},
                {"PageMayPan", answer(PageAnswer::PageMayPan)},
                {"Deadline", answer(PageAnswer::Deadline)}}),
        Object("fontRoles", {{"Title", PageFontRole(FontRole::Title)}, {"Label", PageFontRole(FontRole::Label)}}),
        Object("fontMetrics", {{"Ascent", metric(PageFontMetric::Ascent)}, {"Height", metric(PageFontMetric::Height)}}),
        Object("inputFields",
               {{"Mass", static_cast<int>(InputField::Mass)},
                {"Stiffness", static_cast<int>(InputField::Stiffness)},
                {"Displacement", static_cast<int>(InputField::Displacement)}}),
        Object("dataKinds",
               {{"Clipboard", static_cast<int>(PageData::Clipboard)},
                {"LocaleCsv", static_cast<int>(PageData::LocaleCsv)},
                {"PlainCsv", static_cast<int>(PageData::PlainCsv)}}),
        Object("print",
               {{"paperWidthMm", PrintPaperWidthMm},
                {"paperHeightMm", PrintPaperHeightMm},
                {"marginMm", PrintMarginMm},
                {"areaWidth", PrintAreaWidth},
                {"areaHeight", PrintAreaHeight}}),
        Object("runButtons",
               {{"Start", static_cast<int>(RunButton::Start)}, {"Clear", static_cast<int>(RunButton::Clear)}}),
    };
    std::string json = "{";
    for (const std::string& part : parts)
        json += (json.size() > 1 ? ", " : "") + part;
    return json + ", " + ControlsJson() + ", " + EquationsJson() + "}";
}

} // namespace vlnoska
