#pragma once

#include <string>
#include <string_view>

namespace vlnoska {

// The text the error box shows for an error message: the message with a full
// stop appended when it is not empty and its last character sorts after the
// full stop (code above 46); otherwise the message unchanged.
std::string ErrorBoxText(std::string_view message);

} // namespace vlnoska
