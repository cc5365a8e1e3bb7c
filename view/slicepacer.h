#pragma once

// How a shell paces a long copy or save on the window's thread: it works in
// slices of SliceMs between the window's frames, so that the window paints
// and takes clicks (Stop among them) between any two; while a run goes on,
// each slice is followed by a pause as long as the slice took, so that the
// run keeps half of the time; and a progress box with Cancel shows once the
// work has gone on for ProgressAfterMs.
//
// Example: a save of 4.7 M rows at ~1 M rows a second: slices of 16 ms, the
// progress box after half a second, done in about 5 s (10 s beside a run).
namespace vlnoska {

struct SlicePacer {
    static constexpr double SliceMs = 16;          // one slice's work, ms
    static constexpr double ProgressAfterMs = 500; // ms from the start
    // Rows a slice writes between two looks at the clock.
    static constexpr int RowsPerLook = 2048;

    // The pause before the next slice, ms, after one that took sliceMs.
    static constexpr double PauseMs(double sliceMs, bool runGoing) { return runGoing && sliceMs > 0 ? sliceMs : 0; }
    // Whether the progress box shows, `elapsedMs` after the start of work
    // not yet done.
    static constexpr bool ShowsProgress(double elapsedMs) { return elapsedMs >= ProgressAfterMs; }
    // Whether a saved file of `bytes` goes to the disk off the window's
    // thread: its flush would hold the window too long (a 235 MB file's took
    // 351 ms here, soak-bench long-work); a small one is put in place at once.
    static constexpr long long CommitAsideBytes = 8 << 20;
    static constexpr bool CommitsAside(long long bytes) { return bytes > CommitAsideBytes; }
};

} // namespace vlnoska
