#pragma once

#include <cstddef>
#include <new>

#include "platform/largeblock.h"

// A standard allocator that starts every block on a 64-byte cache line, so
// that a block of the chart's min/max index never straddles more lines than
// its size needs. Blocks of LargeBlockBytes and more come from LargeBlock
// (whole, aligned huge pages where the system offers them).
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
        if (bytes >= LargeBlockBytes)
            return static_cast<T*>(AllocateLargeBlock(bytes));
        return static_cast<T*>(::operator new(bytes, std::align_val_t{CacheLineBytes}));
    }
    // n must be the count given to allocate.
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= LargeBlockBytes)
            FreeLargeBlock(p, bytes);
        else
            ::operator delete(p, std::align_val_t{CacheLineBytes});
    }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vlnoska
