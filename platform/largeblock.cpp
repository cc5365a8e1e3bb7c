#include "platform/largeblock.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace vlnoska {

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes > SIZE_MAX / 2)
        throw std::bad_alloc();
    const std::size_t size = RoundUp(bytes, LargeBlockBytes);
    // Map one alignment unit more than needed and give back the ends that
    // lie outside the aligned block.
    void* mapped = mmap(nullptr, size + LargeBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, LargeBlockBytes);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + LargeBlockBytes;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE); // a hint: without huge pages it still works
#endif
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (block != nullptr)
        munmap(block, RoundUp(bytes, LargeBlockBytes));
}

} // namespace vlnoska
