#pragma once

#include <optional>
#include <string_view>

#include "view/setupproblem.h"

// One number of a shared setup, read as a field's text is read at Start: the
// program's conversion with the given decimal separator, stored as a double.
namespace vlnoska {

struct SetupNumber {
    std::optional<double> value; // the double Start computes with; empty when `problem` says why not
    std::optional<SetupProblem> problem;
};

// A number is usable when the conversion reads it and its value, stored as a
// double, is finite and is 0 only when the text means 0: what a field holds
// and a run can start from. A text the conversion refuses is NotANumber, or
// WrongSeparator where it would read with the other of "." and ",", or
// OutOfRange where it is a number's text whose exponent runs past what the
// conversion reads; a value beyond the doubles (1e400), or one so small that
// it is stored as 0 (1e-400), is OutOfRange.
// Example: (Mass, "0,5", ",") -> 0.5; (Mass, "0.5", ",") -> WrongSeparator ",".
SetupNumber ReadSetupNumber(SetupItem item, std::string_view text, std::string_view separator);

} // namespace vlnoska
