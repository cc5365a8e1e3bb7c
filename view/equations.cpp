/*
 * Holds the equations as one shared table of typed pieces and turns a line into plain text by
 * walking its pieces in order, the kind of each piece deciding its spacing.
 */
#include "view/equations.h"

namespace vlnoska {

const std::array<EquationLine, 5>& Equations()
{
    using Kind = EquationPiece::Kind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the pieces' views point at string literals, which live as long.
    static const std::array<EquationLine, 5> lines{{
        {{Kind::Letter, "F"},
         {Kind::Operator, "="},
         {Kind::Sign, "\u2212"},
         {Kind::Letter, "k"},
         {Kind::Sign, "."},
         {Kind::Letter, "x"}},
        {{Kind::Letter, "a"}, {Kind::Operator, "="}, {Kind::Fraction, "F", "m"}},
        {{Kind::Letter, "v"},
         {Kind::Operator, "="},
         {Kind::Letter, "v"},
         {Kind::Operator, "+"},
         {Kind::Letter, "a"},
         {Kind::Sign, "."},
         {Kind::Letter, "dt"}},
        {{Kind::Letter, "x"},
         {Kind::Operator, "="},
         {Kind::Letter, "x"},
         {Kind::Operator, "+"},
         {Kind::Letter, "v"},
         {Kind::Sign, "."},
         {Kind::Letter, "dt"}},
        {{Kind::Letter, "t"}, {Kind::Operator, "="}, {Kind::Letter, "t"}, {Kind::Operator, "+"}, {Kind::Letter, "dt"}},
    }};
    return lines;
}

std::string EquationText(const EquationLine& line)
{
    std::string text;
    for (const EquationPiece& piece : line) {
        switch (piece.kind) {
        case EquationPiece::Kind::Operator:
            text += " " + std::string(piece.text) + " ";
            break;
        case EquationPiece::Kind::Sign:
            // The table keeps the product's dot as an ASCII full stop, which is swapped only here;
            // the minus passes unchanged. No spaces are added, so "a", ".", "dt" gives "a·dt".
            text += piece.text == "." ? "\u00B7" : std::string(piece.text);
            break;
        case EquationPiece::Kind::Fraction:
            text += std::string(piece.text) + "/" + std::string(piece.denominator);
            break;
        case EquationPiece::Kind::Letter:
            text += piece.text;
            break;
        }
    }
    return text;
}

} // namespace vlnoska
