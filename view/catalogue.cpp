/*
 * Turns the bytes of a compiled translation catalogue into a map from context and source text to
 * UTF-8 plural forms, and answers lookups from that map. Read checks the magic number, walks the
 * sections, checks the plural rule and only then decodes the message records; a failed check gives
 * no catalogue rather than a partial one. Both Find overloads go through Forms, and the one with a
 * count picks its form by PluralForm. PluralForm and Holds index the rule's bytes without bounds
 * checks, so they depend on ValidRule having accepted the rule in Read.
 */
#include "view/catalogue.h"

#include <algorithm>
#include <array>

namespace vlnoska {

namespace {

constexpr std::array<std::uint8_t, 16> Magic
    = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};

// The sections' tags.
constexpr std::uint8_t MessagesSection = 0x69;
constexpr std::uint8_t NumerusRulesSection = 0x88;
constexpr std::uint8_t LanguageSection = 0xa7;

// The fields of a message.
constexpr std::uint8_t EndTag = 1;
constexpr std::uint8_t TranslationTag = 3;
constexpr std::uint8_t SourceTextTag = 6;
constexpr std::uint8_t ContextTag = 7;
constexpr std::uint8_t CommentTag = 8;

// A field's length that stands for a null text.
constexpr std::uint32_t NullLength = 0xffffffff;

// The plural rule's program: comparisons of the count (or of its last digit,
// its last two digits, or its leading group of three digits) with one or two
// operand bytes, joined by "and" (binding first) and "or"; rules end at
// NewRule. The first rule that holds gives the form's number; when none does,
// the form after the last rule's.
constexpr std::uint8_t Equal = 0x01;
constexpr std::uint8_t Less = 0x02;
constexpr std::uint8_t LessOrEqual = 0x03;
constexpr std::uint8_t Between = 0x04;
// The low three bits hold the comparison and the flags below are added to it: 0x14, LastDigit with
// Between, tests whether the count's last digit lies between two operands.
constexpr std::uint8_t OperatorMask = 0x07;
constexpr std::uint8_t Not = 0x08;
constexpr std::uint8_t LastDigit = 0x10;
constexpr std::uint8_t LastTwoDigits = 0x20;
constexpr std::uint8_t LeadingGroup = 0x40;
constexpr std::uint8_t And = 0xfd;
constexpr std::uint8_t Or = 0xfe;
constexpr std::uint8_t NewRule = 0xff;

// Reads big-endian numbers and byte runs, never past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }

    bool AtEnd() const { return at_ == bytes_.size(); }
    bool Byte(std::uint8_t& value)
    {
        if (AtEnd())
            return false;
        value = bytes_[at_++];
        return true;
    }
    bool Word(std::uint32_t& value)
    {
        if (bytes_.size() - at_ < 4)
            return false;
        value = 0;
        // The most significant byte comes first: 00 00 01 02 gives 258.
        for (int i = 0; i < 4; ++i)
            value = value << 8 | bytes_[at_++];
        return true;
    }
    bool Run(std::size_t length, std::span<const std::uint8_t>& run)
    {
        // Comparing the length with what is left, instead of adding it to at_, keeps a huge length
        // from wrapping round where std::size_t has 32 bits. The run handed out is a view of the
        // same bytes, not a copy.
        if (bytes_.size() - at_ < length)
            return false;
        run = bytes_.subspan(at_, length);
        at_ += length;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The first byte's high bits tell the sequence's length, and each byte after it carries six bits
// of the code point. Example: U+011B takes the second branch and becomes c4 9b.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// UTF-16, big endian, an even number of bytes, as UTF-8; a lone surrogate
// becomes U+FFFD.
std::string Utf8FromUtf16(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unit = [&bytes](std::size_t i) { return static_cast<char32_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]); };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        // The test for a following unit comes before unit(i + 1) is read, so a high surrogate at
        // the very end falls through to the replacement character.
        if (u >= 0xd800 && u < 0xdc00 && i + 1 < units && unit(i + 1) >= 0xdc00 && unit(i + 1) < 0xe000) {
            // Example: d83d de00 gives 0x10000 + 0xf400 + 0x200 = U+1F600. The extra step of i
            // passes over the pair's second half.
            AppendUtf8(out, 0x10000 + ((u - 0xd800) << 10) + (unit(i + 1) - 0xdc00));
            ++i;
        } else if (u >= 0xd800 && u < 0xe000) {
            AppendUtf8(out, 0xfffd);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// Whether `rule` is a well-formed plural rule: comparisons with their
// operands, separated by And, Or or NewRule, neither empty nor ending in a
// separator.
bool ValidRule(std::span<const std::uint8_t> rule)
{
    std::size_t i = 0;
    if (rule.empty())
        return true;
    for (;;) {
        // Reached only after a separator, since an empty rule has returned above: 01 01 ff fails
        // here because no comparison follows its NewRule.
        if (i == rule.size())
            return false;
        const std::uint8_t code = rule[i++];
        const std::uint8_t op = code & OperatorMask;
        if (code >= And || op < Equal || op > Between)
            return false;
        const int ways = (code & LastDigit ? 1 : 0) + (code & LastTwoDigits ? 1 : 0) + (code & LeadingGroup ? 1 : 0);
        if (ways > 1)
            return false; // at most one way to take the count apart
        const std::size_t operands = op == Between ? 2 : 1;
        if (rule.size() - i < operands)
            return false;
        i += operands;
        if (i == rule.size())
            return true;
        if (rule[i] != And && rule[i] != Or && rule[i] != NewRule)
            return false;
        ++i;
    }
}

// Evaluates the one comparison at i and leaves i just past its operands, whatever the result, so
// that the caller finds a separator or the rule's end there.
bool Holds(std::span<const std::uint8_t> rule, std::size_t& i, int count)
{
    const std::uint8_t code = rule[i++];
    int left = count;
    if (code & LastDigit) {
        left %= 10;
    } else if (code & LastTwoDigits) {
        left %= 100;
    } else if (code & LeadingGroup) {
        // Drops groups of three digits from the right: 1234567 becomes 1234, then 1.
        while (left >= 1000)
            left /= 1000;
    }
    bool truth = false;
    const int right = rule[i++];
    switch (code & OperatorMask) {
    case Equal:
        truth = left == right;
        break;
    case Less:
        truth = left < right;
        break;
    case LessOrEqual:
        truth = left <= right;
        break;
    case Between: {
        const int top = rule[i++];
        truth = left >= right && left <= top;
        break;
    }
    }
    return (code & Not) ? !truth : truth;
}

} // namespace

std::optional<Catalogue> Catalogue::Read(std::span<const unsigned char> qm)
{
    if (qm.size() < Magic.size() || !std::equal(Magic.begin(), Magic.end(), qm.begin()))
        return std::nullopt;
    Catalogue catalogue;
    Reader sections(qm.subspan(Magic.size()));
    // The messages are only noted here and decoded after the loop, so the sections may come in any
    // order; of a repeated section the last one counts.
    std::span<const std::uint8_t> messages;
    while (!sections.AtEnd()) {
        std::uint8_t tag = 0;
        std::uint32_t length = 0;
        std::span<const std::uint8_t> body;
        if (!sections.Byte(tag) || !sections.Word(length) || !sections.Run(length, body))
            return std::nullopt;
        if (tag == MessagesSection)
            messages = body;
        else if (tag == NumerusRulesSection)
            catalogue.pluralRule_.assign(body.begin(), body.end());
        else if (tag == LanguageSection)
            catalogue.language_.assign(body.begin(), body.end());
    }
    // Has to come before the catalogue is handed out, because PluralForm trusts the rule's shape.
    // A catalogue without a rule passes, as an empty rule is valid.
    if (!ValidRule(catalogue.pluralRule_))
        return std::nullopt;

    Reader fields(messages);
    // The record being gathered: its fields fill these until EndTag stores or drops it.
    // Translations are appended in file order, and a form's position is the number PluralForm
    // gives.
    std::vector<std::string> forms;
    std::string source, context;
    bool commented = false;
    while (!fields.AtEnd()) {
        std::uint8_t tag = 0;
        if (!fields.Byte(tag))
            return std::nullopt;
        if (tag == EndTag) {
            // A text with a comment is told apart from others by it; the
            // program's texts have none.
            if (!commented && !forms.empty())
                catalogue.messages_.insert_or_assign(context + '\x04' + source, std::move(forms));
            // The forms may just have been moved from, which leaves a vector's contents
            // unspecified; clearing makes it empty again for the next record.
            forms.clear();
            source.clear();
            context.clear();
            commented = false;
            continue;
        }
        std::uint32_t length = 0;
        std::span<const std::uint8_t> text;
        if (!fields.Word(length))
            return std::nullopt;
        // A null text has no bytes after its length, so nothing is read and the text stays empty.
        if (length != NullLength && !fields.Run(length, text))
            return std::nullopt;
        switch (tag) {
        case TranslationTag:
            if (text.size() % 2 != 0)
                return std::nullopt;
            forms.push_back(Utf8FromUtf16(text));
            break;
        case SourceTextTag:
            source.assign(text.begin(), text.end());
            break;
        case ContextTag:
            context.assign(text.begin(), text.end());
            break;
        case CommentTag:
            commented = !text.empty();
            break;
        default:
            return std::nullopt;
        }
    }
    return catalogue;
}

// Builds the same key that Read stored, with the separator keeping "ab" + "c" apart from "a" +
// "bc". The pointer returned refers into the catalogue's own map.
const std::vector<std::string>* Catalogue::Forms(std::string_view context, std::string_view source) const
{
    std::string key;
    key.reserve(context.size() + 1 + source.size());
    key.append(context).append(1, '\x04').append(source);
    const auto found = messages_.find(key);
    return found == messages_.end() ? nullptr : &found->second;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view source) const
{
    const std::vector<std::string>* forms = Forms(context, source);
    // Taking the front needs no check: Read stores no entry without at least one form.
    return forms == nullptr ? nullptr : &forms->front();
}

const std::string* Catalogue::Find(std::string_view context, std::string_view source, int count) const
{
    const std::vector<std::string>* forms = Forms(context, source);
    if (forms == nullptr)
        return nullptr;
    const auto form = static_cast<std::size_t>(PluralForm(count));
    return form < forms->size() ? &(*forms)[form] : nullptr;
}

// Walks the rule with three nested loops: comparisons joined by And, those groups joined by Or,
// and the rules split by NewRule. Example: the rule 01 01 ff 04 02 04 with a count of 5 fails
// "equals 1", then "between 2 and 4", and so gives form 2.
int Catalogue::PluralForm(int count) const
{
    // A negative count takes the first form, as Qt's own lookup gives it.
    if (pluralRule_.empty() || count < 0)
        return 0;
    const std::span<const std::uint8_t> rule(pluralRule_);
    int form = 0;
    std::size_t i = 0;
    for (;;) {
        bool any = false;
        for (;;) {
            bool all = true;
            for (;;) {
                // Holds must stand on the left of &&: it has to run even when the group has
                // already failed, or i would not move past the comparison.
                all = Holds(rule, i, count) && all;
                if (i == rule.size() || rule[i] != And)
                    break;
                ++i;
            }
            any = any || all;
            if (i == rule.size() || rule[i] != Or)
                break;
            ++i;
        }
        if (any)
            return form;
        ++form;
        if (i == rule.size())
            return form;
        ++i; // NewRule
    }
}

} // namespace vlnoska
