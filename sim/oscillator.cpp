#include "sim/oscillator.h"

#include "platform/core/extended.h"

namespace vlnoska {

void InitOscillator(OscillatorState& state, double m, double k, double x)
{
    state.m = m;
    state.k = k;
    state.x = x;
    state.t = 0;
    state.v = 0;
    state.dt = TimeStep;
}

// Every field is finite (no update ever stores an infinity or a NaN), so the
// only faults a step can meet are a zero divisor in update 2 and a result that
// leaves the double range when it is stored. Checking for exactly those is
// equivalent to reading the floating-point exception flags, and leaves the
// floating-point environment untouched.
void StepOscillator(OscillatorState& s)
{
    // Each line is one update: the operands widen to extended, every
    // operation rounds to a 64-bit significand, the store rounds to double.
    s.F = StoreDouble(-static_cast<Extended>(s.k) * static_cast<Extended>(s.x));

    if (s.m == 0) {
        if (s.F == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    s.a = StoreDouble(static_cast<Extended>(s.F) / static_cast<Extended>(s.m));

    s.v = StoreDouble(static_cast<Extended>(s.a) * static_cast<Extended>(s.dt) + static_cast<Extended>(s.v));
    s.x = StoreDouble(static_cast<Extended>(s.v) * static_cast<Extended>(s.dt) + static_cast<Extended>(s.x));
    s.t = StoreDouble(static_cast<Extended>(s.t) + static_cast<Extended>(s.dt));
}

} // namespace vlnoska
