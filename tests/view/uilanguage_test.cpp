/*
 * Checks how the interface's language is picked, switched and applied to texts. ChooseLanguage
 * turns a list of wanted tags into a language that has a catalogue, SetLanguage makes one current,
 * and from then on Translate and LegendHeader answer in it; FillIn then puts values into a
 * pattern. The current language outlasts the call that set it, so a test that leaves English has
 * to return to it, through a ScopedLanguage or a closing SetLanguage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scopedlanguage.h"
#include "view/builtincatalogues.h"
#include "view/runlegend.h"
#include "view/uilanguage.h"
#include "view/uitext.h"

namespace vlnoska {

// English, Czech and a stub of German, built as the program's catalogues are
// (tests/view/CMakeLists.txt): a third language is its .ts file and its name.
std::span<const EmbeddedCatalogue> StubCatalogues();

namespace {

constexpr UiText NoRun = VLNOSKA_TEXT("Description", "No run");
// Translate replaces %n when it is given a count and leaves %1 and %2 standing for FillIn: a count
// of 1 gives "1 run: t = %1 s, x = %2 m" in English.
constexpr UiText RunsEndingAt = VLNOSKA_COUNTED_TEXT("Description", "%n runs, the newest: t = %1 s, x = %2 m");
constexpr UiText Displacement = VLNOSKA_TEXT("Description", "Displacement x = %1 m");

// The order of the wishes decides. A tag matches by its whole language part, whatever its case,
// region, encoding or modifier, so "cs_CZ.UTF-8@euro" gives cs while "csb-PL" does not. An empty
// list, or one without a match, ends at English.
TEST(ChooseLanguage, TheFirstLanguageAskedForThatTheProgramSpeaks)
{
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{}, "en"},
        {{"cs-CZ", "cs"}, "cs"},      // Qt's uiLanguages, and a browser's
        {{"cs_CZ.UTF-8"}, "cs"},      // LANG
        {{"cs_CZ.UTF-8@euro"}, "cs"}, // with a modifier
        {{"CS"}, "cs"},
        {{"de-DE", "de", "cs"}, "cs"}, // German is not spoken: the next one
        {{"en-GB", "cs"}, "en"},       // English asked for first
        {{"de-DE", "fr"}, "en"},       // none of them: English
        {{"C"}, "en"},
        {{"POSIX"}, "en"},
        {{"", "cs"}, "cs"},
        {{"csb-PL"}, "en"}, // Kashubian is not Czech
    };
    for (const auto& c : cases) {
        std::string asked;
        for (const std::string& tag : c.preferred)
            asked += tag + " ";
        EXPECT_EQ(ChooseLanguage(c.preferred), c.chosen) << asked;
    }
    EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"en", "cs"}));
}

TEST(SetLanguage, TranslatesWhatTheCatalogueHasAndLeavesTheRestEnglish)
{
    EXPECT_EQ(Language(), "en") << "a program starts in English";
    EXPECT_EQ(Translate(NoRun), "No run");
    EXPECT_EQ(Translate(RunsEndingAt, 1), "1 run: t = %1 s, x = %2 m") << "English has its plural forms";
    {
        const ScopedLanguage czech("cs");
        EXPECT_EQ(Language(), "cs");
        EXPECT_EQ(Translate(NoRun), "Žádný běh");
        // Czech has one form for 1, another for 2 to 4 and a third for larger whole numbers, so 22
        // takes the third.
        EXPECT_EQ(Translate(RunsEndingAt, 22), "22 běhů, poslední: t = %1 s, x = %2 m");
        EXPECT_EQ(Translate(VLNOSKA_TEXT("Description", "A text of no catalogue")), "A text of no catalogue");
        EXPECT_EQ(Translate(VLNOSKA_COUNTED_TEXT("Nowhere", "%n things, %n of them")), "%n things, %n of them")
            << "without a count, nothing to put in";
        EXPECT_EQ(Translate(VLNOSKA_COUNTED_TEXT("Nowhere", "%n things, %n of them"), 3), "3 things, 3 of them");
    }
    EXPECT_FALSE(SetLanguage("xx"));
    // Holds two things at once: the end of the block above brought English back, and the refused
    // "xx" left it in place.
    EXPECT_EQ(Language(), "en");
    EXPECT_EQ(Translate(RunsEndingAt, 2), "2 runs, the newest: t = %1 s, x = %2 m");
}

TEST(FillIn, PutsTheValuesInTheirPlacesInOnePass)
{
    const struct {
        const char* pattern;
        std::vector<std::string> values;
        const char* text;
    } cases[] = {
        {"Cannot save %1: %2", {"a.csv", "disk full"}, "Cannot save a.csv: disk full"},
        {"%2 before %1", {"one", "two"}, "two before one"}, // a translation's order
        {"%1 and %1", {"x"}, "x and x"},
        {"%1", {"%2"}, "%2"},           // a value's own placeholder stays
        {"%1 %2 %3", {"a"}, "a %2 %3"}, // placeholders without a value stay
        {"100 % and %", {"a"}, "100 % and %"},
        {"%10", {"a"}, "a0"}, // one digit: "%1" then "0"
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> views(c.values.begin(), c.values.end());
        std::string text;
        // A braced list has its length fixed where it is written, so each number of values needs a
        // call of its own. The default branch passes exactly two; a case with three values would
        // lose its third.
        switch (views.size()) {
        case 0:
            text = FillIn(c.pattern, {});
            break;
        case 1:
            text = FillIn(c.pattern, {views[0]});
            break;
        default:
            text = FillIn(c.pattern, {views[0], views[1]});
        }
        EXPECT_EQ(text, c.text) << c.pattern;
    }
}

TEST(ThirdLanguage, IsItsCatalogueAndItsName)
{
    const std::span<const EmbeddedCatalogue> stub = StubCatalogues();
    EXPECT_EQ(AvailableLanguages(stub), (std::vector<std::string>{"en", "cs", "de"}));
    EXPECT_EQ(ChooseLanguage(std::vector<std::string>{"de-AT", "en"}, stub), "de");
    ASSERT_TRUE(SetLanguage("de", stub));
    EXPECT_EQ(Translate(NoRun), "Kein Lauf");
    EXPECT_EQ(Translate(RunsEndingAt, 1), "1 Lauf: t = %1 s, x = %2 m");
    EXPECT_EQ(Translate(RunsEndingAt, 3), "3 Läufe, der letzte: t = %1 s, x = %2 m") << "German's two forms";
    EXPECT_EQ(Translate(Displacement), "Displacement x = %1 m") << "an unfinished translation stays English";
    // No ScopedLanguage guards this test, so English is put back by hand; otherwise German would
    // stay current for tests that run later in the same process.
    SetLanguage("en");
    EXPECT_EQ(Translate(NoRun), "No run");
}

TEST(PrintoutLanguage, TheLegendsHeadingsSpeakTheLanguageTheUnitsStay)
{
    EXPECT_EQ(LegendHeader(),
              (std::vector<std::string>{"Run", "m [kg]", "k [N/m]", "x0 [m]", "Steps", "last t [s]", "last x [m]"}));
    const ScopedLanguage czech("cs");
    EXPECT_EQ(
        LegendHeader(),
        (std::vector<std::string>{"Běh", "m [kg]", "k [N/m]", "x0 [m]", "Kroky", "poslední t [s]", "poslední x [m]"}));
}

} // namespace
} // namespace vlnoska
