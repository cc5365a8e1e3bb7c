/*
 * Writes a setup as a link's fragment and reads one back, using the program's own number
 * conversion in both directions. Writing goes from SetupLink through SetupFragment to
 * SetupLinkNumber, which tests the shortest digits by reading them back. Reading goes from
 * ReadSetupAddress to ReadSetupFragment, which gathers problems piece by piece instead of stopping
 * at the first, judges the format once the pieces have been seen, and last empties the values if a
 * problem remains. Nothing is kept between calls: what was read lives in the SetupReading
 * returned.
 */
#include "view/setuplink.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/errors.h"
#include "platform/core/extended.h"
#include "platform/core/shortestdecimal.h"
#include "platform/core/shortestdouble.h"
#include "platform/core/strtofloat.h"
#include "view/setupnumber.h"

namespace vlnoska {

namespace {

// Without "+" after the exponent letter: "1e+20" -> "1e20".
std::string WithoutPlus(std::string text)
{
    std::erase(text, '+');
    return text;
}

// Whether the program's own conversion reads `text` (with ".") back to
// exactly `value`, its sign included.
bool ReadsBackTo(const std::string& text, double value)
{
    // The item only labels a problem, which is dropped here, so Mass serves for every number.
    // Comparing bits keeps -0.0 apart from 0.0, which == would call equal.
    const SetupNumber read = ReadSetupNumber(SetupItem::Mass, text, ".");
    return read.value && std::bit_cast<std::uint64_t>(*read.value) == std::bit_cast<std::uint64_t>(value);
}

// 17 significant digits, which always read back to the same double, also
// through the conversion's extended precision; the C library may write its
// locale's decimal point, which becomes ".".
std::string SeventeenDigits(double value)
{
    char buffer[64];
    const int size = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string out;
    bool point = false;
    for (int i = 0; i < size; ++i) {
        const char c = buffer[i];
        // For a finite value, a byte that is none of these belongs to the decimal point, so a
        // two-byte point gives one "." and its second byte is dropped.
        if ((c >= '0' && c <= '9') || c == '-' || c == 'e' || c == '+') {
            out += c;
        } else if (!point) {
            out += '.'; // the locale's point, one or more bytes
            point = true;
        }
    }
    return WithoutPlus(out);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A piece's name or value with its %-escapes decoded; empty when an escape
// is broken ("%", "%4", "%zz").
std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must lie inside the text: "%41" has size 3 and gives 4 * 16 + 1 = 65, an
        // "A"; for "%4" the test 2 < 2 fails and -1 marks the escape as broken.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

void Add(SetupReading& reading, SetupProblem::Kind kind, std::string_view text, SetupItem item = SetupItem::Mass)
{
    reading.problems.push_back(SetupProblem{kind, item, std::string(text), std::string()});
}

// The format's number in a "v" piece: decimal digits only.
std::optional<int> Format(std::string_view text)
{
    // At most six digits keep the value at or below 999999, so the sum below cannot overflow an
    // int. A longer number counts as unreadable, not as a newer format.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string SetupLinkNumber(double value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    std::string text = WithoutPlus(ShortestDouble(value));
    // The program's conversion goes through extended precision, so the shortest digits may come
    // back as a neighbouring double; 17 digits then take their place.
    if (!ReadsBackTo(text, value))
        text = SeventeenDigits(value);
    return text;
}

std::string SetupFragment(const SetupValues& setup)
{
    return "v=" + std::to_string(SetupLinkFormat) + "&m=" + SetupLinkNumber(setup.mass)
        + "&k=" + SetupLinkNumber(setup.stiffness) + "&x=" + SetupLinkNumber(setup.displacement)
        + "&pomalu=" + (setup.slow ? "1" : "0");
}

std::string SetupLink(std::string_view pageAddress, const SetupValues& setup)
{
    // Without a "#", find gives npos and substr keeps the whole address, so that case needs no
    // branch.
    return std::string(pageAddress.substr(0, pageAddress.find('#'))) + "#" + SetupFragment(setup);
}

std::string SetupLinkBase(std::string_view pageLocation, std::string_view schoolAddress)
{
    const bool served = pageLocation.starts_with("http://") || pageLocation.starts_with("https://");
    if (served || schoolAddress.empty())
        return std::string(pageLocation.substr(0, pageLocation.find('#')));
    return std::string(schoolAddress.substr(0, schoolAddress.find('#')));
}

SetupReading ReadSetupFragment(std::string_view fragment)
{
    SetupReading reading;
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    if (fragment.empty())
        return reading;
    reading.carriesSetup = true;
    // Counted in bytes, still %-escaped and without the leading "#", before anything is split or
    // decoded.
    if (fragment.size() > MaxSetupFragment) {
        Add(reading, SetupProblem::Kind::LinkTooLong, {});
        return reading;
    }

    std::optional<int> format;
    bool formatSeen = false;
    // Either stores the number or records its problem, never both. The length limit applies to the
    // decoded text, before the conversion gets it.
    const auto number = [&reading](std::optional<double>& into, SetupItem item, const std::string& text) {
        if (text.size() > MaxSetupNumber) {
            Add(reading, SetupProblem::Kind::ValueTooLong, text, item);
            return;
        }
        SetupNumber read = ReadSetupNumber(item, text, ".");
        if (read.problem)
            reading.problems.push_back(std::move(*read.problem));
        else
            into = read.value;
    };

    std::vector<std::string> seen;
    // After the last piece start is size + 1, which ends the loop. A trailing "&" leaves start
    // equal to size, where substr may still begin and gives an empty piece.
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string_view piece = fragment.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        // Splitting comes before decoding, so an escaped "%3D" stays inside its name or value.
        // Only the first "=" splits: "m=1=2" gives m the text "1=2".
        const std::size_t equals = piece.find('=');
        const std::optional<std::string> name = Unescaped(piece.substr(0, equals));
        const std::optional<std::string> value
            = equals == std::string_view::npos ? std::nullopt : Unescaped(piece.substr(equals + 1));
        if (!name || !value || name->empty()) {
            Add(reading, SetupProblem::Kind::Malformed, piece);
            continue;
        }
        const bool known = *name == "v" || *name == "m" || *name == "k" || *name == "x" || *name == "pomalu";
        if (!known) {
            Add(reading, SetupProblem::Kind::UnknownName, *name);
            continue;
        }
        if (std::find(seen.begin(), seen.end(), *name) != seen.end()) {
            Add(reading, SetupProblem::Kind::GivenTwice, *name);
            continue;
        }
        // Noted before the value is read, so a second m is GivenTwice even where the first one's
        // number was refused.
        seen.push_back(*name);
        if (*name == "v") {
            // Set even when the number is unreadable: "v=abc" is then Malformed alone, without
            // NoVersion as well.
            formatSeen = true;
            format = Format(*value);
            if (!format || *format < 1)
                Add(reading, SetupProblem::Kind::Malformed, piece);
        } else if (*name == "m") {
            number(reading.mass, SetupItem::Mass, *value);
        } else if (*name == "k") {
            number(reading.stiffness, SetupItem::Stiffness, *value);
        } else if (*name == "x") {
            number(reading.displacement, SetupItem::Displacement, *value);
        } else if (*value == "0" || *value == "1") {
            reading.slow = *value == "1";
        } else {
            Add(reading, SetupProblem::Kind::NotZeroOrOne, *value, SetupItem::Slow);
        }
    }

    // A later format may mean other things by the same names: only its
    // number is read.
    if (format && *format > SetupLinkFormat) {
        // Example: "v=2&m=abc&z=1" ends with the single problem NewerVersion "2"; NotANumber and
        // UnknownName are dropped.
        reading.problems.clear();
        Add(reading, SetupProblem::Kind::NewerVersion, std::to_string(*format));
    } else if (!formatSeen) {
        reading.problems.insert(reading.problems.begin(),
                                SetupProblem{SetupProblem::Kind::NoVersion, SetupItem::Mass, {}, {}});
    }
    // A setup is used whole or not at all.
    if (!reading.problems.empty()) {
        // Example: in "v=1&m=2&k=abc" the mass was read as 2, yet it is emptied along with the
        // rest because k failed.
        reading.mass = reading.stiffness = reading.displacement = std::nullopt;
        reading.slow = std::nullopt;
    }
    return reading;
}

SetupReading ReadSetupAddress(std::string_view address)
{
    const std::size_t hash = address.find('#');
    if (hash == std::string_view::npos || hash + 1 == address.size()) {
        SetupReading reading;
        // Set together with the problem, so the reading counts as a setup that failed, not as an
        // absent one, which is what ReadSetupFragment reports for an empty fragment.
        reading.carriesSetup = true;
        Add(reading, SetupProblem::Kind::NoSetup, {});
        return reading;
    }
    return ReadSetupFragment(address.substr(hash + 1));
}

std::string SetupFieldText(double value, std::string_view decimalSeparator)
{
    std::string out;
    AppendShortestDecimal(out, value, decimalSeparator);
    return out;
}

SetupValues ReadFieldSetup(std::string_view mass, std::string_view stiffness, std::string_view displacement, bool slow,
                           std::string_view decimalSeparator)
{
    SetupValues setup;
    // One statement per field fixes the order of the conversions: with mass "abc" and stiffness
    // "xyz" the error raised is the mass's.
    setup.mass = StoreDouble(StrToFloat(mass, decimalSeparator));
    setup.stiffness = StoreDouble(StrToFloat(stiffness, decimalSeparator));
    setup.displacement = StoreDouble(StrToFloat(displacement, decimalSeparator));
    setup.slow = slow;
    return setup;
}

} // namespace vlnoska
