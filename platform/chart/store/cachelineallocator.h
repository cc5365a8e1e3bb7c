#pragma once

#include <cstddef>
#include <new>

// A standard allocator that starts every block on a 64-byte cache line, so
// that a block of the chart's min/max index never straddles more lines than
// its size needs.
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
        return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{CacheLineBytes}));
    }

    void deallocate(T* p, std::size_t) noexcept { ::operator delete (p, std::align_val_t{CacheLineBytes}); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vlnoska
