#pragma once

#include <string>
#include <string_view>

#include "platform/core/extended.h"

// String-to-float conversion of the input fields.
//
// Grammar (only the space character counts as blank):
//   spaces [sign] (digits [sep [digits]] | sep [digits]) [(E|e) [sign] [digits]] spaces
// where sep is the decimal separator. An exponent letter without digits counts
// as exponent 0; exponent digits are read while the exponent is below 500 and a
// digit left over makes the text invalid. The value is the text's exact value
// correctly rounded to the extended format (64-bit significand), the same on
// every processor. Malformed texts, and values beyond the extended range,
// raise EConvertError carrying the whole text.
namespace vlnoska {

// Converts with an explicit decimal separator (one character, UTF-8 encoded).
Extended StrToFloat(std::string_view text, std::string_view decimalSeparator);

// The same conversion without long double, as StrToFloat computes it where
// Extended is SoftExtended or where the C++ library's long double conversion is
// not known to round correctly (MinGW-w64); every text gives the same value
// either way.
SoftExtended PortableStrToFloat(std::string_view text, std::string_view decimalSeparator);

// Converts with the current decimal separator (see DecimalSeparator()).
Extended StrToFloat(std::string_view text);

// The decimal separator of the user's regional settings, "." until set.
const std::string& DecimalSeparator();
// Replaces the decimal separator; an empty text restores ".".
void SetDecimalSeparator(std::string_view separator);

} // namespace vlnoska
