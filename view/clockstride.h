#pragma once

// How many passes of a fast run's event pump go by between two looks at a
// shell's clock, for a shell whose clock costs far more than a step (the
// page's performance.now(), a call out of WebAssembly, took a quarter of a
// fast run's time on a phone when read at every step; every quarter of a
// millisecond costs nothing). After each look, the passes per millisecond
// since the look before set the next stride, so that the clock is read about
// every intervalMs whatever the processor's speed; a clock that reads the
// same as before (a coarse one: browsers round it to 0.1 ms or more) doubles
// it. A stride at most doubles from one look to the next, and lies between 1
// and MaxStride. Passes between two looks count as not due: a frame shows at
// most one stride late, about intervalMs.
//
// Example, intervalMs 0.25, a stride of 128: the 128 passes from a look at
// 10 ms to one at 10.2 ms make the next stride 160 (0.25 ms at 640 passes a
// millisecond); had the second look read 10 again, 256.
namespace vlnoska {

class ClockStride {
public:
    static constexpr int MaxStride = 1 << 16;

    // intervalMs: the time between two looks it aims at, ms; 0 (or less): a
    // look at every pass.
    explicit ClockStride(double intervalMs = 0) : intervalMs_(intervalMs) { }

    // A pass of a fast run: true when it looks at the clock (the first pass
    // after Restart does).
    bool Due() { return ++passes_ >= stride_; }
    // The clock as the pass that was due read it, ms.
    void Looked(double nowMs);
    // The clock read after what is no pass's own time (a turn of the shell's
    // event loop, the run's start), ms: the passes are counted from here,
    // the stride kept.
    void Restart(double nowMs);
    // A run begins: a look at every pass until the clock has been read twice.
    void Reset();

    int Stride() const { return stride_; }

private:
    double intervalMs_;
    int stride_ = 1;
    int passes_ = 0;    // since the last look
    double lastMs_ = 0; // ms, the last look's reading
    bool read_ = false; // lastMs_ is a reading
};

} // namespace vlnoska
