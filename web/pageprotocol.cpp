#include "web/pageprotocol.h"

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

PointerButton ButtonOf(int pageButton)
{
    switch (pageButton) {
    case 0:
        return PointerButton::None;
    case 1:
        return PointerButton::Left;
    case 2:
        return PointerButton::Right;
    case 3:
        return PointerButton::Middle;
    default:
        return PointerButton::Other;
    }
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
    const auto kind = [](PagePointer p) { return static_cast<int>(p); };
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
        Object("pointerKinds",
               {{"Press", kind(PagePointer::Press)},
                {"Move", kind(PagePointer::Move)},
                {"Release", kind(PagePointer::Release)},
                {"DoubleClick", kind(PagePointer::DoubleClick)},
                {"Wheel", kind(PagePointer::Wheel)}}),
        Object("buttons", {{"None", 0}, {"Left", 1}, {"Right", 2}, {"Middle", 3}, {"Other", 4}}),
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
        Object("pointer",
               {{"mouseClickDistance", PageMouseClickDistance},
                {"touchClickDistance", PageTouchClickDistance},
                {"longPressMs", PageLongPressMs}}),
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
