#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills a translated text's places: "%1" .. "%9" stand for the arguments in
// order, so that a language may put them in another order than English.
// A place without an argument stays as it is.
//
// Example: WithArgs("Run %1, step %2", {"3", "120"}) -> "Run 3, step 120".
namespace vlnoska {

std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace vlnoska
