#include "platform/chart/store/pointbudget.h"

#include <algorithm>

#include "platform/core/errors.h"

namespace vlnoska {

PointBudget::PointBudget(Query query) : query_(query)
{
}

PointBudget& PointBudget::Global()
{
    // Never destroyed: a store in a static object may be freed after the
    // statics of this file.
    static PointBudget* const budget = new PointBudget();
    return *budget;
}

void PointBudget::Read()
{
    reading_ = query_();
    heldAtReading_ = held_;
    haveReading_ = true;
}

std::uint64_t PointBudget::LimitLocked()
{
    if (setLimit_ != 0)
        return setLimit_;
    if (shareLimit_ == 0) {
        if (!haveReading_)
            Read();
        const std::uint64_t physical = reading_.physicalBytes;
        shareLimit_ = physical == 0 ? UnknownMemoryLimitBytes : physical / ShareDenominator * ShareNumerator;
    }
    return shareLimit_;
}

void PointBudget::Charge(std::size_t bytes)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t after = held_ + bytes;
    if (after < held_ || after > LimitLocked())
        throw EOutOfMemory();
    // heldAtReading_ <= held_ <= after: Release lowers it with the points.
    if (!haveReading_ || after - heldAtReading_ >= RereadBytes)
        Read();
    if (reading_.availableKnown) {
        // What will be left: the last answer less what the points took since.
        const auto left = [&] {
            const std::uint64_t grown = after - heldAtReading_;
            return reading_.availableBytes > grown ? reading_.availableBytes - grown : 0;
        };
        if (left() < SafetyMarginBytes) {
            Read(); // other programs may have freed memory since the last answer
            if (reading_.availableKnown && left() < SafetyMarginBytes)
                throw EOutOfMemory();
        }
    }
    held_ = after;
}

void PointBudget::Release(std::size_t bytes) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    held_ = bytes > held_ ? 0 : held_ - bytes;
    // The points' growth is counted from here on, against the last answer,
    // which knew nothing of the memory given back since: an estimate on the
    // safe side, refreshed by the next reading, without asking the system at
    // a release (tens of microseconds for /proc/meminfo, as much as a
    // thousand appends).
    heldAtReading_ = std::min(heldAtReading_, held_);
}

std::uint64_t PointBudget::HeldBytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

std::uint64_t PointBudget::LimitBytes()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return LimitLocked();
}

void PointBudget::SetLimitBytes(std::uint64_t bytes)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    setLimit_ = bytes;
}

} // namespace vlnoska
