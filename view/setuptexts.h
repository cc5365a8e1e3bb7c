#pragma once

#include <optional>
#include <string>

// What a shared setup puts into the window: the fields' texts as the user
// would type them (in the user's decimal separator) and the "pomalu" check
// box; what it leaves out keeps what the window shows.
namespace vlnoska {

struct SetupTexts {
    std::optional<std::string> mass;         // the mass field's text, kg
    std::optional<std::string> stiffness;    // the stiffness field's text, N/m
    std::optional<std::string> displacement; // the displacement field's text, m
    std::optional<bool> slow;                // "pomalu" ticked

    friend bool operator==(const SetupTexts&, const SetupTexts&) = default;
};

} // namespace vlnoska
