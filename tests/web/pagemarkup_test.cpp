#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "view/interfacemodel.h"
#include "web/pagemarkup.h"
#include "web/pageprotocol.h"
#include "web/pagetexts.h"

// The page's markup as the build writes it from the interface's model. The
// browser test holds the page the browser shows against the model; these
// hold what the writer puts into the markup, without a browser.
namespace vlnoska {
namespace {

std::size_t At(const std::string& markup, std::string_view id)
{
    return markup.find("id=\"" + std::string(id) + "\"");
}

// An attribute as the markup writes it: NAME="VALUE", and where it ends.
struct Attribute {
    std::string name;
    std::string value;
    std::size_t end = 0; // just past its closing quote
};

// Each attribute in `markup` whose name is one of `names`, in their order,
// with a value that is not empty. (No std::regex: GCC 12's sanitized builds
// warn inside libstdc++'s.)
std::vector<Attribute> AttributesNamed(const std::string& markup, std::initializer_list<std::string_view> names)
{
    std::vector<Attribute> found;
    for (std::size_t at = 0; (at = markup.find("=\"", at)) != std::string::npos; at += 2) {
        const std::size_t close = markup.find('"', at + 2);
        if (close == std::string::npos)
            break;
        for (std::string_view name : names)
            if (at >= name.size() && std::string_view(markup).substr(at - name.size(), name.size()) == name
                && close > at + 2) {
                found.push_back({std::string(name), markup.substr(at + 2, close - at - 2), close + 1});
                break;
            }
    }
    return found;
}

TEST(PageMarkup, EscapesWhatHtmlWouldRead)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Poč. výchylka x [m]", "Poč. výchylka x [m]"},
        {"a < b & c > \"d\" 'e'", "a &lt; b &amp; c &gt; &quot;d&quot; &#39;e&#39;"},
        {"</script>", "&lt;/script&gt;"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageMarkup::Escape(c.text), c.escaped) << c.text;
}

TEST(PageMarkup, EveryControlWithItsCaptionInTheTabOrder)
{
    const std::string window = PageMarkup::Window();
    for (const UiControl& c : InterfaceModel::MainWindow()) {
        SCOPED_TRACE(std::string(c.name));
        const std::size_t at = At(window, c.name);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(window.find("id=\"" + std::string(c.name) + "\"", at + 1), std::string::npos) << "twice";
        const std::string caption = PageMarkup::Escape(c.caption);
        switch (c.kind) {
        case ControlKind::Edit:
            EXPECT_NE(window.find("id=\"" + std::string(c.name) + "\" type=\"text\" value=\"" + caption + "\""),
                      std::string::npos);
            break;
        case ControlKind::Label:
            EXPECT_NE(window.find("id=\"" + std::string(c.name) + "\" for=\"" + std::string(c.labelFor) + "\">"
                                  + caption + "</label>"),
                      std::string::npos);
            break;
        case ControlKind::Button:
            EXPECT_NE(window.find("type=\"button\">" + caption + "</button>", at), std::string::npos);
            break;
        case ControlKind::GroupBox:
            EXPECT_NE(window.find("<legend>" + caption + "</legend>", at), std::string::npos);
            break;
        default:
            break;
        }
        if (!c.accessibleName.Empty()) {
            const std::string named = "aria-label=\"" + PageMarkup::Escape(InterfaceModel::AccessibleName(c)) + "\"";
            EXPECT_NE(window.substr(at, 300).find(named), std::string::npos) << named;
        }
        if (!c.enabled && c.kind != ControlKind::EquationPanel) {
            EXPECT_NE(window.find(" disabled", at), std::string::npos);
        }
    }
    // The browser's Tab follows the markup: the tab stops come in the model's order.
    const std::vector<std::string_view> chain = InterfaceModel::TabChain();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        EXPECT_LT(At(window, chain[i]), At(window, chain[i + 1])) << chain[i] << " before " << chain[i + 1];
    // A label just before the field it names.
    EXPECT_LT(At(window, "Label2"), At(window, "Edit2"));
    EXPECT_GT(At(window, "Label2"), At(window, "Edit1"));
}

// Another window's markup by the same rules: the tab stops in its tab
// order, a label before its field, a disabled control so.
TEST(PageMarkup, AnotherWindowByTheSameRules)
{
    static constexpr UiControl controls[] = {
        {ControlKind::Window, "Values", "", {0, 0, 400, 300}, "Values"},
        {ControlKind::Edit, "Edit1", "Values", {40, 4, 60, 21}, "0", 1},
        {ControlKind::Label, "Label1", "Values", {8, 8, 0, 13}, "n", -1, true, "Edit1"},
        {ControlKind::Button, "Button1", "Values", {8, 40, 75, 25}, "Copy", 0, false},
    };
    const std::string markup = PageMarkup::WindowOf(UiWindow{controls});
    EXPECT_TRUE(markup.starts_with("<main id=\"Values\" aria-label=\"Values\">")) << markup;
    EXPECT_LT(At(markup, "Button1"), At(markup, "Label1"));
    EXPECT_LT(At(markup, "Label1"), At(markup, "Edit1"));
    EXPECT_NE(markup.find("<button id=\"Button1\" type=\"button\" disabled>Copy</button>"), std::string::npos);
}

TEST(PageMarkup, EveryMarkedTextIsAPageTextInEnglish)
{
    const std::string markup = PageMarkup::Window() + PageMarkup::Boxes();
    std::set<std::string> keys;
    for (const PageText& text : PageTexts())
        EXPECT_TRUE(keys.insert(text.key).second) << "twice: " << text.key;
    int found = 0;
    for (const Attribute& marked : AttributesNamed(markup, {"data-text", "data-label"})) {
        ++found;
        const std::string& key = marked.value;
        EXPECT_EQ(keys.count(key), 1u) << key;
        // Its English text is already there, for a page whose script has not run.
        const std::string written = markup.substr(marked.end);
        const std::string text = PageMarkup::Escape(PageTextOf(key));
        if (marked.name == "data-text") {
            EXPECT_TRUE(written.starts_with(">" + text + "<")) << key;
        }
    }
    EXPECT_GT(found, 15);
}

TEST(PageMarkup, MenusAndTheCsvDialogAsTheModelHasThem)
{
    const std::string boxes = PageMarkup::Boxes();
    for (const UiMenu& menu : InterfaceModel::Menus()) {
        SCOPED_TRACE(std::string(menu.id));
        const std::size_t start = At(boxes, menu.id);
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = boxes.find("</div>\n</div>", start);
        const std::string shown = boxes.substr(start, end - start);
        // The entries in order, a separator before those the model says.
        std::string expected;
        for (const MenuEntry& entry : menu.entries)
            expected += std::string(entry.separatorBefore ? "|" : "") + std::string(entry.id) + " ";
        std::string written;
        // Each separator as "|", each entry as its action (right after its
        // role and tab index) and a space.
        const std::string acts = " tabindex=\"-1\" data-action=\"";
        for (const Attribute& role : AttributesNamed(shown, {"role"})) {
            if (role.value == "separator") {
                written += "|";
            } else if (role.value == "menuitem" || role.value == "menuitemcheckbox") {
                std::string action;
                if (shown.compare(role.end, acts.size(), acts) == 0) {
                    const std::size_t from = role.end + acts.size();
                    action = shown.substr(from, shown.find('"', from) - from);
                }
                written += action + " ";
            }
        }
        EXPECT_EQ(written, expected);
        for (const MenuEntry& entry : menu.entries)
            if (!entry.keys.Empty()) {
                EXPECT_NE(shown.find("aria-keyshortcuts=\"" + entry.keys.AriaText() + "\""), std::string::npos);
            }
    }
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    for (std::string_view id : {csv.id, csv.acceptId, csv.cancelId, csv.choices[0].id, csv.choices[1].id})
        EXPECT_NE(At(boxes, id), std::string::npos) << id;
    EXPECT_NE(boxes.find("name=\"csvKind\" value=\"locale\" checked"), std::string::npos);
}

TEST(PageMarkup, TheDesignsSizesAndFontAsCustomProperties)
{
    const std::string style = PageMarkup::Style();
    for (const UiControl& c : InterfaceModel::MainWindow()) {
        if (c.kind == ControlKind::Window)
            continue;
        std::string name(c.name);
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const auto& [side, value] : {std::pair{"left", c.box.left}, std::pair{"top", c.box.top},
                                          std::pair{"width", c.box.width}, std::pair{"height", c.box.height}})
            EXPECT_NE(style.find("--" + name + "-" + side + ": " + std::to_string(value) + "px;"), std::string::npos)
                << name << " " << side;
    }
    // The window's font and face colour, the equation panel's border and
    // colours, and
    // the flowing layouts' text: the captions and labels, what a finger
    // works, the stacked layout's labels, the menus for a finger.
    for (const char* part : {"--window-font: 11px \"Liberation Sans\", Arial, sans-serif;", "--button-width: 75px;",
                             "--button-height: 25px;", "--chart-width: 753px;", "--frame-top: 6px;",
                             "--face-colour: #f0f0f0;", "--equation-border: 2px;", "--equation-ink: #000000;",
                             "--equation-paper: #ffffff;", "--equation-shadow: #a0a0a0;", "--caption-text-size: 14px;",
                             "--caption-line-height: 17px;", "--touch-text-size: 16px;", "--stacked-label-size: 13px;",
                             "--touch-menu-text-size: 15px;", "--touch-menu-entry-height: 40px;"})
        EXPECT_NE(style.find(part), std::string::npos) << part;
}

TEST(PageMarkup, ColoursAsCssWritesThem)
{
    // Red in the colour's low byte, first in CSS's.
    const struct {
        TColor colour;
        const char* css;
    } cases[] = {
        {clRed, "#ff0000"},   {clGreen, "#008000"}, {clBlue, "#0000ff"},
        {clBlack, "#000000"}, {clWhite, "#ffffff"}, {0x0A0B0C, "#0c0b0a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageMarkup::CssColour(c.colour), c.css) << c.colour;
}

TEST(PageMarkup, TheTemplateGetsEachPartOnce)
{
    const std::string all = "@VLNOSKA_TITLE@ @VLNOSKA_STYLE@ @VLNOSKA_WINDOW@ @VLNOSKA_BOXES@ @VLNOSKA_CONSTANTS@ ";
    const std::string page = PageMarkup::Page(
        "<title>@VLNOSKA_TITLE@</title><style>@VLNOSKA_STYLE@</style>@VLNOSKA_WINDOW@@VLNOSKA_BOXES@"
        "<script type=\"application/json\">@VLNOSKA_CONSTANTS@</script><script>@VLNOSKA_SCRIPT@</script>",
        "const a = '@VLNOSKA_TITLE@';");
    EXPECT_TRUE(page.starts_with("<title>Vlnoska</title><style>:root {"));
    EXPECT_NE(page.find("<main id=\"Form1\""), std::string::npos);
    EXPECT_NE(page.find("<script type=\"application/json\">{\""), std::string::npos);
    EXPECT_TRUE(page.ends_with("<script>const a = '@VLNOSKA_TITLE@';</script>")) << "the script is not searched";
    EXPECT_THROW(
        PageMarkup::Page("@VLNOSKA_TITLE@ @VLNOSKA_STYLE@ @VLNOSKA_WINDOW@ @VLNOSKA_BOXES@ @VLNOSKA_SCRIPT@", ""),
        std::runtime_error)
        << "no place for the constants";
    EXPECT_THROW(PageMarkup::Page(all + "@VLNOSKA_TITLE@ @VLNOSKA_SCRIPT@", ""), std::runtime_error) << "twice";
    EXPECT_THROW(PageMarkup::Page(all + "@VLNOSKA_SCRIPT@", "x = '</script>';"), std::runtime_error);
    // The constants end no element early, and read as the same JSON.
    EXPECT_EQ(PageMarkup::Constants().find("</"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(PageMarkup::Constants()), nlohmann::json::parse(PageConstantsJson()));
}

} // namespace
} // namespace vlnoska
