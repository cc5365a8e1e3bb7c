#pragma once

#include "platform/core/extended.h"

// The mechanical energy of the mass on the spring, E = ½·m·v² + ½·k·x², in J
// (m in kg, k in N/m, x in m, v in m/s), computed with a 64-bit significand
// and rounded to double once. With S = ½·(|m|·v² + |k|·x²) (which is |E|
// when m and k are positive) and u = 2^-53:
//   |Ẽ - E| <= u·|Ẽ| + 2^-60·S
// (the extended products and sum err by at most 3·2^-64·S).
//
// Example: m = 1, k = 1, x = 15, v = 0 gives E = 112.5 J exactly.
namespace vlnoska {

// Before its rounding to double.
Extended EnergyExtended(double m, double k, double x, double v);

// Rounded to double (infinite beyond the double range).
double Energy(double m, double k, double x, double v);

// The bound above on |Energy(...) - E|, J.
double EnergyBound(double m, double k, double x, double v);

} // namespace vlnoska
