#pragma once

// The four inputs a shared setup carries: the numbers the fields' texts stand
// for and the "pomalu" check box.
namespace vlnoska {

struct SetupValues {
    double mass = 0.0;         // kg
    double stiffness = 0.0;    // N/m
    double displacement = 0.0; // m
    bool slow = false;         // "pomalu" ticked

    friend bool operator==(const SetupValues&, const SetupValues&) = default;
};

} // namespace vlnoska
