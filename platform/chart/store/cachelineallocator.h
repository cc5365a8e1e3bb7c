#pragma once

#include <cstddef>
#include <new>

#include "platform/chart/store/pointbudget.h"

// The allocator of the chart's point stores: a standard allocator that starts
// every block on a 64-byte cache line, so that a block of the chart's min/max
// index never straddles more lines than its size needs, and charges every
// block to the points' memory budget (PointBudget::Global), so that a block
// past the budget is refused with EOutOfMemory before it is allocated.
namespace vlnoska {

inline constexpr std::size_t CacheLineBytes = 64;

template <typename T>
struct CacheLineAllocator {
    using value_type = T;

    CacheLineAllocator() = default;
    template <typename U>
    explicit CacheLineAllocator(const CacheLineAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        PointBudget::Global().Charge(bytes);
        try {
            return static_cast<T*>(::operator new (bytes, std::align_val_t{CacheLineBytes}));
        } catch (...) {
            PointBudget::Global().Release(bytes);
            throw;
        }
    }

    // n: the count the block was allocated with.
    void deallocate(T* p, std::size_t n) noexcept
    {
        // Released first: n is computed from p's block by the caller.
        PointBudget::Global().Release(n * sizeof(T));
        ::operator delete (p, std::align_val_t{CacheLineBytes});
    }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vlnoska
