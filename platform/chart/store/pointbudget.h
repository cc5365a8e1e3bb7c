#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/core/systemmemory.h"

// The memory budget of the chart's points. Every block of a point store is
// charged here before it is allocated and released when it is freed; a
// charge that would pass the budget is refused with EOutOfMemory and the store
// stays as it was. So a run left going ends with "Out of memory" in the
// error box, every trace kept, long before the system's out-of-memory killer
// would end the program and lose them all.
//
// The budget is the smaller of
//  - a share of the installed memory (a set limit in its place, for tests),
//  - what keeps the memory still available to the system (Linux
//    MemAvailable, Windows' available physical memory) above a safety margin,
//    where the system tells it.
namespace vlnoska {

class PointBudget {
public:
    // The points may hold a quarter of the installed memory. A classroom PC
    // runs the desktop, a browser and the projector's software beside this
    // program; a quarter leaves them the rest and still holds 2 GiB on an
    // 8 GiB PC: about 10^8 points (at ~18 bytes a point), about five minutes
    // of a fast run on the desktop (380,000 steps a second: soak-bench
    // long-work). In the page the installed memory is the 2 GiB a browser
    // lets WebAssembly grow to: 512 MiB, about 2.9 * 10^7 points, which a
    // fast run (1.5 * 10^6 steps a second) fills in about 20 s. A class stops
    // its runs long before that; a run forgotten on the projector ends with
    // the error box, its traces kept, not with the PC.
    static constexpr std::uint64_t ShareNumerator = 1;
    static constexpr std::uint64_t ShareDenominator = 4;
    // The memory available to the system must stay above 512 MiB, bytes.
    // Below a few hundred MiB Linux reclaims the page cache hard and the
    // desktop stalls, and then its out-of-memory killer ends the largest
    // process: this one, with every trace. 512 MiB also leaves room for the
    // chart's picture, the error box and a Clear to run.
    static constexpr std::uint64_t SafetyMarginBytes = std::uint64_t{512} << 20;
    // Where the installed memory is unknown: 1 GiB, bytes (a quarter of a
    // small 4 GiB machine).
    static constexpr std::uint64_t UnknownMemoryLimitBytes = std::uint64_t{1} << 30;
    // The available memory is asked again once the points have grown by this
    // much since the last answer (or since they last shrank below what they
    // held then), bytes: reading it costs tens of microseconds, and this is
    // one reading per ~2 * 10^5 points. A release never asks: the memory it
    // gives back only makes the last answer an underestimate.
    static constexpr std::uint64_t RereadBytes = std::uint64_t{4} << 20;

    using Query = SystemMemory (*)();

    // query: where the system's memory figures come from.
    explicit PointBudget(Query query = QuerySystemMemory);
    PointBudget(const PointBudget&) = delete;
    PointBudget& operator=(const PointBudget&) = delete;

    // The budget that every point store of the program charges.
    static PointBudget& Global();

    // Charges `bytes` that a store is about to allocate; throws EOutOfMemory,
    // charging nothing, when the points would then pass the budget.
    void Charge(std::size_t bytes);
    // Releases bytes that a store has freed.
    void Release(std::size_t bytes) noexcept;

    // Bytes charged and not released.
    std::uint64_t HeldBytes() const;
    // The limit the points may not pass, bytes, before the available-memory
    // margin: the set limit, or the share of the installed memory.
    std::uint64_t LimitBytes();
    // Sets a limit in place of the share of installed memory (0: the share
    // again). The safety margin still applies.
    void SetLimitBytes(std::uint64_t bytes);

private:
    std::uint64_t LimitLocked();
    void Read();

    const Query query_;
    mutable std::mutex mutex_;
    std::uint64_t held_ = 0;          // bytes
    std::uint64_t setLimit_ = 0;      // bytes; 0: none set
    std::uint64_t shareLimit_ = 0;    // bytes; 0: not yet asked
    SystemMemory reading_;            // the last answer of query_
    std::uint64_t heldAtReading_ = 0; // bytes held at the last answer, or fewer since a release
    bool haveReading_ = false;
};

} // namespace vlnoska
