#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/builtincatalogues.h"
#include "view/catalogue.h"

// The catalogues as lrelease writes them, read without Qt. Qt's own reader
// gives the same translations for every text and count
// (tests/translations/catalogue_test.cpp); here: the program's catalogues,
// the plural rules, and bytes that are not a catalogue.
namespace vlnoska {
namespace {

std::span<const unsigned char> Builtin(std::string_view language)
{
    for (const EmbeddedCatalogue& catalogue : BuiltinCatalogues())
        if (catalogue.language == language)
            return catalogue.qm;
    ADD_FAILURE() << "no built-in catalogue " << language;
    return {};
}

// A .qm file made by hand: the magic number, then sections of a tag, a
// 32-bit big-endian length and the bytes.
class QmBuilder {
public:
    QmBuilder() : bytes_{0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd}
    {
    }
    QmBuilder& Section(std::uint8_t tag, const std::vector<std::uint8_t>& body)
    {
        bytes_.push_back(tag);
        Word(bytes_, static_cast<std::uint32_t>(body.size()));
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    static void Word(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // A field of a message: its tag, its length and its bytes.
    static void Field(std::vector<std::uint8_t>& out, std::uint8_t tag, const std::vector<std::uint8_t>& text)
    {
        out.push_back(tag);
        Word(out, static_cast<std::uint32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    static std::vector<std::uint8_t> Utf8(std::string_view text) { return {text.begin(), text.end()}; }
    // ASCII as UTF-16, big endian.
    static std::vector<std::uint8_t> Utf16(std::string_view text)
    {
        std::vector<std::uint8_t> out;
        for (char c : text) {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(c));
        }
        return out;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint8_t Messages = 0x69, Rules = 0x88;
constexpr std::uint8_t End = 1, Translation = 3, Source = 6, Context = 7, Comment = 8;

// One message: "Hello" in context "Menu" translated "Ahoj".
std::vector<std::uint8_t> HelloMessage()
{
    std::vector<std::uint8_t> m;
    QmBuilder::Field(m, Translation, QmBuilder::Utf16("Ahoj"));
    QmBuilder::Field(m, Comment, {});
    QmBuilder::Field(m, Source, QmBuilder::Utf8("Hello"));
    QmBuilder::Field(m, Context, QmBuilder::Utf8("Menu"));
    m.push_back(End);
    return m;
}

TEST(Catalogue, ReadsTheProgramsCatalogues)
{
    for (const EmbeddedCatalogue& embedded : BuiltinCatalogues()) {
        const std::optional<Catalogue> catalogue = Catalogue::Read(embedded.qm);
        ASSERT_TRUE(catalogue) << embedded.language;
        EXPECT_EQ(catalogue->Language(), embedded.language);
        EXPECT_GT(catalogue->Size(), 0u) << embedded.language;
    }
    const std::optional<Catalogue> czech = Catalogue::Read(Builtin("cs"));
    ASSERT_TRUE(czech);
    ASSERT_NE(czech->Find("Description", "No run"), nullptr);
    EXPECT_EQ(*czech->Find("Description", "No run"), "Žádný běh");
    EXPECT_EQ(czech->Find("Description", "No such text"), nullptr);
    EXPECT_EQ(czech->Find("No such context", "No run"), nullptr);
}

TEST(Catalogue, PluralFormsByTheLanguagesRule)
{
    const std::optional<Catalogue> czech = Catalogue::Read(Builtin("cs"));
    const std::optional<Catalogue> english = Catalogue::Read(Builtin("en"));
    ASSERT_TRUE(czech && english);
    const struct {
        int count;
        int czech;   // 1 běh | 2-4 běhy | běhů
        int english; // 1 run | runs
    } cases[] = {
        {0, 2, 1},    {1, 0, 0},    {2, 1, 1},  {3, 1, 1},   {4, 1, 1},   {5, 2, 1},
        {11, 2, 1},   {21, 2, 1},   {22, 2, 1}, {101, 2, 1}, {104, 2, 1}, {257, 2, 1},
        {1000, 2, 1}, {1001, 2, 1}, {-1, 0, 0}, {-3, 0, 0}, // a negative count takes the first form, as Qt's lookup
                                                            // gives it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(czech->PluralForm(c.count), c.czech) << c.count;
        EXPECT_EQ(english->PluralForm(c.count), c.english) << c.count;
    }
    const char* const context = "Description";
    const char* const runs = "%n runs, the newest without points";
    ASSERT_NE(czech->Find(context, runs, 5), nullptr);
    EXPECT_EQ(*czech->Find(context, runs, 5), "%n běhů, poslední bez bodů");
    EXPECT_EQ(*czech->Find(context, runs, 3), "%n běhy, poslední bez bodů");
    EXPECT_EQ(*english->Find(context, runs, 1), "%n run, without points");
}

TEST(Catalogue, ReadsAMessageWithItsFieldsInAnyOrder)
{
    std::vector<std::uint8_t> m;
    QmBuilder::Field(m, Context, QmBuilder::Utf8("Menu"));
    QmBuilder::Field(m, Source, QmBuilder::Utf8("Copy"));
    QmBuilder::Field(m, Translation, {0x00, 0x4b, 0x01, 0x61, 0xd8, 0x3d, 0xde, 0x00}); // "Kš😀"
    m.push_back(End);
    // A text told apart by a comment: the program's texts have none.
    QmBuilder::Field(m, Translation, QmBuilder::Utf16("Dvojka"));
    QmBuilder::Field(m, Comment, QmBuilder::Utf8("in the other menu"));
    QmBuilder::Field(m, Source, QmBuilder::Utf8("Two"));
    QmBuilder::Field(m, Context, QmBuilder::Utf8("Menu"));
    m.push_back(End);
    const std::vector<std::uint8_t> hello = HelloMessage();
    m.insert(m.end(), hello.begin(), hello.end());
    const std::optional<Catalogue> catalogue = Catalogue::Read(QmBuilder().Section(Messages, m).Bytes());
    ASSERT_TRUE(catalogue);
    ASSERT_NE(catalogue->Find("Menu", "Copy"), nullptr);
    EXPECT_EQ(*catalogue->Find("Menu", "Copy"), "Kš😀");
    EXPECT_EQ(catalogue->Find("Menu", "Two"), nullptr);
    ASSERT_NE(catalogue->Find("Menu", "Hello"), nullptr);
    EXPECT_EQ(*catalogue->Find("Menu", "Hello"), "Ahoj");
    EXPECT_EQ(catalogue->Size(), 2u);
    EXPECT_EQ(catalogue->PluralForm(7), 0) << "no rule: one form";
}

TEST(Catalogue, RefusesBytesThatAreNoCatalogue)
{
    std::vector<std::uint8_t> oddTranslation;
    QmBuilder::Field(oddTranslation, Translation, {0x00, 0x41, 0x00});
    oddTranslation.push_back(End);
    std::vector<std::uint8_t> unknownField = HelloMessage();
    unknownField.insert(unknownField.begin(), {0x42, 0, 0, 0, 0});
    std::vector<std::uint8_t> fieldPastEnd = HelloMessage();
    fieldPastEnd.resize(fieldPastEnd.size() - 3);
    std::vector<std::uint8_t> lengthPastEnd = HelloMessage();
    lengthPastEnd.pop_back();
    lengthPastEnd.insert(lengthPastEnd.end(), {Source, 0x7f, 0xff, 0xff, 0xff, 'x'});
    std::vector<std::uint8_t> wrongMagic = QmBuilder().Section(Messages, HelloMessage()).Bytes();
    wrongMagic[3] ^= 1;
    std::vector<std::uint8_t> sectionPastEnd = QmBuilder().Section(Messages, HelloMessage()).Bytes();
    sectionPastEnd.pop_back();

    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0x3c, 0xb8},
        wrongMagic,
        sectionPastEnd,
        QmBuilder().Section(Messages, oddTranslation).Bytes(),
        QmBuilder().Section(Messages, unknownField).Bytes(),
        QmBuilder().Section(Messages, fieldPastEnd).Bytes(),
        QmBuilder().Section(Messages, lengthPastEnd).Bytes(),
        // Plural rules: an operand missing, a separator at the end, an
        // unknown comparison, two ways to take the count apart at once.
        QmBuilder().Section(Rules, {0x01}).Bytes(),
        QmBuilder().Section(Rules, {0x04, 2}).Bytes(),
        QmBuilder().Section(Rules, {0x01, 1, 0xff}).Bytes(),
        QmBuilder().Section(Rules, {0x01, 1, 0xfd, 0xff, 0x01, 2}).Bytes(),
        QmBuilder().Section(Rules, {0x05, 1}).Bytes(),
        QmBuilder().Section(Rules, {0x31, 1}).Bytes(),
    };
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_FALSE(Catalogue::Read(damaged[i])) << "case " << i;
}

TEST(Catalogue, EveryCutOfARealCatalogueIsReadSafely)
{
    // Cut anywhere, a catalogue is refused or read with no more texts than
    // it has (a cut between two sections leaves a whole catalogue); never
    // read past its end (the asan stage runs this too).
    const std::span<const unsigned char> czech = Builtin("cs");
    const std::size_t whole = Catalogue::Read(czech)->Size();
    for (std::size_t size = 0; size < czech.size(); ++size) {
        const std::vector<unsigned char> cut(czech.begin(), czech.begin() + static_cast<std::ptrdiff_t>(size));
        const std::optional<Catalogue> catalogue = Catalogue::Read(cut);
        if (catalogue) {
            EXPECT_LE(catalogue->Size(), whole) << size;
        }
    }
}

TEST(Catalogue, PluralRulesOfOtherLanguagesAsLreleaseWritesThem)
{
    // Rules as lrelease 6.4 compiles them (read from its output): Polish
    // (1 | 2-4 but 12-14 | other), French (0-1 | other), Slovenian
    // (n % 100 == 1 | 2 | 3-4 | other).
    const struct {
        std::vector<std::uint8_t> rule;
        std::vector<std::pair<int, int>> counts; // count, form
    } cases[] = {
        {{0x01, 1, 0xff, 0x14, 2, 4, 0xfd, 0x2c, 10, 19},
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}, {0, 2}}},
        {{0x03, 1}, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {{0x21, 1, 0xff, 0x21, 2, 0xff, 0x24, 3, 4},
         {{1, 0}, {101, 0}, {2, 1}, {102, 1}, {3, 2}, {204, 2}, {5, 3}, {11, 3}, {0, 3}}},
    };
    for (const auto& c : cases) {
        const std::optional<Catalogue> catalogue = Catalogue::Read(QmBuilder().Section(Rules, c.rule).Bytes());
        ASSERT_TRUE(catalogue);
        for (const auto& [count, form] : c.counts)
            EXPECT_EQ(catalogue->PluralForm(count), form) << count;
    }
}

} // namespace
} // namespace vlnoska
