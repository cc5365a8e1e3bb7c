#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/setupproblem.h"
#include "view/setupvalues.h"

// A link that carries a setup to the page, in its fragment (the part after
// "#", which a browser never sends to a server, so the link works from disk
// and offline too). Format 1, as this program writes it:
//
//   v=1&m=0.5&k=8&x=10&pomalu=0
//
// "v" is the format, always first; m [kg], k [N/m] and x [m] are numbers in
// the shortest digits that read back to the same double, with "." as the
// decimal separator whatever the language ("1e20", "-0.001", "5e-324"; an
// exponent without "+", which some programs read as a space); "pomalu" is 1
// when the check box is ticked, else 0. Every character is one that needs no
// %-escape in an address.
//
// Read back, the pieces may come in any order and each number may be any text
// a field reads with "." (ReadSetupNumber); a piece may be %-escaped, empty
// pieces are skipped, and m, k, x or pomalu may be left out (its field keeps
// what it holds). Anything else is a problem, and a setup with a problem is
// not used at all: a link opens either its own setup or none.
namespace vlnoska {

inline constexpr int SetupLinkFormat = 1;
// The longest setup a link's fragment may have, and its longest number, in
// bytes: a setup this program writes has under 100.
inline constexpr std::size_t MaxSetupFragment = 1024;
inline constexpr std::size_t MaxSetupNumber = 64;

// A number as a link writes it. Finite values only.
// Example: 0.5 -> "0.5"; 1e20 -> "1e20"; 0.15000000000000002 -> "0.15000000000000002".
std::string SetupLinkNumber(double value);

// The fragment of a setup, without "#". Example: {0.5, 8, 10, false} ->
// "v=1&m=0.5&k=8&x=10&pomalu=0".
std::string SetupFragment(const SetupValues& setup);

// The page's address with the setup as its fragment (a fragment the address
// had is replaced). Example: ("https://school.example/vlnoska/", setup) ->
// "https://school.example/vlnoska/#v=1&m=0.5&k=8&x=10&pomalu=0".
std::string SetupLink(std::string_view pageAddress, const SetupValues& setup);

// The address a page's link goes to: the page's own where it was served
// (http, https), else (a page opened from disk) the school's address the
// build was given, else its own file's.
std::string SetupLinkBase(std::string_view pageLocation, std::string_view schoolAddress);

// What a link's setup gave: the values it carries (those it leaves out are
// empty) and what could not be used. Use the values only when there are no
// problems.
struct SetupReading {
    std::optional<double> mass;         // kg
    std::optional<double> stiffness;    // N/m
    std::optional<double> displacement; // m
    std::optional<bool> slow;
    std::vector<SetupProblem> problems;
    bool carriesSetup = false; // false: there was no setup to read (an empty fragment)

    bool Usable() const { return carriesSetup && problems.empty(); }
};

// Reads a fragment (the part after "#", with or without the "#"). An empty
// fragment carries no setup and has no problem: the page opens as it is.
SetupReading ReadSetupFragment(std::string_view fragment);

// Reads a whole address (what the desktop is given): its fragment, or the
// problem NoSetup when it has none.
SetupReading ReadSetupAddress(std::string_view address);

// The texts of a setup's numbers as the fields show them: the shortest
// digits with the reader's decimal separator. Example: (0.5, ",") -> "0,5".
std::string SetupFieldText(double value, std::string_view decimalSeparator);

// The setup the fields hold, read as Start reads them (mass, stiffness,
// displacement, in that order, with the user's separator): a text Start would
// refuse raises the error Start raises (EConvertError, EOverflow).
SetupValues ReadFieldSetup(std::string_view mass, std::string_view stiffness, std::string_view displacement, bool slow,
                           std::string_view decimalSeparator);

} // namespace vlnoska
