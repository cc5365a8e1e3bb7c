#pragma once

#include <cstddef>
#include <new>

// A standard allocator that starts every block on a 64-byte cache line, so
// that a block of the chart's min/max index never straddles more lines than
// its size needs. Large blocks get their memory pages at once (see
// PopulatePages): they hold the chart's points and index, which are written
// soon after.
namespace vlnoska {

inline constexpr std::size_t CacheLineBytes = 64;

// Asks the system to provide the pages of bytes at p now, in one call, where
// writing them would otherwise fault once per page (on virtual machines a
// fault can cost more than filling the page). Only a hint: nothing changes
// if the system declines or the pages are there already.
void PopulatePages(void* p, std::size_t bytes) noexcept;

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
        T* p = static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{CacheLineBytes}));
        if (n * sizeof(T) >= PopulateFrom)
            PopulatePages(p, n * sizeof(T));
        return p;
    }
    // Blocks of at least this many bytes get their pages at once.
    static constexpr std::size_t PopulateFrom = 16384;

    void deallocate(T* p, std::size_t) noexcept { ::operator delete (p, std::align_val_t{CacheLineBytes}); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vlnoska
