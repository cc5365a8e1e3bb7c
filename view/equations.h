#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The five update equations the simulation uses, as the equation panel of
// either shell sets them: pieces of a line, in UTF-8. Both shells draw them
// where EquationLayout places them, and read the same lines as text.
namespace vlnoska {

struct EquationPiece {
    enum class Kind {
        Letter,   // an italic letter or name: F, k, x, a, m, v, dt, t
        Operator, // a relation or binary operator, spaced: = or +
        Sign,     // an upright sign set solid: the unary minus, the product's dot
        Fraction, // a built-up fraction: `text` over `denominator`
    };
    Kind kind;
    std::string_view text;
    std::string_view denominator = {}; // Fraction only
};

using EquationLine = std::vector<EquationPiece>;

// F = −k.x, a = F/m (built up), v = v + a.dt, x = x + v.dt, t = t + dt.
const std::array<EquationLine, 5>& Equations();

// A line as plain text: operators spaced, the product's dot as "·", a
// fraction as "F/m". Example: the first line -> "F = −k·x".
std::string EquationText(const EquationLine& line);

} // namespace vlnoska
