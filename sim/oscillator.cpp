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
template <class E>
void StepWith(OscillatorState& s)
{
    // Each line is one update: the operands widen to extended, every
    // operation rounds to a 64-bit significand, the store rounds to double.
    s.F = StoreDouble(-static_cast<E>(s.k) * static_cast<E>(s.x));

    if (s.m == 0) {
        if (s.F == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    s.a = StoreDouble(static_cast<E>(s.F) / static_cast<E>(s.m));

    s.v = StoreDouble(static_cast<E>(s.a) * static_cast<E>(s.dt) + static_cast<E>(s.v));
    s.x = StoreDouble(static_cast<E>(s.v) * static_cast<E>(s.dt) + static_cast<E>(s.x));
    s.t = StoreDouble(static_cast<E>(s.t) + static_cast<E>(s.dt));
}

template void StepWith<Extended>(OscillatorState& s);
#ifdef VLNOSKA_NATIVE_EXTENDED
template void StepWith<SoftExtended>(OscillatorState& s);
#endif

void StepOscillator(OscillatorState& s)
{
    StepWith<Extended>(s);
}

} // namespace vlnoska
